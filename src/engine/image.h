#pragma once
// A sprite (or a plain rectangle without one) stretched over the object's rectangle, tinted.
#include <memory>

#include "engine/graphic.h"
#include "engine/sprite.h"

namespace tessellon::engine {

class Image : public Graphic {
public:
    Image() = default;
    explicit Image(std::shared_ptr<Sprite> sprite, Color c = {1, 1, 1, 1}) : sprite_(std::move(sprite)) { color_ = c; }

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }

    void Draw(Renderer& renderer, const DrawContext& context) override;
    bool Hit(Vec2 local) const override;

private:
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace tessellon::engine
