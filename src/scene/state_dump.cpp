/*
 * Gathers the game's state into one JSON object, from the game manager, the board, the global game
 * data and objects found by name in the scene. Make reads the manager, board and data itself; the
 * helpers add windows, selection, hint, keyboard and adverts. Where an object is missing, its
 * entries fall back to values such as null, zero or an empty list, so neither a manager nor a
 * board has to exist. No result is kept between calls; each dump looks everything up again.
 */
#include "scene/state_dump.h"

#include <optional>

#include "board/game_controller.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/ads_manager.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "flow/global.h"
#include "presentation/hexagon_controller.h"
#include "presentation/pace.h"
#include "rules/coords.h"
#include "scene/look_choice.h"
#include "ui/hint_controller.h"
#include "ui/keyboard_controller.h"
#include "ui/ui_controller.h"

namespace tessellon {
namespace {
// The shown windows and pop-ups by their name in the screen controller, front-most last.
template <class T>
const T* OnScreens() {
    // The result is null both when the scene has no "Screens" object and when that object lacks
    // the component, so callers need a single check.
    const engine::SceneObject* screens = engine::Scene::Find("Screens");
    return screens ? screens->GetComponent<T>() : nullptr;
}

nlohmann::json Windows() {
    nlohmann::json windows = nlohmann::json::array();
    if (const UIController* ui = OnScreens<UIController>())
        for (const char* name : ui->ShownWindows()) windows.push_back(name);
    return windows;
}

// A position with i 2 and j 4 becomes [2, 4]; no position becomes null, not an empty array.
nlohmann::json Position(std::optional<Coords> c) { return c ? nlohmann::json{c->i, c->j} : nlohmann::json(nullptr); }

std::optional<Coords> Selected() {
    return GameController::instance ? GameController::instance->Selected() : std::nullopt;
}

// The coach's hint shown: [[i, j], [i, j]], the cell and the slot, or null.
nlohmann::json HintPart() {
    const HintController* hint = HintController::OnScene();
    if (!hint || !hint->Shown()) return nullptr;
    return {Position(hint->Shown()->from), Position(hint->Shown()->to)};
}

// The keyboard's cursor on the board and the focused button, each null when not shown.
nlohmann::json KeyboardPart() {
    const KeyboardController* keys = OnScreens<KeyboardController>();
    // Without a keyboard controller there is no focused object either, so both entries come out
    // null.
    const engine::SceneObject* focused = keys ? keys->Focused() : nullptr;
    return {{"cursor", Position(keys ? keys->Cursor() : std::nullopt)},
            {"focus", focused ? nlohmann::json(focused->name()) : nlohmann::json(nullptr)}};
}
// The adverts: the card shown over the game ("interstitial", "rewarded", the front one, or null), the
// banners shown, whether a video is ready, what the last one asked pays, and the toasts shown, oldest first.
nlohmann::json AdvertPart() {
    nlohmann::json card = nullptr, toasts = nlohmann::json::array();
    int banners = 0;
    const ADSManager* ads = ADSManager::OnScene();
    // Either place may be missing. A banner counts only while its parents are active as well,
    // whereas the cards and toasts below go by their own active flag alone.
    for (const engine::SceneObject* place : {engine::Scene::Find("AdBanner"), ads ? &ads->gameObject() : nullptr})
        if (place)
            for (const auto& child : place->children()) banners += child->name() == "Banner" && child->activeInHierarchy();
    if (ads)
        for (const auto& child : ads->gameObject().children()) {
            // A later child overwrites the choice of an earlier one, so with both cards active the
            // last in child order is reported.
            if (!child->activeSelf()) continue;
            if (child->name() == "Interstitial") card = "interstitial";
            if (child->name() == "RewardedVideo") card = "rewarded";
        }
    // The text is read from the first child of a "tips" object; one with no children, or whose
    // first child has no Text, is left out.
    if (const engine::SceneObject* canvas = engine::Scene::Find("Canvas"))
        for (const auto& child : canvas->children())
            if (child->name() == "tips" && child->activeSelf() && !child->children().empty())
                if (const auto* label = child->children().front()->GetComponent<engine::Text>()) toasts.push_back(label->text());
    // Also false when there is no advert manager or no video service to ask.
    const bool ready = ads && ads->videoService && ads->videoService->IsReady(ADSManager::placement);
    return {{"advert", card}, {"banners", banners}, {"videoReady", ready}, {"videoType", Global::VideoType}, {"toasts", toasts}};
}
}  // namespace

nlohmann::json StateDump::Make() {
    using nlohmann::json;
    const GameManager* manager = GameManager::instance;
    const GameController* board = GameController::instance;
    json slots = json::array(), cells = json::array(), queue = json::array();
    if (board) {
        for (int i = 0; i < board->backField().width(); ++i)
            for (int j = 0; j < board->backField().height(); ++j) {
                if (board->backField()(i, j)) slots.push_back({i, j});
                // The cells are indexed with the back field's coordinates, so they are read only
                // when both fields have the same width; otherwise the slots are still listed but
                // no cells. An occupied slot appears in both lists: value 3 at i 2, j 4 gives [2,
                // 4] in slots and [2, 4, 3] in cells.
                if (board->cells().width() == board->backField().width() && board->cells()(i, j))
                    cells.push_back({i, j, board->cells()(i, j)->CellValue()});
            }
        for (const HexagonController* cell : board->nextCells()) queue.push_back(cell->CellValue());
    }
    // nlohmann::json builds an object from this list only because every entry is a pair led by a
    // string; one entry of another form would make the whole an array. The library sorts the keys
    // by name, so the order here does not show in the output. Without a board, maxCellValue reads
    // 2 while the counts read 0.
    json dump{
        {"state", manager ? ToString(manager->stateMachine.CurrentState()) : ""},
        {"field", manager ? manager->key : ""},
        {"score", GameData::Score()},
        {"topScore", GameData::TopScore()},
        {"coins", GameData::coins()},
        {"maxCellValue", board ? board->Board().SpawnRange() : 2},
        {"seed", board ? board->Draws().Seed() : 0},
        {"stats", manager && manager->statistics ? manager->statistics->Dump() : json::object()},
        {"daily", manager && manager->daily ? json{{"day", manager->daily->Text()}, {"streak", GameData::DailyStreak()}}
                                            : json(nullptr)},
        {"drawn", board ? board->Draws().Drawn() : 0},
        {"cellsOnField", board ? board->CellsOnField() : 0},
        {"fieldCells", board ? board->FieldCells() : 0},
        {"width", board ? board->Width() : 0},
        {"height", board ? board->Height() : 0},
        {"slots", slots},
        {"cells", cells},
        {"queue", queue},
        {"isMoving", board && board->isMoving()},
        {"isSpawning", board && board->isSpawning()},
        {"isCombining", board && board->isCombining()},
        {"commands", board ? board->UndoDepth() : 0},
        {"windows", Windows()},
        {"undoPrice", GameData::UndoPrice()},
        {"hammerPrice", GameData::HummerPrice()},
        {"undoLevel", GameData::UndoBonusLevel()},
        {"hammerLevel", GameData::HummerBonusLevel()},
        {"adsNum", Global::AdsNum},
        {"animationSpeed", Pace::Name(Pace::Current())},
        {"look", LookChoice::Name(LookChoice::Current())},
        {"lookShown", LookChoice::Name(LookChoice::Shown())},
        {"selected", Position(Selected())},
        {"hint", HintPart()},
    };
    // The keyboard and advert entries join the top level instead of nesting. update replaces a key
    // that already exists, so their names must differ from the ones above.
    dump.update(KeyboardPart());
    dump.update(AdvertPart());
    return dump;
}

}  // namespace tessellon
