#pragma once
// The music or sound-effects switch. A click turns the sound manager's switch over; every switch of
// that type is redrawn by the sound manager's change event, this one included.
#include "flow/sound_manager.h"
#include "ui/single_button.h"

namespace tessellon {

class MuteButton : public SingleButton {
public:
    AudioType type = AudioType::SOUNDS;

    void Setup() override;
    void Click() override;
    bool GetValue() override;
    void Listen(bool listen);

    void OnDestroy() override { Listen(false); }
};

}  // namespace tessellon
