/*
 * Reads and writes PNG pictures through SDL_image functions bound at run time. Load, Save and
 * Encode each fetch the same function table from Image and fail when the pointer they need is
 * null. Encode saves to memory instead of a file, through a hand-made SDL stream whose write
 * callback appends to a string.
 */
#include "engine/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/shared_library.h"

namespace tessellon::engine {
namespace {

// SDL_image's functions, looked up when a picture is first read or written (the window's icon comes
// after the first frame is shown).
struct ImageApi {
    decltype(&IMG_Load) Load = nullptr;
    decltype(&IMG_SavePNG_RW) SavePNG_RW = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;
};

const ImageApi& Image() {
    // Declared before the table because the table's initialiser binds from it; both are set up
    // once, on the first call.
    static const SharedLibrary library{"libSDL2_image-2.0.so.0", "libSDL2_image.so"};
    static const ImageApi api = [] {
        ImageApi a;
        library.Bind(a.Load, "IMG_Load");
        library.Bind(a.SavePNG_RW, "IMG_SavePNG_RW");
        library.Bind(a.SavePNG, "IMG_SavePNG");
        return a;
    }();
    return api;
}

// An SDL stream appending whatever is written to it to a string.
size_t AppendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::string*>(stream->hidden.unknown.data1);
    bytes->append(static_cast<const char*>(data), size * count);
    return count;
}
Sint64 NoSize(SDL_RWops*) { return -1; }
Sint64 NoSeek(SDL_RWops*, Sint64, int) { return -1; }
// Frees the stream alone; the string behind data1 is a local of Encode, which still has to return
// it.
int Keep(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}
}  // namespace

SDL_Surface* PngFile::Load(const std::string& path) {
    if (!Image().Load) {
        SDL_SetError("no picture library");
        return nullptr;
    }
    return Image().Load(path.c_str());
}

std::optional<std::string> PngFile::Encode(SDL_Surface* picture) {
    if (!Image().SavePNG_RW) return std::nullopt;
    std::string bytes;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return std::nullopt;
    stream->size = NoSize;
    stream->seek = NoSeek;
    stream->read = nullptr;
    stream->write = AppendToString;
    stream->close = Keep;
    stream->hidden.unknown.data1 = &bytes;
    // The 1 makes SDL_image close the stream, which runs Keep, so freeing it here as well would be
    // a double free.
    if (Image().SavePNG_RW(picture, stream, 1) != 0) return std::nullopt;
    return bytes;
}

bool PngFile::Save(SDL_Surface* picture, const std::string& path) {
    if (!Image().SavePNG) {
        SDL_SetError("no picture library");
        return false;
    }
    return Image().SavePNG(picture, path.c_str()) == 0;
}

}  // namespace tessellon::engine
