#pragma once
// The application data folder and whole-file access. Every replacement of a file the player cares
// about goes through WriteAtomic: write a temporary file beside it, flush it to disk, rename it over
// the old one, so that an interruption leaves the old file or the new one, whole.
#include <optional>
#include <string>

namespace tessellon::engine {

class FileSystem {
public:
    // The data folder: the one set by SetDataFolder, else $XDG_DATA_HOME/tessellon, else
    // ~/.local/share/tessellon. Created on first use.
    static const std::string& DataFolder();
    static void SetDataFolder(const std::string& folder);

    static std::optional<std::string> ReadText(const std::string& path);
    // Returns false (and logs why) when the file could not be written; the old file is then untouched.
    static bool WriteAtomic(const std::string& path, const std::string& text);
    static bool Exists(const std::string& path);
    static bool Delete(const std::string& path);
    static bool CreateFolders(const std::string& folder);
};

}  // namespace tessellon::engine
