#include "support/headless_game.h"

#include "board/game_controller.h"
#include "engine/desktop.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "flow/mode_controller.h"
#include "flow/settings_keys.h"
#include "flow/tools.h"
#include "presentation/ads_manager.h"
#include "presentation/hexagon_controller.h"
#include "presentation/sound_controller.h"
#include "presentation/sound_manager.h"
#include "scene/look_choice.h"
#include "scene/main_scene.h"
#include "ui/share_button.h"

namespace tessellon::testing {

void ResetGameStatics() {
    GameData::ResetStatics();
    GameManager::ResetStatics();
    SoundManager::ResetStatics();
    ModeController::ResetStatics();
    ADSManager::ResetStatics();
    SoundController::ResetStatics();
    ShareButton::ResetStatics();
    Tools::ResetStatics();
    engine::Desktop::Reset();
    LookChoice::Reset();
}

void ArrangeBoard(GameController& board, const CellList& cells, const std::vector<int32_t>& queue) {
    Grid<int32_t> values(board.width, board.height, 0);
    for (auto [i, j, v] : cells) values(i, j) = v;
    board.UndoField(values);
    board.UndoNextField(queue);
    board.commands.clear();
}

void FillBoard(GameController& b, int leave) {
    Grid<int32_t> values(b.width, b.height, 0);
    int k = 0;
    for (int i = 0; i < b.width; ++i)
        for (int j = 0; j < b.height; ++j)
            if (b.backField(i, j)) values(i, j) = b.cells(i, j) ? b.cells(i, j)->CellValue() : 0;
    for (int i = 0; i < b.width; ++i)
        for (int j = 0; j < b.height; ++j)
            if (b.backField(i, j) && values(i, j) == 0 && leave-- <= 0) values(i, j) = 3 + (k++ * 3 + i) % 5;
    b.UndoField(values);
}

HeadlessGame::HeadlessGame(bool draw, const std::string& field) {
    engine::Log::SetQuiet(true);
    ResetGameStatics();
    engine::RuntimeOptions options;
    options.headless = true;
    options.dataFolder = folder_.path();
    options.seeded = true;
    options.seed = 7;
    options.draw = draw;
    runtime_ = std::make_unique<engine::Runtime>(options);
    engine::Settings::SetInt(SettingsKeys::tutorialProgress, 1);
    MainScene::Register();
    engine::Scene::Load(MainScene::name);
    driver_ = std::make_unique<ScriptDriver>(*runtime_);
    runtime_->Frame();
    const bool started = field.empty() || !driver_->Execute("field " + field);
    ok_ = started && driver_->Settle() && GameController::instance;
}

HeadlessGame::~HeadlessGame() {
    driver_.reset();
    runtime_.reset();
    ResetGameStatics();
}

}  // namespace tessellon::testing
