#pragma once
// On a bonus button of the game screen: inert and dimmed while its bonus is not offered (no move to
// take back, fewer than two cells for the hammer, a full board).
#include <functional>

#include "engine/component.h"

namespace tessellon::engine {
class Button;
class GroupFader;
}  // namespace tessellon::engine

namespace tessellon {

class BonusOfferButton : public engine::Component {
public:
    // Designer value: whether the bonus is offered now.
    std::function<bool()> offered;

    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Button* button_ = nullptr;
    engine::GroupFader* fader_ = nullptr;
};

}  // namespace tessellon
