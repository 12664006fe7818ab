#include "presentation/ui_tween_sprite.h"

#include <algorithm>

#include "engine/scene_object.h"

namespace tessellon {

void UITweenSprite::Init() {
    UITweenBase::Init();
    if (!target) target = gameObject().GetComponent<engine::Image>();
}

// Frame (count - 1) * progress, truncated; an overshooting curve holds the first or last frame.
void UITweenSprite::ApplyValue() {
    if (!target || sprites.empty()) return;
    const int last = static_cast<int>(sprites.size()) - 1;
    const float index = std::clamp(static_cast<float>(last) * _value, 0.0f, static_cast<float>(last));
    const int frame = static_cast<int>(index);
    const std::shared_ptr<engine::Sprite>& sprite = sprites[static_cast<size_t>(frame)];
    target->SetEnabled(sprite != nullptr);
    target->SetSprite(sprite);
}

}  // namespace tessellon
