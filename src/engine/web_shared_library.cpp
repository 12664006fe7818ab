// SharedLibrary in the browser, which has no libraries to open at run time: SDL2_mixer and
// SDL2_image are linked into the game, and the names the engine binds are looked up in this table.
// Opening always succeeds; a name missing from the table is logged like a missing function.
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <cstring>
#include <iterator>

#include "engine/log.h"
#include "engine/shared_library.h"

namespace tessellon::engine {
namespace {

struct Linked {
    const char* name;
    void* address;
};

#define TESSELLON_LINKED(f) Linked{#f, reinterpret_cast<void*>(&f)}
const Linked kLinked[] = {
    TESSELLON_LINKED(Mix_OpenAudio),    TESSELLON_LINKED(Mix_AllocateChannels), TESSELLON_LINKED(Mix_PlayChannelTimed),
    TESSELLON_LINKED(Mix_HaltChannel),  TESSELLON_LINKED(Mix_FreeChunk),        TESSELLON_LINKED(Mix_CloseAudio),
    TESSELLON_LINKED(Mix_QuickLoad_RAW), TESSELLON_LINKED(Mix_Volume),          TESSELLON_LINKED(IMG_Load),
    TESSELLON_LINKED(IMG_SavePNG_RW),   TESSELLON_LINKED(IMG_SavePNG),
};
#undef TESSELLON_LINKED

}  // namespace

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
    static int linked = 0;
    handle_ = &linked;
    name_ = names.size() > 0 ? *names.begin() : "the game";
}

void* SharedLibrary::Address(const char* name) const {
    for (const Linked& f : kLinked)
        if (std::strcmp(f.name, name) == 0) return f.address;
    Log::Warning("the library " + name_ + " has no " + name);
    return nullptr;
}

}  // namespace tessellon::engine
