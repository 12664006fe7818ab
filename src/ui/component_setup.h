#pragma once
// Restyles the text shadows of a whole subtree at once: AddShadowsToText gives every shadow on a
// label of its object or below (hidden ones too) shadowColor and shadowDistance, and logs how many
// labels it found, as an error line so it stands out. Nothing in the game calls it; it is a
// designer's tool.
#include "engine/component.h"
#include "engine/math_types.h"

namespace tessellon {

class ComponentSetup : public engine::Component {
public:
    engine::Color shadowColor{0, 0, 0, 1};
    engine::Vec2 shadowDistance{0, 0};

    void AddShadowsToText();
};

}  // namespace tessellon
