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

    // The drawing layer (SortingLayers) and the order within it. A graphic off the default (layer
    // 0, order 0) is drawn with its object's whole subtree, before or after the rest of the scene.
    int sortingLayer() const { return sortingLayer_; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSorting(int layer, int order);
    bool sorted() const { return sortingLayer_ != 0 || sortingOrder_ != 0; }
    // Whether any graphic in the process is sorted (the renderer's plain tree walk otherwise).
    static bool AnySorted() { return sortedCount_ > 0; }
    ~Graphic() override { SetSorting(0, 0); }

    virtual void Draw(Renderer& renderer, const DrawContext& context) = 0;
    // Whether a point in the object's local space hits this graphic.
    virtual bool Hit(Vec2 local) const;
    Graphic* AsGraphic() final { return this; }

protected:
    Color color_{1, 1, 1, 1};

private:
    int sortingLayer_ = 0, sortingOrder_ = 0;
    static inline int sortedCount_ = 0;  // back to 0 as the graphics go
};

}  // namespace tessellon::engine
