#include "flow/save_progress_manager.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/file_system.h"
#include "engine/json_prefix.h"
#include "engine/log.h"
#include "flow/field_type.h"
#include "flow/game_config.h"
#include "flow/game_data.h"

namespace tessellon {
namespace {

using Json = nlohmann::ordered_json;

template <class T>
using NumberMember = std::pair<const char*, int32_t T::*>;

// The numbers of a record and of a cell, by their names in the file, in the order they are written.
const NumberMember<SaveProgress> kRecordNumbers[] = {
    {"score", &SaveProgress::score},
    {"topScore", &SaveProgress::topScore},
    {"undo", &SaveProgress::undoLevel},
    {"hummer", &SaveProgress::hummerLevel},
};
// Written after the queue, each only when it is not 0, so that a record without them reads as before.
const NumberMember<SaveProgress> kOptionalRecordNumbers[] = {
    {"arriving", &SaveProgress::arriving},
    {"newBest", &SaveProgress::newBest},
    {"adsNum", &SaveProgress::adsNum},
    {"ended", &SaveProgress::ended},
    {"seed", &SaveProgress::seed},
    {"drawn", &SaveProgress::drawn},
};
const NumberMember<CellProperties> kCellNumbers[] = {
    {"i", &CellProperties::i},
    {"j", &CellProperties::j},
    {"v", &CellProperties::value},
};

template <class T, size_t N>
int32_t* NumberNamed(T& owner, const NumberMember<T> (&members)[N], const std::string& name) {
    for (const auto& [memberName, member] : members)
        if (name == memberName) return &(owner.*member);
    return nullptr;
}

// The file is written as text directly: it holds only integers and fixed names, and building a
// JSON document first would cost most of the time of a save.
void AppendInt(std::string& out, int32_t n) {
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

void AppendName(std::string& out, const char* name) {
    out += '"';
    out += name;
    out += "\":";
}

template <class T, size_t N>
void AppendNumbers(std::string& out, const T& owner, const NumberMember<T> (&members)[N]) {
    for (size_t k = 0; k < N; ++k) {
        if (k > 0) out += ',';
        AppendName(out, members[k].first);
        AppendInt(out, owner.*members[k].second);
    }
}

template <class Item, class AppendItem>
void AppendArray(std::string& out, const std::vector<Item>& items, AppendItem appendItem) {
    out += '[';
    for (size_t k = 0; k < items.size(); ++k) {
        if (k > 0) out += ',';
        appendItem(out, items[k]);
    }
    out += ']';
}

void AppendCell(std::string& out, const CellProperties& cell) {
    out += '{';
    AppendNumbers(out, cell, kCellNumbers);
    out += '}';
}

void AppendRecord(std::string& out, const SaveProgress& record) {
    out += '{';
    AppendNumbers(out, record, kRecordNumbers);
    out += ",\"cells\":";
    AppendArray(out, record.cells, AppendCell);
    out += ",\"next\":";
    AppendArray(out, record.nextCells, AppendInt);
    for (const auto& [name, member] : kOptionalRecordNumbers) {
        if (record.*member == 0) continue;
        out += ',';
        AppendName(out, name);
        AppendInt(out, record.*member);
    }
    if (!record.played.empty()) {
        out += ",\"played\":";
        AppendArray(out, record.played, AppendInt);
    }
    out += '}';
}

constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();

std::optional<int32_t> FromDecimalText(const std::string& text) {
    int32_t n = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, n);
    if (error != std::errc() || stop != end) return std::nullopt;
    return n;
}

// A value as a 32-bit integer: an integer in range, a number without a fraction (120.0 is 120) or
// a string of a decimal integer. Anything else does not parse.
std::optional<int32_t> ToInt32(const Json& value) {
    if (value.is_number_unsigned()) {
        uint64_t n = value.get<uint64_t>();
        if (n <= static_cast<uint64_t>(kHighest)) return static_cast<int32_t>(n);
    } else if (value.is_number_integer()) {
        int64_t n = value.get<int64_t>();
        if (n >= kLowest && n <= kHighest) return static_cast<int32_t>(n);
    } else if (value.is_number_float()) {
        double d = value.get<double>();
        if (d >= kLowest && d <= kHighest && d == std::trunc(d)) return static_cast<int32_t>(d);
    } else if (value.is_string()) {
        return FromDecimalText(value.get_ref<const std::string&>());
    }
    return std::nullopt;
}

// A short form of the value for the log; containers are only named.
std::string Shown(const Json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    constexpr size_t kLongest = 40;
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() <= kLongest ? text : text.substr(0, kLongest) + "...";
}

// Always false: what was skipped leaves the record not read whole.
bool Skip(const std::string& where, const Json& value) {
    engine::Log::Warning("saved games: skipped " + where + " = " + Shown(value));
    return false;
}

// Stores the value in target and answers true when it parses and is at least lowest; otherwise
// target keeps its value.
bool ReadNumber(const Json& value, int32_t& target, int32_t lowest = std::numeric_limits<int32_t>::min()) {
    std::optional<int32_t> n = ToInt32(value);
    if (!n || *n < lowest) return false;
    target = *n;
    return true;
}

std::string Element(const std::string& where, size_t index) { return where + "[" + std::to_string(index) + "]"; }

// Reads a text written by Encode (no spaces, the members in their order, integers only, record
// numbers not below 0) straight into records, without building a document; it answers false for
// any other text, which the tolerant reader then reads.
class EncodedReader {
public:
    explicit EncodedReader(std::string_view text) : text_(text) {}

