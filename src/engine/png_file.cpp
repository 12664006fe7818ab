#include "engine/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

namespace tessellon::engine {

SDL_Surface* PngFile::Load(const std::string& path) { return IMG_Load(path.c_str()); }

namespace {
// An SDL stream appending whatever is written to it to a string.
size_t AppendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::string*>(stream->hidden.unknown.data1);
    bytes->append(static_cast<const char*>(data), size * count);
    return count;
}
Sint64 NoSize(SDL_RWops*) { return -1; }
Sint64 NoSeek(SDL_RWops*, Sint64, int) { return -1; }
int Keep(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}
}  // namespace

std::optional<std::string> PngFile::Encode(SDL_Surface* picture) {
    std::string bytes;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return std::nullopt;
    stream->size = NoSize;
    stream->seek = NoSeek;
    stream->read = nullptr;
    stream->write = AppendToString;
    stream->close = Keep;
    stream->hidden.unknown.data1 = &bytes;
    if (IMG_SavePNG_RW(picture, stream, 1) != 0) return std::nullopt;
    return bytes;
}

bool PngFile::Save(SDL_Surface* picture, const std::string& path) { return IMG_SavePNG(picture, path.c_str()) == 0; }

}  // namespace tessellon::engine
