/*
 * Polls the board's command list each frame and sets the button's interactability and opacity from
 * it.
 */
#include "ui/undo_button.h"

#include "board/game_controller.h"
#include "engine/button.h"
#include "engine/group_fader.h"
#include "engine/scene_object.h"

namespace tessellon {

void UndoButton::OnStart() {
    button_ = gameObject().GetComponent<engine::Button>();
    fader_ = gameObject().GetComponent<engine::GroupFader>();
}

void UndoButton::OnUpdate() {
    // Before a board exists the instance is null, which counts as nothing to undo.
    const bool canUndo = GameController::instance && !GameController::instance->commands.empty();
    if (button_) button_->interactable = canUndo;
    if (fader_) fader_->alpha = canUndo ? 1.f : 0.4f;
}

}  // namespace tessellon
