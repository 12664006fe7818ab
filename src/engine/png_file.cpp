#include "engine/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

namespace tessellon::engine {

SDL_Surface* PngFile::Load(const std::string& path) { return IMG_Load(path.c_str()); }

bool PngFile::Save(SDL_Surface* picture, const std::string& path) { return IMG_SavePNG(picture, path.c_str()) == 0; }

}  // namespace tessellon::engine
