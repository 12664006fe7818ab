#pragma once
// Opens the game's store page. This platform has none: the link is empty, and opening an empty link
// only logs that there is nothing to open.
#include "ui/single_button.h"

namespace tessellon {

class AppLinkButton : public SingleButton {
public:
    void Click() override;
};

}  // namespace tessellon
