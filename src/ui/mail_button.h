#pragma once
// Starts a mail to us in the desktop's mail program.
#include "ui/single_button.h"

namespace tessellon {

class MailButton : public SingleButton {
public:
    void Click() override;
};

}  // namespace tessellon
