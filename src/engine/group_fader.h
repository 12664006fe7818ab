#pragma once
// Fades and gates a whole subtree: its alpha multiplies everything drawn below it; when not
// interactable no button below it reacts; when it does not block input, taps pass through it.
#include "engine/component.h"

namespace tessellon::engine {

class GroupFader : public Component {
public:
    GroupFader() = default;
    explicit GroupFader(float a) : alpha(a) {}
    float alpha = 1;
    bool interactable = true;
    bool blocksInput = true;
    const GroupFader* AsGroupFader() const final { return this; }
};

}  // namespace tessellon::engine