    bool Read(SaveProgressManager::Records& into) {
        if (!Take('{')) return false;
        for (bool first = true; !Take('}'); first = false) {
            std::string name;
            auto record = std::make_shared<SaveProgress>();
            if ((!first && !Take(',')) || !Name(name) || !Take(':') || !Record(*record)) return false;
            into[name] = record;
        }
        return at_ == text_.size();
    }

private:
    bool Take(char c) {
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    // "name": printable ASCII without escapes (what JSON takes as it is).
    bool Name(std::string& out) {
        if (!Take('"')) return false;
        const size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= ' ' && text_[at_] <= '~' && text_[at_] != '"' && text_[at_] != '\\')
            ++at_;
        out.assign(text_.substr(start, at_ - start));
        return Take('"');
    }
    // A JSON integer that fits 32 bits (no leading zeros).
    bool Int(int32_t& out) {
        const bool negative = Take('-');
        const size_t digits = at_;
        int64_t n = 0;
        for (; at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9' && at_ - digits < 11; ++at_)
            n = n * 10 + (text_[at_] - '0');
        const size_t count = at_ - digits;
        if (count == 0 || count > 10 || (text_[digits] == '0' && count > 1)) return false;
        if (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') return false;
        if (negative) n = -n;
        if (n < kLowest || n > kHighest) return false;
        out = static_cast<int32_t>(n);
        return true;
    }
    // "name": (the names are ours, so they are matched as they are written).
    bool Member(const char* name) {
        if (!Take('"')) return false;
        for (; *name; ++name)
            if (!Take(*name)) return false;
        return Take('"') && Take(':');
    }
    template <class T, size_t N>
    bool Numbers(T& owner, const NumberMember<T> (&members)[N], int32_t lowest) {
        for (size_t k = 0; k < N; ++k)
            if ((k > 0 && !Take(',')) || !Member(members[k].first) || !Int(owner.*members[k].second) ||
                owner.*members[k].second < lowest)
                return false;
        return true;
    }
    template <class Element>
    bool Array(Element element) {
        if (!Take('[')) return false;
        for (bool first = true; !Take(']'); first = false)
            if ((!first && !Take(',')) || !element()) return false;
        return true;
    }
    bool Record(SaveProgress& record) {
        return Take('{') && Numbers(record, kRecordNumbers, 0) && Take(',') && Member("cells") && Array([&] {
                   CellProperties cell(0, 0, 0);
                   if (!Take('{') || !Numbers(cell, kCellNumbers, kLowest) || !Take('}')) return false;
                   record.cells.push_back(cell);
                   return true;
               }) && Take(',') && Member("next") && Array([&] {
                   int32_t value = 0;
                   if (!Int(value)) return false;
                   record.nextCells.push_back(value);
                   return true;
               }) && OptionalNumbers(record) && Played(record) && Take('}');
    }
    // The player's actions, when any: codes not below 0.
    bool Played(SaveProgress& record) {
        const size_t at = at_;
        if (!Take(',') || !Member("played")) {
            at_ = at;
            return true;
        }
        return Array([&] {
            int32_t code = 0;
            if (!Int(code) || code < 0) return false;
            record.played.push_back(code);
            return true;
        });
    }
    // Those present, in their order, none below 0.
    bool OptionalNumbers(SaveProgress& record) {
        for (const auto& [name, member] : kOptionalRecordNumbers) {
            const size_t at = at_;
            if (!Take(',') || !Member(name)) {
                at_ = at;
                continue;
            }
            if (!Int(record.*member) || record.*member < 0) return false;
        }
        return true;
    }

    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace

// A save file this run has neither read whole nor written is never replaced: whatever kept it from
// being read (a start-up that failed first, a file out of reach), its games are still in it.
bool SaveProgressManager::Save() {
    const std::string path = GameConfig::path();
    std::error_code ec;
    if (path != known_ && std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        if (std::exchange(leftAlone_, path) != path)
            engine::Log::Error("saved games: " + path + " was not read in this run; leaving it as it is, and this "
                               "run's games are not saved to it");
        return false;
    }
    if (!Write(GameData::gameProperties)) return false;
    known_ = path;
    return true;
}

void SaveProgressManager::Decode(const std::string& path) {
    const engine::FileText file = engine::FileSystem::Read(path);
    if (file.fault == engine::FileText::Fault::Missing) {  // a first start: every field starts fresh
        known_ = path;
        return;
    }
    if (file.fault == engine::FileText::Fault::NotAFile || file.fault == engine::FileText::Fault::Unreadable) {
        // Not damaged, only out of reach: once it can be read again, its games come back.
        engine::Log::Error("saved games: cannot read " + path + " (" + file.problem +
                           "); leaving it as it is, and this run's games are not saved to it");
        leftAlone_ = path;
        return;
    }
    engine::Log::Info("loading saved games from " + path);
    if (!file) engine::Log::Error("saved games: cannot read " + path + " (" + file.problem + ")");
    Records read;
    const bool whole = file && DecodeText(file.text, read);
    for (const auto& [key, record] : read) GameData::gameProperties[key] = record;
    // The damaged file is moved aside as it is, and the records read from it are written in its
    // place at once, so that the next start finds them even if this run ends before a save. (A file
    // that cannot be moved aside is not replaced until it can be.)
    if (!whole && engine::FileSystem::KeepDamaged(path)) engine::FileSystem::WriteAtomic(path, Encode(read));
    known_ = path;
}

// Most starts find the same record there already: reading it costs far less than a flushed write.
bool SaveProgressManager::SaveTutorial(const std::string& text, const std::string& path) {
    if (engine::FileSystem::ReadText(path) == text) return true;
    return engine::FileSystem::WriteAtomic(path, text);
}

std::string SaveProgressManager::Encode(const Records& records) {
    std::string text = "{";
    for (int k = 0; k < static_cast<int>(Shape::enumLength); ++k) {
        const char* name = ToString(static_cast<Shape>(k));
        auto found = records.find(name);
        if (found == records.end() || !found->second) continue;
        if (text.size() > 1) text += ',';
        AppendName(text, name);
        AppendRecord(text, *found->second);
    }
    return text + '}';
}

bool SaveProgressManager::DecodeText(const std::string& text, Records& into) {
    Records encoded;
    if (EncodedReader(text).Read(encoded)) {
        for (auto& [key, record] : encoded) into[key] = std::move(record);
        return true;
    }
    const engine::JsonPrefix read = engine::JsonPrefix::Read(text);
    const bool isObject = read.value.is_object();
    if (!read.whole) {
        engine::Log::Error("saved games: the text is damaged at byte " + std::to_string(read.damageAt) + "; " +
                           (isObject ? "loading what was read before the damage" : "nothing loaded"));
    } else if (!isObject) {
        engine::Log::Error("saved games: the text is not a JSON object; nothing loaded");
    }
    if (!isObject) return false;
    // The record still open where the damage is, if the damage is inside one.
    const std::string* cut = read.whole || read.open.empty() ? nullptr : &read.open.front();
    std::string unread;  // the records holding values that do not read, for the log
    for (const auto& member : read.value.items()) {
        if (!member.value().is_object()) {
            Skip(member.key(), member.value());
            unread += (unread.empty() ? "" : ", ") + member.key();
            continue;
        }
        auto record = std::make_shared<SaveProgress>();
        into[member.key()] = record;
        if (cut && member.key() == *cut) {
            ParseCutField(member.key(), member.value(), *record);
        } else if (!ParseField(member.key(), member.value(), *record)) {
            unread += (unread.empty() ? "" : ", ") + member.key();
        }
    }
    // The game writes none of them: the file is damaged, though its syntax is whole.
    if (!unread.empty())
        engine::Log::Error("saved games: values that do not read in " + unread + "; loading the rest of them");
    return read.whole && unread.empty();
}

bool SaveProgressManager::Write(const Records& records) {
    return engine::FileSystem::WriteAtomic(GameConfig::path(), Encode(records));
}

bool SaveProgressManager::ParseField(const std::string& key, const Json& object, SaveProgress& record) {
    bool whole = true;
    for (const auto& member : object.items()) {
        const std::string& name = member.key();
        const Json& value = member.value();
        int32_t* number = NumberNamed(record, kRecordNumbers, name);
        if (!number) number = NumberNamed(record, kOptionalRecordNumbers, name);
        if (number) {
            // Scores, bonus levels and the game's counts are never below 0; a value that is goes the
            // way of one that does not parse.
            if (!ReadNumber(value, *number, 0)) whole = Skip(key + "." + name, value);
        } else if (name == "cells" || name == "next" || name == "played") {
            if (!value.is_array()) {
                whole = Skip(key + "." + name, value);
            } else if (name == "cells") {
                record.cells = ParseCell(key, value, whole);
            } else if (name == "next") {
                record.nextCells = ParseNextCells(key, value, whole);
            } else {
                record.played = ParseNumbers(key + ".played", value, whole, 0);
            }
        }  // other members are not ours: ignored
    }
    return whole;
}

// A record cut by the damage keeps only its best score (when that was read whole): its cells and
// queue may end anywhere, and part of a board must not go on as if it were the game. The field
// starts a new game; the whole text stays in the kept file.
void SaveProgressManager::ParseCutField(const std::string& key, const Json& object, SaveProgress& record) {
    engine::Log::Warning("saved games: " + key + " is cut by the damage; keeping only its best score");
    Json best = Json::object();
    if (auto found = object.find("topScore"); found != object.end()) best["topScore"] = *found;
    ParseField(key, best, record);
}

std::vector<CellProperties> SaveProgressManager::ParseCell(const std::string& key, const Json& array, bool& whole) {
    std::vector<CellProperties> cells;
    cells.reserve(array.size());
    for (size_t index = 0; index < array.size(); ++index) {
        const Json& element = array[index];
        if (!element.is_object()) {
            whole = Skip(Element(key + ".cells", index), element);
            continue;
        }
        CellProperties cell(0, 0, 0);
        for (const auto& member : element.items()) {
            int32_t* number = NumberNamed(cell, kCellNumbers, member.key());
            if (number && !ReadNumber(member.value(), *number))
                whole = Skip(Element(key + ".cells", index) + "." + member.key(), member.value());
        }
        cells.push_back(cell);
    }
    return cells;
}

std::vector<int32_t> SaveProgressManager::ParseNextCells(const std::string& key, const Json& array, bool& whole) {
    return ParseNumbers(key + ".next", array, whole, std::numeric_limits<int32_t>::min());
}

// The numbers of an array that read (not below lowest); each other element is skipped as damage.
std::vector<int32_t> SaveProgressManager::ParseNumbers(const std::string& where, const Json& array, bool& whole,
                                                       int32_t lowest) {
    std::vector<int32_t> values;
    values.reserve(array.size());
    for (size_t index = 0; index < array.size(); ++index) {
        int32_t value = 0;
        if (ReadNumber(array[index], value, lowest)) {
            values.push_back(value);
        } else {
            whole = Skip(Element(where, index), array[index]);
        }
    }
    return values;
}

}  // namespace tessellon
