#pragma once
// A picture drawn as it is (no shape test for taps); used for rendered textures such as the share card.
#include "engine/image.h"

namespace tessellon::engine {

class RawImage : public Image {
public:
    using Image::Image;
    bool Hit(Vec2 local) const override { return Graphic::Hit(local); }
};

}  // namespace tessellon::engine
