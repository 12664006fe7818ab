#pragma once
// Play without a mouse. On the board the arrow keys move a cursor over the slots and Enter or Space
// taps what is under it; U, H, P and K press the undo, hammer, pause and hint buttons. In menus and pop-ups
// Tab, Shift+Tab and the arrows move the focus between the shown buttons and Enter clicks the
// focused one. M and S turn the music and the sound effects over with the settings' own switches.
// The cursor and the focus show once a key is used and hide at the next tap of the pointer; both
// are still pictures, so they cost no frame.
#include <optional>

#include "engine/component.h"
#include "rules/coords.h"

namespace tessellon::engine {
class Button;
class SceneObject;
struct KeyPress;
}  // namespace tessellon::engine

namespace tessellon {

class GameController;
class GameManager;
class UIController;

class KeyboardController : public engine::Component {
public:
    UIController* ui = nullptr;
    GameController* board = nullptr;  // the board the cursor moves over
    const GameManager* manager = nullptr;  // its keys work while the manager has a game played on it
    engine::SceneObject* cursorRing = nullptr;  // on the board's field holder, over the cursor's slot
    engine::SceneObject* focusFrame = nullptr;  // laid over the focused button
    engine::Button *undo = nullptr, *hammer = nullptr, *pause = nullptr, *hint = nullptr, *music = nullptr, *sounds = nullptr;
    engine::SceneObject* outOfWalk = nullptr;  // buttons with keys of their own, left out of the focus walk

    // The board position under the shown cursor, and the focused button's object, if shown.
    std::optional<Coords> Cursor() const;
    const engine::SceneObject* Focused() const;

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Press(const engine::KeyPress& key);
    bool OnBoard() const;
    void MoveCursor(int32_t key);
    void TapUnderCursor();
    void ShowCursorAt(Coords c);
    void HideCursor();
    void MoveFocus(bool forward);
    void HideFocus();

    Coords cursor_{-1, -1};
    engine::Button* focused_ = nullptr;
};

}  // namespace tessellon
