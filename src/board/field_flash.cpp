/*
 * Builds one image child per slot when it starts, each with the slot's size, rotation and
 * position; without a board it adds nothing.
 */
#include "board/field_flash.h"

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/image.h"
#include "engine/scene_object.h"

namespace tessellon {

void FieldFlash::OnStart() {
    if (!board) return;
    for (int i = 0; i < board->Width(); ++i)
        for (int j = 0; j < board->Height(); ++j) {
            const ButtonController* slot = board->backField().Inside(i, j) ? board->backField()(i, j) : nullptr;
            // Positions without a slot get no copy, which gives the flash the field's outline.
            if (!slot) continue;
            const engine::SceneObject& from = slot->gameObject();
            engine::SceneObject& copy = gameObject().AddChild("FlashSlot");
            copy.SetSizeDelta(from.rectSize());
            copy.SetLocalEulerAngles(from.localEulerAngles());
            copy.SetPosition(from.position());
            // The copies lie over the board, so they must not catch the taps meant for it.
            copy.AddComponent<engine::Image>(sprite, color).raycastTarget = false;
        }
}

}  // namespace tessellon
