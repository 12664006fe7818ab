#pragma once
// On a label: the coin balance, rewritten at every accepted change of the coins and when a video's
// coins are stored (listening from its creation, so a change made before the label is first shown
// still reaches it).
#include "engine/component.h"

namespace tessellon::engine {
class Text;
}

namespace tessellon {

class Coins : public engine::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnCoinsChanged();
    engine::Text* coins = nullptr;
};

}  // namespace tessellon
