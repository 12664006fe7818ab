/*
 * Hands each click straight to the desktop's link opener.
 */
#include "ui/app_link_button.h"

#include "engine/desktop.h"

namespace tessellon {

void AppLinkButton::Click() { engine::Desktop::OpenUrl(""); }

}  // namespace tessellon
