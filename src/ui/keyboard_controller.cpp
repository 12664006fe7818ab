/*
 * Turns each frame's key presses into cursor moves, focus moves and button clicks. OnUpdate passes
 * the keys one by one to Press, which tries the sound switches and Tab, then Enter on a focused
 * button, then the board's keys or, off the board, the arrows as focus moves. Moving the cursor
 * hides the focus and the other way round. Whether either is on is read from its picture object,
 * so cursor_ and focused_ keep their last values while hidden and must be read through Cursor()
 * and Focused().
 */
#include "ui/keyboard_controller.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <vector>

#include "board/board_cursor.h"
#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/button.h"
#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/ads_manager.h"
#include "flow/game_manager.h"
#include "flow/global.h"
#include "presentation/hexagon_controller.h"
#include "ui/mute_button.h"
#include "ui/ui_controller.h"

namespace tessellon {
namespace {

bool Shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }

// Walks depth first in child order, which becomes the order of the focus walk. An inactive object,
// or the one given as left, cuts off its whole subtree.
void Collect(engine::SceneObject& o, const engine::SceneObject* left, std::vector<engine::Button*>& out) {
    if (!o.activeSelf() || &o == left) return;
    if (engine::Button* b = o.GetComponent<engine::Button>(); b && b->Reachable()) out.push_back(b);
    for (const auto& child : o.children()) Collect(*child, left, out);
}

void PressButton(engine::Button* button) {
    if (button) engine::Input::Click(*button);
}

// The settings' switches work whether or not their window is shown.
// The switch may be on a hidden window: a toast says what the key did ("Music: off").
void TurnOver(engine::Button* audioSwitch) {
    if (!audioSwitch) return;
    audioSwitch->Click();
    const auto* state = audioSwitch->gameObject().GetComponent<MuteButton>();
    if (state && state->textTarget) Global::ShowMessageTips(state->textTarget->text());
}

std::optional<CursorMove> ArrowOf(int32_t key) {
    switch (key) {
        case SDLK_LEFT: return CursorMove::Left;
        case SDLK_RIGHT: return CursorMove::Right;
        case SDLK_UP: return CursorMove::Up;
        case SDLK_DOWN: return CursorMove::Down;
        default: return std::nullopt;
    }
}

bool IsEnter(int32_t key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE; }

}  // namespace

std::optional<Coords> KeyboardController::Cursor() const {
    if (!Shown(cursorRing)) return std::nullopt;
    return cursor_;
}

// A window opened over the focused button (the quit request over the main screen, say) takes the
// focus: Enter must not press a button it covers.
const engine::SceneObject* KeyboardController::Focused() const {
    if (!focused_ || !Shown(focusFrame)) return nullptr;
    const engine::SceneObject* scope = ui ? ui->FocusScope() : nullptr;
    // Climbs from the button to the root until it meets the scope; a button outside the scope
    // never meets it and counts as not focused. Without a ui the first object already passes.
    for (const engine::SceneObject* o = &focused_->gameObject(); o; o = o->parent())
        if (!ui || o == scope) return &focused_->gameObject();
    return nullptr;
}

void KeyboardController::OnStart() {
    if (board) board->OnRest.Add(this, &KeyboardController::HideCursor);
}

void KeyboardController::OnDestroy() {
    // Takes back the subscription made in OnStart, so the board does not call a controller that is
    // gone.
    if (board) board->OnRest.Remove(this, &KeyboardController::HideCursor);
}

void KeyboardController::OnUpdate() {
    // Hiding comes before the keys, so when a tap and a key fall in the same frame, what the key
    // shows stays.
    if (engine::Input::PointerUsed()) {
        HideCursor();
        HideFocus();
    }
    // An advert over the game answers its own keys (asked only when a key came).
    if (engine::Input::KeysDown().empty() || ADSManager::AdvertShown()) return;
    for (const engine::KeyPress& key : engine::Input::KeysDown()) Press(key);
}

void KeyboardController::Press(const engine::KeyPress& key) {
    switch (key.key) {
        case SDLK_m: return TurnOver(music);
        case SDLK_s: return TurnOver(sounds);
        case SDLK_TAB: return MoveFocus(!key.shift);
        default: break;
    }
    // Stands before the board's keys: Enter goes to a focused button first, and taps the board
    // only when nothing is focused.
    if (IsEnter(key.key) && Focused()) return PressButton(focused_);
    if (!OnBoard()) {
        // In a row of buttons Right and Down go forward, Left and Up back. The other keys do
        // nothing off the board.
        if (const std::optional<CursorMove> arrow = ArrowOf(key.key))
            return MoveFocus(*arrow == CursorMove::Right || *arrow == CursorMove::Down);
        return;
    }
    switch (key.key) {
        case SDLK_u: return PressButton(undo);
        case SDLK_h: return PressButton(hammer);
        case SDLK_p: return PressButton(pause);
        case SDLK_k: return PressButton(hint);
        default: break;
    }
    if (ArrowOf(key.key)) return MoveCursor(key.key);
    if (IsEnter(key.key)) TapUnderCursor();
}

