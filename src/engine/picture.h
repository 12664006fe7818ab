#pragma once
// A picture in memory (an SDL surface) owned by whoever holds it.
#include <memory>

struct SDL_Surface;

namespace tessellon::engine {

struct PictureFree {
    void operator()(SDL_Surface* surface) const;
};
using Picture = std::unique_ptr<SDL_Surface, PictureFree>;

}  // namespace tessellon::engine
