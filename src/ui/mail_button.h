#pragma once
// Starts a mail to us in the desktop's mail program. Without an address configured
// (Config::emailAdress) the button is not shown.
#include "ui/single_button.h"

namespace tessellon {

class MailButton : public SingleButton {
public:
    void Setup() override;
    void Click() override;
};

}  // namespace tessellon
