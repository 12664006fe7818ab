#pragma once
// The application data folder and whole-file access. Every replacement of a file the player cares
// about goes through WriteAtomic: write a temporary file beside it, flush it to disk, rename it over
// the old one, so that an interruption leaves the old file or the new one, whole.
#include <cstddef>
#include <optional>
#include <string>

namespace tessellon::engine {

// A whole file as read, or why it could not be read.
struct FileText {
    enum class Fault { None, Missing, NotAFile, TooLarge, Unreadable };
    Fault fault = Fault::None;
    std::string text;     // the file's bytes, when there is no fault
    std::string problem;  // otherwise, for the log: "is a folder", "Permission denied", ...
    explicit operator bool() const { return fault == Fault::None; }
};

class FileSystem {
public:
    // The ending of WriteAtomic's temporary file: "<target>.tmp".
    static constexpr const char* temporarySuffix = ".tmp";
    // A failing write is logged the first time, then at most once in this many seconds of game time.
    static constexpr double writeFailureLogInterval = 60;

    // The data folder: the one set by SetDataFolder, else $XDG_DATA_HOME/tessellon, else
    // ~/.local/share/tessellon. Opening it (setting it, or the first use) creates it.
    static const std::string& DataFolder();
    static void SetDataFolder(const std::string& folder);

    // The largest file Read takes, far above any the game keeps or ships (a save is kilobytes, the
    // music two megabytes).
    static constexpr size_t largestFile = size_t{64} << 20;

    // Reads a regular file of at most largestFile bytes whole. Anything else (a folder, a fifo, a
    // device, a link to one) is not read, and opening never waits for a writer.
    static FileText Read(const std::string& path);
    // Read's text, or nothing; a file that is there but cannot be read is logged as a warning.
    static std::optional<std::string> ReadText(const std::string& path);
    // Returns false when the file could not be written; the old file is then untouched. Failures
    // are logged as described at writeFailureLogInterval; the first success after them is logged too.
    static bool WriteAtomic(const std::string& path, const std::string& text);
    // Removes the temporary file that an interrupted WriteAtomic to path left beside it, if there is
    // one; other files, whatever their names, are not the game's to remove.
    static void RemoveInterruptedWrite(const std::string& path);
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
