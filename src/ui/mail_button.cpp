/*
 * Opens the configured mail link on a click; Setup hides the object after the base setup when the
 * address is empty.
 */
#include "ui/mail_button.h"

#include "engine/desktop.h"
#include "engine/scene_object.h"
#include "flow/config.h"

namespace tessellon {

void MailButton::Setup() {
    SingleButton::Setup();
    if (Config::emailAdress.empty()) gameObject().SetActive(false);
}

void MailButton::Click() { engine::Desktop::OpenUrl(Config::regularEmail()); }

}  // namespace tessellon
