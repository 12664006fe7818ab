#pragma once
// A sprite (or a plain rectangle without one) stretched over the object's rectangle, tinted.
#include <memory>

#include "engine/graphic.h"
#include "engine/matrix4x4.h"
#include "engine/sprite.h"

namespace tessellon::engine {

class Image : public Graphic {
public:
    Image() = default;
    explicit Image(std::shared_ptr<Sprite> sprite, Color c = {1, 1, 1, 1}) : sprite_(std::move(sprite)) { color_ = c; }

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }

    // The material's "_Rotation": each point (u, v) of the rectangle (0 to 1, v up) shows the
    // picture's point M (u, v); what falls outside the picture is clear. The identity draws as usual.
    const Matrix4x4& textureMatrix() const { return textureMatrix_; }
    void SetTextureMatrix(const Matrix4x4& m);

    void Draw(Renderer& renderer, const DrawContext& context) override;
    bool Hit(Vec2 local) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Matrix4x4 textureMatrix_;
    bool textureMapped_ = false;
};

}  // namespace tessellon::engine
