/*
 * Opens a library through SDL under the first name that works and looks up its functions by name.
 */
#include "engine/shared_library.h"

#include <SDL.h>

#include "engine/log.h"

namespace tessellon::engine {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
    std::string tried;
    for (const char* name : names) {
        if ((handle_ = SDL_LoadObject(name))) {
            name_ = name;
            return;
        }
        tried += (tried.empty() ? "" : ", ") + std::string(name);
    }
    Log::Warning("cannot open the library " + tried + ": " + SDL_GetError());
}

void* SharedLibrary::Address(const char* name) const {
    // No log line here, as the constructor has already reported that no name opened.
    if (!handle_) return nullptr;
    void* address = SDL_LoadFunction(handle_, name);
    if (!address) Log::Warning("the library " + name_ + " has no " + name);
    return address;
}

}  // namespace tessellon::engine
