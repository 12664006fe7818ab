#pragma once
// The application data folder and whole-file access. Every replacement of a file the player cares
// about goes through WriteAtomic: write a temporary file beside it, flush it to disk, rename it over
// the old one, so that an interruption leaves the old file or the new one, whole.
#include <optional>
#include <string>

namespace tessellon::engine {

class FileSystem {
public:
    // The ending of WriteAtomic's temporary file: "<target>.tmp".
    static constexpr const char* temporarySuffix = ".tmp";
    // A failing write is logged the first time, then at most once in this many seconds of game time.
    static constexpr double writeFailureLogInterval = 60;

    // The data folder: the one set by SetDataFolder, else $XDG_DATA_HOME/tessellon, else
    // ~/.local/share/tessellon. Opening it (setting it, or the first use) creates it and removes the
    // temporary files that an interrupted write left there.
    static const std::string& DataFolder();
    static void SetDataFolder(const std::string& folder);

    static std::optional<std::string> ReadText(const std::string& path);
    // Returns false when the file could not be written; the old file is then untouched. Failures
    // are logged as described at writeFailureLogInterval; the first success after them is logged too.
    static bool WriteAtomic(const std::string& path, const std::string& text);
    // Moves a file that could not be read out of the way of the next write, keeping its bytes under
    // the first free name "<name>.damaged-<n><extension>" beside it (jsonData.txt becomes
    // jsonData.damaged-1.txt, then jsonData.damaged-2.txt), and logs where. If it cannot be moved,
    // every WriteAtomic to the path fails until it can. True when the path is free for a new file.
    static bool KeepDamaged(const std::string& path);
    static bool Exists(const std::string& path);
    static bool Delete(const std::string& path);
    static bool CreateFolders(const std::string& folder);
};

}  // namespace tessellon::engine
