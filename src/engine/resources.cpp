/*
 * Settles on one data folder at the first request and builds each resource's path from it.
 */
#include "engine/resources.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <filesystem>

#include "engine/file_system.h"
#include "engine/log.h"

namespace tessellon::engine {
namespace {

std::string ProgramFolder() {
    char* base = SDL_GetBasePath();
    // SDL's path ends in a separator, which the candidates rely on, as "./" does when SDL gives
    // null.
    std::string folder = base ? base : "./";
    SDL_free(base);
    return folder;
}

std::string FindFolder() {
    // An empty variable counts as unset; a set one is taken without checking that the folder
    // exists.
    if (const char* custom = std::getenv("TESSELLON_RESOURCES"); custom && *custom) return custom;
    const std::string program = ProgramFolder();
    const std::string candidates[] = {program + "../share/tessellon", program + "../share/games/tessellon",
                                      program + "data"};
    // With an error code passed, a folder that cannot be examined is skipped instead of throwing.
    std::error_code ignored;
    for (const std::string& folder : candidates)
        if (std::filesystem::is_directory(folder, ignored)) return folder;
    std::string looked;
    for (const std::string& folder : candidates) looked += (looked.empty() ? "" : ", ") + folder;
    Log::Error("no game data beside " + program + " (looked in " + looked + ")");
    // Still a path, though no folder is there, so later reads fail one by one.
    return candidates[0];
}

}  // namespace

const std::string& Resources::Folder() {
    static const std::string folder = FindFolder();
    return folder;
}

std::string Resources::PathOf(const std::string& name) { return Folder() + "/" + name; }

std::optional<std::string> Resources::ReadText(const std::string& name) {
    auto text = FileSystem::ReadText(PathOf(name));
    if (!text) Log::Error("missing resource " + PathOf(name));
    return text;
}

}  // namespace tessellon::engine
