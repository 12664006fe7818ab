/*
 * Gathers figures per field in a map and stores them as one JSON object keyed by field name. Game
 * events change memory only, and a call to Save puts them in the file. Load belongs before the
 * first event, because it empties the map and decides whether Save may write in this run. Play
 * time is added in steps: each call to Playing books the time since the previous one, so a running
 * stretch is missing from the figures until the next call.
 */
#include "flow/statistics.h"

#include <algorithm>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/file_system.h"
#include "engine/json_prefix.h"
#include "engine/log.h"
#include "flow/tools.h"

namespace tessellon {
namespace {

using Json = nlohmann::json;

// The counts of a field, by their names in the file.
const std::pair<const char*, int32_t FieldStatistics::*> kCounts[] = {
    {"games", &FieldStatistics::games},     {"merges", &FieldStatistics::merges},
    {"explosions", &FieldStatistics::explosions}, {"continuations", &FieldStatistics::continuations},
    {"highest", &FieldStatistics::highest}, {"best", &FieldStatistics::best},
};

// Accepts whole numbers from 0 to 2147483647 and leaves `out` alone otherwise. A number written as
// 12.0 is a float to the JSON library and is refused; an unsigned one too big for int64_t turns
// negative in the conversion and fails the first test.
bool Count(const Json& value, int32_t& out) {
    if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > INT32_MAX) return false;
    out = value.get<int32_t>();
    return true;
}

// One field's figures as read; false when any of them does not read (those are skipped).
bool Read(const Json& object, FieldStatistics& into) {
    bool whole = object.is_object();
    if (!whole) return false;
    // An absent name is not damage: the count keeps its default of 0, and only a value that is
    // present but unreadable clears `whole`.
    for (const auto& [name, count] : kCounts)
        if (const auto found = object.find(name); found != object.end() && !Count(*found, into.*count)) whole = false;
    if (const auto found = object.find("seconds"); found != object.end()) {
        if (found->is_number() && found->get<double>() >= 0) into.seconds = found->get<double>();
        else whole = false;
    }
    if (const auto found = object.find("scores"); found != object.end()) {
        // The counts and seconds taken above stay in `into` even though the result is false.
        if (!found->is_array()) return false;
        for (const Json& score : *found) {
            int32_t n = 0;
            if (Count(score, n)) into.scores.push_back(n);
            else whole = false;
        }
    }
    return whole;
}

}  // namespace

int32_t FieldStatistics::Median() const {
    if (scores.empty()) return 0;
    // Works on a copy because nth_element reorders its input, while `scores` must stay oldest
    // first. An even number of scores gives the upper of the two middle ones: for 10, 20, 30, 40
    // the index is 2 and the result 30.
    std::vector<int32_t> sorted = scores;
    const size_t middle = sorted.size() / 2;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(middle), sorted.end());
    return sorted[middle];
}

std::string Statistics::Path() { return engine::FileSystem::DataFolder() + "/statistics.json"; }

void Statistics::Load() {
    fields_.clear();
    const std::string path = Path();
    engine::FileSystem::RemoveInterruptedWrite(path);
    const engine::FileText file = engine::FileSystem::Read(path);
    if (file.fault == engine::FileText::Fault::Missing) return;
    if (file.fault == engine::FileText::Fault::NotAFile || file.fault == engine::FileText::Fault::Unreadable) {
        engine::Log::Error("statistics: cannot read " + path + " (" + file.problem +
                           "); leaving it as it is, and this run's figures are not stored");
        // Nothing sets this back to true, so each later Save on this object returns false and the
        // file stays as it was.
        writable_ = false;
        return;
    }
    // A file that tests false here is read as empty text; `whole` then ends up false, and the file
    // is moved aside like a damaged one.
    const engine::JsonPrefix read = engine::JsonPrefix::Read(file ? file.text : std::string());
    bool whole = file && read.whole && read.value.is_object();
    if (read.value.is_object())
        for (const auto& [field, object] : read.value.items())
            if (!Read(object, fields_[field])) whole = false;
    if (whole) return;
    engine::Log::Error("statistics: " + path + " is damaged; keeping what could be read of it");
    // Has to come before Save, which writes to the same path and would otherwise replace the
    // damaged original.
    engine::FileSystem::KeepDamaged(path);
    Save();
}

bool Statistics::Save() {
    if (!writable_) return false;
    return engine::FileSystem::WriteAtomic(Path(), Dump().dump());
}

FieldStatistics& Statistics::Field(const std::string& field) { return fields_[field]; }

const FieldStatistics& Statistics::Of(const std::string& field) const {
    // Unknown fields share this zeroed object, so asking about a field does not add an entry that
    // Save would then store.
    static const FieldStatistics none;
    const auto found = fields_.find(field);
    return found == fields_.end() ? none : found->second;
}

void Statistics::GameEnded(const std::string& field, int32_t score, int32_t highest, bool firstEnd) {
    FieldStatistics& f = Field(field);
    // A first end at 300 adds a game and the score 300; an end at 450 after a continuation turns
    // that 300 into 450 and leaves `games` at 1. With no score on record, a later end counts as a
    // first one, since there is no last element to update.
    if (firstEnd || f.scores.empty()) {
        f.games = Tools::SaturatingAdd(f.games, 1);
        f.scores.push_back(score);
        if (f.scores.size() > kScoresKept) f.scores.erase(f.scores.begin());
    } else {
        f.scores.back() = std::max(f.scores.back(), score);
    }
    f.best = std::max(f.best, score);
    f.highest = std::max(f.highest, highest);
}

void Statistics::Merged(const std::string& field) { Field(field).merges = Tools::SaturatingAdd(Field(field).merges, 1); }

void Statistics::Exploded(const std::string& field) {
    Field(field).explosions = Tools::SaturatingAdd(Field(field).explosions, 1);
}

void Statistics::Continued(const std::string& field) {
    Field(field).continuations = Tools::SaturatingAdd(Field(field).continuations, 1);
}

void Statistics::Playing(const std::string& field, bool on, double now) {
    // The elapsed time goes to the field that was running, before the new one takes over. On at
    // 10, on again at 25 and off at 30 adds 15 and then 5. A `now` earlier than the last call adds
    // 0.
    if (!playing_.empty()) Field(playing_).seconds += std::max(0.0, now - since_);
    playing_ = on ? field : std::string();
    since_ = now;
}

Json Statistics::Dump() const {
    Json out = Json::object();
    for (const auto& [field, f] : fields_) {
        Json o = Json::object();
        for (const auto& [name, count] : kCounts) o[name] = f.*count;
        // Written for readers of the dump only: Read ignores it, and it is worked out from the
        // scores each time.
        o["median"] = f.Median();
        o["seconds"] = f.seconds;
        o["scores"] = f.scores;
        out[field] = o;
    }
    return out;
}

}  // namespace tessellon
