#pragma once
// Writes the saved games of every field to the save file and reads them back; the tutorial's saved
// game ships in the same format and is read the same way. Loading is forgiving: an element of the
// wrong kind is skipped with a warning and everything else in the file is kept. A file that cannot
// be read whole (cut short, a wrong byte, anything after the end) is kept aside before anything
// replaces it, and the records read whole before the damage are loaded.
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
    // file could not be written; the old file is then untouched.
    bool Save();
    // Loads the saved games of the file into GameData::gameProperties; a missing file loads nothing.
    // A file that cannot be read whole is moved aside (FileSystem::KeepDamaged) and the records
    // read from it are written in its place.
    void Decode(const std::string& path);
    // Replaces the file at path with text.
    bool SaveTutorial(const std::string& text, const std::string& path);

    // The save file's text for the records under shape names, in shape order, on one line.
    static std::string Encode(const Records& records);
    // Loads every record of the text into `into`, each into a new record replacing an older one.
    // False when the text is not one JSON object as a whole: then the records before the damage
    // are loaded, and of the record the damage cuts only its best score.
    static bool DecodeText(const std::string& text, Records& into);

private:
    static bool Write(const Records& records);
    static void ParseField(const std::string& key, const nlohmann::ordered_json& object, SaveProgress& record);
    static void ParseCutField(const std::string& key, const nlohmann::ordered_json& object, SaveProgress& record);
    static std::vector<CellProperties> ParseCell(const std::string& key, const nlohmann::ordered_json& array);
    static std::vector<int32_t> ParseNextCells(const std::string& key, const nlohmann::ordered_json& array);
};

}  // namespace tessellon
