#include "engine/settings.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/file_system.h"
#include "engine/game_time.h"
#include "engine/json_prefix.h"
#include "engine/log.h"

namespace tessellon::engine {
namespace {

bool FitsInt32(const nlohmann::ordered_json& value) {
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= std::numeric_limits<int32_t>::max();
    if (!value.is_number_integer()) return false;
    const int64_t n = value.get<int64_t>();
    return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
}

// The members of the object that are 32-bit integers; the others are skipped with a log line.
void LoadIntegers(const nlohmann::ordered_json& object, std::map<std::string, int32_t>& into) {
    for (const auto& [key, value] : object.items()) {
        if (FitsInt32(value)) into[key] = value.get<int32_t>();
        else Log::Warning("settings: skipping \"" + key + "\", not a 32-bit integer");
    }
}

}  // namespace

void Settings::Open(const std::string& path) {
    Reset();
    path_ = path;
    FileSystem::RemoveInterruptedWrite(path);
    const FileText file = FileSystem::Read(path);
    if (file.fault == FileText::Fault::Missing) return;  // a first start: every key reads its default
    if (file.fault == FileText::Fault::NotAFile || file.fault == FileText::Fault::Unreadable) {
        // Not damaged, only out of reach: it stays as it is, and nothing replaces it in this run.
        Log::Error("settings: cannot read " + path + " (" + file.problem +
                   "); leaving it as it is, and this run's settings are not stored");
        path_.clear();
        return;
    }
    if (!file) Log::Error("settings: cannot read " + path + " (" + file.problem + "); using defaults");
    if (file && LoadText(file.text)) return;
    // The damaged file is moved aside whole, and the keys read before the damage are written in its
    // place at once, so that the next start finds them even if this run ends without a write. (No
    // write replaces the damaged file before it is moved; until then the keys wait as changes.)
    FileSystem::KeepDamaged(path);
    if (!values_.empty()) {
        dirty_ = true;
        Flush();
    }
}

bool Settings::LoadText(const std::string& text) {
    values_.clear();
    const JsonPrefix read = JsonPrefix::Read(text);
    if (read.value.is_object()) LoadIntegers(read.value, values_);
    if (read.whole && read.value.is_object()) return true;
    const std::string fault = read.whole ? "not a JSON object" : "damaged at byte " + std::to_string(read.damageAt);
    const std::string kept = values_.empty() ? "using defaults"
                                             : "keeping the " + std::to_string(values_.size()) + " keys read before it";
    Log::Error("settings: the text is " + fault + "; " + kept);
    return false;
}

int32_t Settings::GetInt(const std::string& key, int32_t defaultValue) {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Settings::SetInt(const std::string& key, int32_t value) {
    auto [it, added] = values_.try_emplace(key, value);
    if (!added && it->second == value) return;
    it->second = value;
    if (!dirty_) changedAt_ = GameTime::timePrecise();
    dirty_ = true;
}

bool Settings::HasKey(const std::string& key) { return values_.count(key) != 0; }

bool Settings::Flush() {
    if (path_.empty()) dirty_ = false;  // kept in memory only
    if (!dirty_) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : values_) doc[key] = value;
    if (!FileSystem::WriteAtomic(path_, doc.dump(1) + "\n")) return false;
    dirty_ = false;
    return true;
}

void Settings::Tick(double now) {
    if (dirty_ && now - changedAt_ >= writeBehindDelay) {
        // A failed write keeps the values dirty; wait another delay before trying again.
        if (!Flush()) changedAt_ = now;
    }
}

double Settings::WriteDueAt() {
    return dirty_ ? changedAt_ + writeBehindDelay : std::numeric_limits<double>::infinity();
}

void Settings::Reset() {
    values_.clear();
    path_.clear();
    dirty_ = false;
    changedAt_ = 0;
}

}  // namespace tessellon::engine