// The board takes keys while a game is played on it (not a replay watched) and no window is over it.
bool KeyboardController::OnBoard() const {
    // The board counts as uncovered only while the focus scope is the in-game buttons; an open
    // window makes the scope another object.
    if (!manager || !board || !ui || ui->FocusScope() != ui->inGameButtons) return false;
    if (manager->Watching()) return false;
    const State state = manager->stateMachine.CurrentState();
    return state == State::IN_GAME || state == State::TUTORIAL;
}

void KeyboardController::MoveCursor(int32_t key) {
    HideFocus();
    auto slotAt = [this](int i, int j) { return board->backField()(i, j) != nullptr; };
    // Inside is asked first because cursor_ starts at (-1, -1), which must not index the field. A
    // null entry inside the field is a position without a slot.
    const bool onSlot = board->backField().Inside(cursor_.i, cursor_.j) && board->backField()(cursor_.i, cursor_.j);
    // The first key only shows the cursor: on the selected cell, else in the middle of the field.
    if (!Cursor() || !onSlot) {
        const std::optional<Coords>& selected = board->Selected();
        return ShowCursorAt(selected ? *selected : BoardCursor::Middle(board->Width(), board->Height(), slotAt));
    }
    // The dereference needs an arrow key: Press has tested for one, and TapUnderCursor passes
    // SDLK_UP.
    ShowCursorAt(BoardCursor::Step(board->Width(), board->Height(), slotAt, cursor_, *ArrowOf(key)));
}

void KeyboardController::TapUnderCursor() {
    // MoveCursor makes the same test and so only shows the cursor, whatever arrow it is given;
    // this press taps nothing.
    if (!Cursor() || !board->backField().Inside(cursor_.i, cursor_.j) || !board->backField()(cursor_.i, cursor_.j))
        return MoveCursor(SDLK_UP);  // shows it first
    const HexagonController* cell = board->cells()(cursor_.i, cursor_.j);
    // Aims at the cell if the position holds one, else at the bare slot, and taps its centre
    // through the input as a pointer would.
    const engine::SceneObject& target = cell ? cell->gameObject() : board->backField()(cursor_.i, cursor_.j)->gameObject();
    engine::Input::Tap(engine::Input::CentreOf(target));
}

void KeyboardController::ShowCursorAt(Coords c) {
    // A negative i names no slot, so the cursor stays as it was.
    if (c.i < 0 || !cursorRing) return;
    cursor_ = c;
    cursorRing->SetActive(true);
    cursorRing->SetAnchoredPosition3D(board->generator.CellPosition(c.i, c.j));
}

void KeyboardController::HideCursor() {
    if (cursorRing) cursorRing->SetActive(false);
}

// Collects the buttons anew at each step, so the walk follows whatever is shown and reachable in
// the current scope.
void KeyboardController::MoveFocus(bool forward) {
    if (!ui || !ui->FocusScope() || !focusFrame) return;
    HideCursor();
    std::vector<engine::Button*> buttons;
    Collect(*ui->FocusScope(), outOfWalk, buttons);
    if (buttons.empty()) return HideFocus();
    const auto at = std::find(buttons.begin(), buttons.end(), focused_);
    const size_t n = buttons.size();
    size_t next = forward ? 0 : n - 1;
    // Adding n - 1 modulo n steps back without an unsigned value passing below zero: with 4
    // buttons, back from 0 is (0 + 3) % 4 = 3, and forward from 3 is (3 + 1) % 4 = 0. With nothing
    // focused, or the focused button no longer in the list, the walk begins at the first button
    // going forward and at the last going back.
    if (Focused() && at != buttons.end()) next = (static_cast<size_t>(at - buttons.begin()) + (forward ? 1 : n - 1)) % n;
    focused_ = buttons[next];
    // As a child of the button the frame is hidden along with it, and Focused() then gives null.
    focusFrame->SetParent(&focused_->gameObject(), false);
    focusFrame->Stretch();
    focusFrame->SetActive(true);
}

void KeyboardController::HideFocus() {
    if (focusFrame) focusFrame->SetActive(false);
}

}  // namespace tessellon
