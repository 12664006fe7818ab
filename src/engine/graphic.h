#pragma once
// Base of everything drawn: a colour, and whether taps stop at it.
#include "engine/component.h"
#include "engine/math_types.h"

namespace tessellon::engine {

class Renderer;
struct DrawContext;

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Taps stop at a raycast target; the nearest button on it or above it gets the click.
    bool raycastTarget = true;

    virtual void Draw(Renderer& renderer, const DrawContext& context) = 0;
    // Whether a point in the object's local space hits this graphic.
    virtual bool Hit(Vec2 local) const;
    Graphic* AsGraphic() final { return this; }

protected:
    Color color_{1, 1, 1, 1};
};

}  // namespace tessellon::engine
