/*
 * Draws a sprite plainly or through a texture matrix, and narrows hits to what the sprite
 * contains.
 */
#include "engine/image.h"

#include "engine/renderer.h"
#include "engine/scene_object.h"

namespace tessellon::engine {

void Image::SetTextureMatrix(const Matrix4x4& m) {
    textureMatrix_ = m;
    // Kept as a flag so that Draw need not test the matrix each time.
    textureMapped_ = !m.IsIdentity();
}

void Image::Draw(Renderer& renderer, const DrawContext& context) {
    if (textureMapped_) renderer.DrawSpriteMapped(sprite_.get(), context, color_, textureMatrix_.affine());
    else renderer.DrawSprite(sprite_.get(), context, color_);
}

bool Image::Hit(Vec2 local) const {
    if (!Graphic::Hit(local)) return false;
    // Without a sprite the whole rectangle takes the tap.
    if (!sprite_) return true;
    const SceneObject& o = gameObject();
    Vec2 size = o.rectSize();
    return sprite_->Contains(local.x / size.x + o.pivot().x, local.y / size.y + o.pivot().y);
}

}  // namespace tessellon::engine
