#pragma once
// The player's switch of the banner and the full-screen adverts (the stored "displayAds"). A click
// turns them over; every such switch (the settings' "Show adverts", the shop's "Remove adverts") is
// redrawn by the advert manager's change event, wherever the change was made.
#include "ui/single_button.h"

namespace tessellon {

class AdvertsSwitch : public SingleButton {
public:
    void Setup() override;
    void Click() override;
    bool GetValue() override;

    void OnDestroy() override;
};

}  // namespace tessellon
