#pragma once
// Resources shipped with the game (layouts, the tutorial's game, pictures, sounds), read by name
// from the data folder found beside the program: <program folder>/../share/tessellon when installed,
// <program folder>/../share/games/tessellon when installed as Debian installs games (/usr/games with
// /usr/share/games), <program folder>/data in a build folder (a link to the source tree's data);
// $TESSELLON_RESOURCES when set.
#include <optional>
#include <string>

namespace tessellon::engine {

class Resources {
public:
    static const std::string& Folder();
    static std::string PathOf(const std::string& name);
    // The text of the resource; nullopt (and a log line) when it cannot be read.
    static std::optional<std::string> ReadText(const std::string& name);
};

}  // namespace tessellon::engine
