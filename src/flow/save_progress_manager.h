#pragma once
// Writes the saved games of every field to the save file and reads them back; the tutorial's saved
// game ships in the same format and is read the same way. Loading is forgiving: an element of the
// wrong kind is skipped with a warning and everything else in the file is kept. A file that cannot
// be read whole (cut short, a wrong byte, anything after the end, a value of the wrong kind) is
// kept aside before anything replaces it, and what reads of it is loaded.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "flow/save_progress.h"

namespace tessellon {

class SaveProgressManager {
public:
    using Records = std::map<std::string, std::shared_ptr<SaveProgress>>;

    // Replaces the save file with every record kept under a shape name. False (and logged) when the
    // file could not be written; the old file is then untouched. A save file that this manager has
    // neither decoded nor written is never replaced (logged once): its games were not read.
    bool Save();
    // Loads the saved games of the file into GameData::gameProperties; a missing file loads nothing.
    // A damaged file (cut short, too large, values that do not read) is moved aside
    // (FileSystem::KeepDamaged) and the records read from it are written in its place. A file out
    // of reach (no permission, not a regular file) is left as it is, logged, and not saved to.
    void Decode(const std::string& path);
    // Replaces the file at path with text.
    bool SaveTutorial(const std::string& text, const std::string& path);

    // The save file's text for the records under shape names, in shape order, on one line.
    static std::string Encode(const Records& records);
    // Loads every record of the text into `into`, each into a new record replacing an older one.
    // False when the text is not one JSON object as a whole: then the records before the damage
    // are loaded, and of the record the damage cuts only its best score. False too when a value
    // does not read (skipped, with a log line naming its record): the game writes none such.
    static bool DecodeText(const std::string& text, Records& into);

private:
    static bool Write(const Records& records);
    // False when a value was skipped (of the wrong kind, out of range, a record number below 0).
    static bool ParseField(const std::string& key, const nlohmann::ordered_json& object, SaveProgress& record);
    static void ParseCutField(const std::string& key, const nlohmann::ordered_json& object, SaveProgress& record);
    // Each clears whole when it skips an element.
    static std::vector<CellProperties> ParseCell(const std::string& key, const nlohmann::ordered_json& array, bool& whole);
    static std::vector<int32_t> ParseNextCells(const std::string& key, const nlohmann::ordered_json& array, bool& whole);
    static std::vector<int32_t> ParseNumbers(const std::string& where, const nlohmann::ordered_json& array, bool& whole,
                                             int32_t lowest);

    std::string known_;      // the file decoded or written here: Save may replace it
    std::string leftAlone_;  // the file Save refuses to replace, once told
};

}  // namespace tessellon
