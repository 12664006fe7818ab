#pragma once
// Stored settings: integers by key with a default, kept in memory and written behind to a flat JSON
// object of integers ("settings.json" in the data folder) by atomic replace: soon after a change, and
// whenever the frame loop asks (pause, focus loss, quit).
#include <cstdint>
#include <map>
#include <string>

namespace tessellon::engine {

class Settings {
public:
    static constexpr const char* fileName = "settings.json";
    // Seconds of game time a change waits before it is written.
    static constexpr double writeBehindDelay = 0.5;

    // Loads the file at path (missing: all defaults; members that are not 32-bit integers are
    // skipped with a log line). A file that cannot be read whole is kept aside under a name of its
    // own (FileSystem::KeepDamaged), and the keys read before the damage are kept and written back.
    // A file that is there but out of reach (no permission, not a regular file) is left as it is:
    // the settings of this run are then kept in memory only.
    static void Open(const std::string& path);
    // Loads the keys of a settings text in place of those in memory, touching no file: the
    // integers of its object, or of the part read before the damage. False (and logged) when the
    // text is not one JSON object as a whole.
    static bool LoadText(const std::string& text);
    static int32_t GetInt(const std::string& key, int32_t defaultValue);
    static void SetInt(const std::string& key, int32_t value);
    static bool HasKey(const std::string& key);

    // Writes now if anything changed since the last write. Returns false when the write failed.
    static bool Flush();
    // Frame loop: writes once a change has waited writeBehindDelay.
    static void Tick(double now);
    static bool Dirty() { return dirty_; }
    // Game time at which Tick writes the pending change; infinity when nothing waits.
    static double WriteDueAt();
    // Forgets everything in memory (a fresh start of the application); no file is touched.
    static void Reset();

private:
    static inline std::map<std::string, int32_t> values_;
    static inline std::string path_;
    static inline bool dirty_ = false;
    static inline double changedAt_ = 0;
};

}  // namespace tessellon::engine
