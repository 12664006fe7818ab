#pragma once
// PNG pictures read and written through SDL2_image: the window's icon, sprites from files and
// screenshots.
#include <optional>
#include <string>

struct SDL_Surface;

namespace tessellon::engine {

class PngFile {
public:
    // The picture, or nullptr (SDL_GetError says why).
    static SDL_Surface* Load(const std::string& path);
    static bool Save(SDL_Surface* picture, const std::string& path);
    // The picture as the bytes of a PNG file; none (SDL_GetError says why) when it cannot be encoded.
    static std::optional<std::string> Encode(SDL_Surface* picture);
};

}  // namespace tessellon::engine
