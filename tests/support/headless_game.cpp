/*
 * Puts the game into a known state for tests and benchmarks. The board helpers change a copy of
 * the live model and hand it back through the undo path, so that what is shown follows the model.
 * HeadlessGame resets the process-wide values before its runtime starts and again after it has
 * gone.
 */
#include "support/headless_game.h"

#include "board/game_controller.h"
#include "engine/desktop.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "flow/ads_manager.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "flow/mode_controller.h"
#include "flow/settings_keys.h"
#include "flow/sound_manager.h"
#include "flow/tools.h"
#include "presentation/hexagon_controller.h"
#include "presentation/sound_controller.h"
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

// The board's model with the given cells (every other slot empty) and queue, shown as an undo shows it.
void ArrangeBoard(GameController& board, const CellList& cells, const std::vector<int32_t>& queue) {
    BoardState arranged = board.Board();
    for (int i = 0; i < arranged.Width(); ++i)
        for (int j = 0; j < arranged.Height(); ++j)
            if (arranged.HasSlot({i, j})) arranged.SetCell({i, j}, 0);
    // Set after the clearing, in list order: a position given twice keeps its last value.
    for (auto [i, j, v] : cells) arranged.SetCell({i, j}, v);
    arranged.SetQueue(queue.data(), static_cast<int>(queue.size()));
    board.UndoField(arranged, board.Draws());
    // Must follow UndoField, so that no earlier step can be undone onto the arranged board.
    board.ForgetUndo();
}

void FillBoard(GameController& b, int leave) {
    BoardState filled = b.Board();
    int k = 0;
    // Goes up one column after another and skips the first `leave` free slots; taken slots do not
    // use up the count. Values run from 3 to 7, and successive fills in a column differ by 3
    // modulo 5, so they are never equal: column 0 gets 3, 6, 4, 7, 5.
    for (int i = 0; i < filled.Width(); ++i)
        for (int j = 0; j < filled.Height(); ++j)
            if (filled.Free({i, j}) && leave-- <= 0) filled.SetCell({i, j}, 3 + (k++ * 3 + i) % 5);
    b.UndoField(filled, b.Draws());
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
    // Execute returns an error or nothing, so the negation means that the command was accepted.
    const bool started = field.empty() || !driver_->Execute("field " + field);
    ok_ = started && driver_->Settle() && GameController::instance;
}

HeadlessGame::~HeadlessGame() {
    // The driver goes before the runtime it was made from. folder_ is declared first and so
    // destroyed last, when the runtime no longer uses it.
    driver_.reset();
    runtime_.reset();
    ResetGameStatics();
}

}  // namespace tessellon::testing
