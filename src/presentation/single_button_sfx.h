#pragma once
// The click sound of a button: on the button's object, it adds to its clicks the game manager's
// button sound. Every button of the game's screens carries one (Widgets::Button adds it).
#include "engine/component.h"

namespace tessellon::engine {
class Button;
}

namespace tessellon {

class SingleButtonSfx : public engine::Component {
public:
    engine::Button* button = nullptr;

    // At creation, so that a button clicked before it is first shown (the M and S keys) sounds too.
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Click();
};

}  // namespace tessellon
