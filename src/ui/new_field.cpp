/*
 * Invokes the waiting callbacks, then clears them, so each runs once.
 */
#include "ui/new_field.h"

namespace tessellon {

void NewField::OpenPop_up() {
    if (onClicked.Empty()) return;
    onClicked.Invoke(open);
    onClicked.Clear();
}

}  // namespace tessellon
