#include "engine/resources.h"

#include <cstdlib>

#include "engine/file_system.h"
#include "engine/log.h"

namespace tessellon::engine {

std::string Resources::Folder() {
    if (const char* custom = std::getenv("TESSELLON_RESOURCES"); custom && *custom) return custom;
    return TESSELLON_DATA_DIR;
}

std::string Resources::PathOf(const std::string& name) { return Folder() + "/" + name; }

std::optional<std::string> Resources::ReadText(const std::string& name) {
    auto text = FileSystem::ReadText(PathOf(name));
    if (!text) Log::Error("missing resource " + PathOf(name));
    return text;
}

}  // namespace tessellon::engine
