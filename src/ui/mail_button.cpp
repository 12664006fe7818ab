#include "ui/mail_button.h"

#include "engine/desktop.h"
#include "flow/config.h"

namespace tessellon {

void MailButton::Click() { engine::Desktop::OpenUrl(Config::regularEmail()); }

}  // namespace tessellon
