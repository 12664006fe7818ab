#include "engine/settings.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/file_system.h"
#include "engine/game_time.h"
#include "engine/log.h"

namespace tessellon::engine {

void Settings::Open(const std::string& path) {
    Reset();
    path_ = path;
    auto text = FileSystem::ReadText(path);
    if (!text) return;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        Log::Error("settings file " + path + " is not a JSON object; using defaults");
        return;
    }
    for (auto& [key, value] : doc.items()) {
        bool fits = value.is_number_integer() && !(value.is_number_unsigned() && value.get<uint64_t>() > INT32_MAX) &&
                    value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                    value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (fits) values_[key] = static_cast<int32_t>(value.get<int64_t>());
        else Log::Warning("settings: skipping \"" + key + "\", not a 32-bit integer");
    }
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
    if (!dirty_ || path_.empty()) return true;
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

void Settings::Reset() {
    values_.clear();
    path_.clear();
    dirty_ = false;
    changedAt_ = 0;
}

}  // namespace tessellon::engine
