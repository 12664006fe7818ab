#pragma once
// Draws the object's text once more, offset and in the shadow colour, behind the text itself.
#include "engine/component.h"
#include "engine/math_types.h"

namespace tessellon::engine {

class TextShadow : public Component {
public:
    TextShadow() = default;
    TextShadow(Color c, Vec2 d) : color(c), distance(d) {}
    Color color{0, 0, 0, 0.5f};
    Vec2 distance{2, -2};

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace tessellon::engine
