#include "scene/state_dump.h"

#include <optional>

#include "board/coords.h"
#include "board/game_controller.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "presentation/ads_manager.h"
#include "presentation/hexagon_controller.h"
#include "presentation/pace.h"
#include "ui/keyboard_controller.h"
#include "ui/ui_controller.h"

namespace tessellon {
namespace {
// The shown windows and pop-ups by their name in the screen controller, front-most last.
template <class T>
const T* OnScreens() {
    const engine::SceneObject* screens = engine::Scene::Find("Screens");
    return screens ? screens->GetComponent<T>() : nullptr;
}

nlohmann::json Windows() {
    nlohmann::json windows = nlohmann::json::array();
    if (const UIController* ui = OnScreens<UIController>())
        for (const char* name : ui->ShownWindows()) windows.push_back(name);
    return windows;
}

nlohmann::json Position(std::optional<Coords> c) { return c ? nlohmann::json{c->i, c->j} : nlohmann::json(nullptr); }

std::optional<Coords> Selected() {
    return GameController::instance ? GameController::instance->Selected() : std::nullopt;
}

// The keyboard's cursor on the board and the focused button, each null when not shown.
nlohmann::json KeyboardPart() {
    const KeyboardController* keys = OnScreens<KeyboardController>();
    const engine::SceneObject* focused = keys ? keys->Focused() : nullptr;
    return {{"cursor", Position(keys ? keys->Cursor() : std::nullopt)},
            {"focus", focused ? nlohmann::json(focused->name()) : nlohmann::json(nullptr)}};
}
}  // namespace

nlohmann::json StateDump::Make() {
    using nlohmann::json;
    const GameManager* manager = GameManager::instance;
    const GameController* board = GameController::instance;
    json slots = json::array(), cells = json::array(), queue = json::array();
    if (board) {
        for (int i = 0; i < board->backField.width(); ++i)
            for (int j = 0; j < board->backField.height(); ++j) {
                if (board->backField(i, j)) slots.push_back({i, j});
                if (board->cells.width() == board->backField.width() && board->cells(i, j))
                    cells.push_back({i, j, board->cells(i, j)->CellValue()});
            }
        for (const HexagonController* cell : board->nextCells) queue.push_back(cell->CellValue());
    }
    json dump{
        {"state", manager ? ToString(manager->stateMachine.CurrentState()) : ""},
        {"field", manager ? manager->key : ""},
        {"score", GameData::Score()},
        {"topScore", GameData::TopScore()},
        {"coins", GameData::coins()},
        {"maxCellValue", GameData::MaxCellValue()},
        {"cellsOnField", board ? board->cellsOnField : 0},
        {"fieldCells", board ? board->fieldCells : 0},
        {"width", board ? board->width : 0},
        {"height", board ? board->height : 0},
        {"slots", slots},
        {"cells", cells},
        {"queue", queue},
        {"isMoving", board && board->isMoving},
        {"isSpawning", board && board->isSpawning},
        {"isCombining", board && board->isCombining},
        {"commands", board ? board->commands.size() : 0},
        {"windows", Windows()},
        {"undoPrice", GameData::UndoPrice()},
        {"hammerPrice", GameData::HummerPrice()},
        {"undoLevel", GameData::UndoBonusLevel()},
        {"hammerLevel", GameData::HummerBonusLevel()},
        {"adsNum", AdsManager::AdsNum},
        {"animationSpeed", Pace::Name(Pace::Current())},
        {"selected", Position(Selected())},
    };
    dump.update(KeyboardPart());
    return dump;
}

}  // namespace tessellon
