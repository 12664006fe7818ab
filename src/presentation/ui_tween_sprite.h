#pragma once
// Flip-book: shows one of `sprites` on `target` by progress. Both directions show the frames in the
// same order; a missing frame hides the image.
#include <memory>
#include <vector>

#include "engine/image.h"
#include "engine/sprite.h"
#include "presentation/ui_tween_base.h"

namespace tessellon {

class UITweenSprite : public UITweenBase {
public:
    std::vector<std::shared_ptr<engine::Sprite>> sprites;  // the frames
    engine::Image* target = nullptr;  // when empty, Init takes the image on this object

    void Init() override;
    void ApplyValue() override;
};

}  // namespace tessellon
