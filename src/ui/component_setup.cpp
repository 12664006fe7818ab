#include "ui/component_setup.h"

#include <string>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/text_shadow.h"

namespace tessellon {
namespace {

// Restyles the labels of the subtree in scene order; returns how many there are.
int Restyle(engine::SceneObject& object, engine::Color color, engine::Vec2 distance) {
    int labels = 0;
    for (auto& c : object.components()) {
        if (!dynamic_cast<engine::Text*>(c.get())) continue;
        ++labels;
        if (auto* shadow = object.GetComponent<engine::TextShadow>()) {
            shadow->color = color;
            shadow->distance = distance;
        }
    }
    for (auto& child : object.children()) labels += Restyle(*child, color, distance);
    return labels;
}

}  // namespace

void ComponentSetup::AddShadowsToText() {
    engine::Log::Error(std::to_string(Restyle(gameObject(), shadowColor, shadowDistance)));
}

}  // namespace tessellon
