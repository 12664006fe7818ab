#pragma once
// Tints images and labels between two colours.
#include <vector>

#include "engine/image.h"
#include "engine/math_types.h"
#include "engine/text.h"
#include "presentation/ui_tween_base.h"

namespace tessellon {

class UITweenColor : public UITweenBase {
public:
    engine::Color from{1, 1, 1, 1};  // opaque white
    engine::Color to{1, 1, 1, 0};    // transparent white
    // Wired by the scene builder. World-space sprites are images too, kept in their own list. When the
    // builder wired none, Init takes the images and labels of this object and all its children, and
    // takes them again each time the tween is enabled anew (children may have come or gone).
    std::vector<engine::Image*> _sprites;
    std::vector<engine::Image*> _images;
    std::vector<engine::Text*> _texts;

    void Init() override;
    void ApplyValue() override;

private:
    void CollectGraphics(const engine::SceneObject& object);
    bool _collected = false;  // the lists are this tween's own collection, not the builder's
};

}  // namespace tessellon
