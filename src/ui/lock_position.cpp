/*
 * Saves the position in OnStart and compares with it in OnUpdate, so deliberate later moves are
 * undone too.
 */
#include "ui/lock_position.h"

#include "engine/scene_object.h"

namespace tessellon {

void LockPosition::OnStart() { startPos = gameObject().position(); }

void LockPosition::OnUpdate() {
    if (gameObject().position() != startPos) gameObject().SetPosition(startPos);
}

}  // namespace tessellon
