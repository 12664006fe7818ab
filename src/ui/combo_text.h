#pragma once
// The combo banner: shown at a chained merge, takes one of its pictures at random, moves with its
// tween (which starts by itself when shown) and hides itself at the end.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/sprite.h"

namespace tessellon::engine {
class Image;
}

namespace tessellon {

class UITweenRectPosition;

class ComboText : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> sprites;  // at least one
    engine::Image* textImage = nullptr;
    UITweenRectPosition* tweenPosition = nullptr;

    void OnEnable() override;

private:
    void StopAnim();
};

}  // namespace tessellon
