/*
 * Checks how a SaveProgressManager turns the records in GameData::gameProperties into the save
 * file and back. Most tests put records or raw text in place, run Save or Decode, and compare the
 * file text or the records with plain Saved values; some call DecodeText directly and touch no
 * file. The game data, the data folder and the log are shared by the whole process, so the fixture
 * sets them before each test, and helpers that switch folders must do so before they ask for a
 * path. The later tests cover damaged files, which are copied aside and rewritten from what could
 * be read, and files that could not be read or written, which must stay as they are.
 */
#include "flow/save_progress_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/file_system.h"
#include "engine/log.h"
#include "flow/game_config.h"
#include "flow/game_data.h"
#include "support/no_more_open_files.h"
#include "support/temp_folder.h"

namespace tessellon {
namespace {

using engine::FileSystem;
using Records = SaveProgressManager::Records;

// A record's content, comparable and printable.
struct Saved {
    // The order of the members matters: the tests fill this by position, so {120, 340, 1, 0,
    // cells, next} means score, topScore, undo, hummer. Designated initialisers must follow the
    // same order. The zeros are also what a loaded record holds for a number that the text lacks,
    // so a case names only the values it expects to be set.
    int32_t score = 0, topScore = 0, undo = 0, hummer = 0;
    std::vector<CellProperties> cells = {};
    std::vector<int32_t> next = {};
    // Compares member by member, and the vectors element by element, so cells or upcoming values
    // in another order count as a difference.
    bool operator==(const Saved&) const = default;
};
using SavedGames = std::map<std::string, Saved>;

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Saved;
// otherwise a failed comparison prints raw bytes instead of the values.
void PrintTo(const Saved& s, std::ostream* out) {
    *out << "{score " << s.score << ", top " << s.topScore << ", undo " << s.undo << ", hummer " << s.hummer
         << ", cells [";
    for (const CellProperties& c : s.cells) *out << " (" << c.i << "," << c.j << "," << c.value << ")";
    *out << " ], next [";
    for (int32_t v : s.next) *out << " " << v;
    *out << " ]}";
}

// Copies six members only: arriving, newBest, adsNum, seed and drawn are left out, so comparisons
// made through this function do not notice a change in them. The pointers are followed unchecked,
// so no record may be null. The result is sorted by key, so the order of the records in a file is
// not compared either.
SavedGames Contents(const Records& records) {
    SavedGames games;
    for (const auto& [key, r] : records)
        games[key] = {r->score, r->topScore, r->undoLevel, r->hummerLevel, r->cells, r->nextCells};
    return games;
}

// The reverse of Contents. It makes a new object for each record and leaves the counts that Saved
// lacks at their defaults, which is why Encode writes none of them for these records.
Records ToRecords(const SavedGames& games) {
    Records records;
    for (const auto& [key, s] : games) {
        auto r = std::make_shared<SaveProgress>();
        r->score = s.score;
        r->topScore = s.topScore;
        r->undoLevel = s.undo;
        r->hummerLevel = s.hummer;
        r->cells = s.cells;
        r->nextCells = s.next;
        records[key] = r;
    }
    return records;
}

// A file text and what loading it must leave; warning, when set, is the place the log must name.
struct LoadCase {
    std::string text;
    SavedGames loaded;
    // Only one skipped value is named even if the text has several: for score null, cells null and
    // a null in next, the case looks for "Hexagon.score = null" alone.
    std::string warning;
};

// The data folder (and so the save file) lives in a temporary folder; the log goes to a file of
// its own so that tests can read what was reported.
class SaveProgressManagerTest : public ::testing::Test {
protected:
    // Runs after the two temporary folders are built as members. Records left by an earlier test
    // would otherwise show up in Loaded(), because Decode keeps those that the file does not
    // mention.
    void SetUp() override {
        GameData::ResetStatics();
        FileSystem::SetDataFolder(folder.path());
        engine::Log::OpenFile(logFolder.File("test.log"));
    }
    // Tests turn quiet on and leave it on, so it is undone here. The log file is closed before the
    // members are destroyed, while its folder still exists.
    void TearDown() override {
        engine::Log::CloseFile();
        engine::Log::SetQuiet(false);
        GameData::ResetStatics();
    }
    // Returns the whole log of the test so far. Tests that load several times note its size first
    // and look only at what comes after.
    std::string LogText() const { return FileSystem::ReadText(logFolder.File("test.log")).value_or(""); }
    // A failed ASSERT leaves only this function, not the test that called it, so the test goes on
    // with the file as it was and reports further failures.
    static void WriteSaveFile(const std::string& text) { ASSERT_TRUE(FileSystem::WriteAtomic(GameConfig::path(), text)); }
    static std::string SaveFileText() { return FileSystem::ReadText(GameConfig::path()).value_or("<missing>"); }
    static SavedGames Loaded() { return Contents(GameData::gameProperties); }

    // Loads each case's text into fresh game data and compares. A case with a warning (the place
    // the log must name) skips a value: the file is damaged, kept aside as it was, and the log names
    // the record. A case without one logs no warning and leaves the file where it is.
    void ExpectLoads(const std::vector<LoadCase>& cases) {
        // Quiet does not keep lines out of the log file: the checks below still find the warnings
        // there.
        engine::Log::SetQuiet(true);
        for (const LoadCase& c : cases) {
            SCOPED_TRACE(c.text);
            // A new folder for each case keeps the expected name at jsonData.damaged-1.txt. In a
            // shared folder the second damaged case would be kept as number 2.
            testing::TempFolder caseFolder;
            FileSystem::SetDataFolder(caseFolder.path());
            GameData::ResetStatics();
            WriteSaveFile(c.text);
            // The log runs on across the cases, so only the part past this size belongs to the
            // current one. Without the cut, a case that expects no warning would fail on those of
            // the case before it.
            const size_t logBefore = LogText().size();
            manager.Decode(GameConfig::path());
            EXPECT_EQ(Loaded(), c.loaded);
            const std::string lines = LogText().substr(logBefore);
            const std::string kept = caseFolder.File("jsonData.damaged-1.txt");
            if (c.warning.empty()) {
                EXPECT_EQ(lines.find("[warning]"), std::string::npos) << lines;
                EXPECT_EQ(lines.find("[error]"), std::string::npos) << lines;
                EXPECT_FALSE(std::filesystem::exists(kept));
            } else {
                // The record's name ends at the first dot, bracket or space: "Hexagon.cells[0].v =
                // 2.5" and "Hexagon = 5" both give "Hexagon".
                const std::string record = c.warning.substr(0, c.warning.find_first_of(".[ "));
                EXPECT_NE(lines.find("[warning] saved games: skipped " + c.warning), std::string::npos) << lines;
                EXPECT_NE(lines.find("[error] saved games: values that do not read in " + record), std::string::npos)
                    << lines;
                // A missing kept file fails here too, since an empty optional never equals a
                // string.
                EXPECT_EQ(FileSystem::ReadText(kept), c.text) << "the file is not kept aside as it was";
            }
        }
        // Each case's folder goes away with its pass through the loop, so the setting must not
        // stay on the last one.
        FileSystem::SetDataFolder(folder.path());
    }

    testing::TempFolder folder;
    // Apart from the data folder, so the log stays in one place while tests move the data folder
    // about.
    testing::TempFolder logFolder;
    // GoogleTest builds a new fixture for each test, so each one starts with a manager that has
    // not read a file yet. Save depends on that, as ASaveFileThatWasNotReadIsNeverReplaced shows.
    SaveProgressManager manager;
};

// Counts matches that do not overlap: "aa" is found once in "aaa", because the search goes on
// behind the match. The part must not be empty, or the search would stay in one place and never
// end.
size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// Takes the names directly in the folder, without going into subfolders. A set makes the
// comparison independent of the order in which the file system lists them.
std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// With no save file present, Save needs no Decode before it; only an existing file that was not
// read blocks it.
TEST_F(SaveProgressManagerTest, NoRecordsWriteAnEmptyObject) {
    EXPECT_TRUE(manager.Save());
    EXPECT_EQ(SaveFileText(), "{}");
}

TEST_F(SaveProgressManagerTest, RecordsAreWrittenOnOneLineInShapeOrderWithPlainIntegers) {
    // Sorted by name, CustomField_6 would come first; the expected text has it last, so the order
    // comes from Shape and not from the keys. The score of -3 is written as it stands, although
    // loading would skip it.
    GameData::gameProperties = ToRecords({
        {"Triangle", {-3, 7, 0, 2, {{0, 0, -1}}, {4}}},
        {"Hexagon", {120, 340, 1, 0, {{2, 5, 3}}, {1, 2, 1}}},
        {"CustomField_6", {}},
    });
    EXPECT_TRUE(manager.Save());
    EXPECT_EQ(SaveFileText(),
              R"({"Hexagon":{"score":120,"topScore":340,"undo":1,"hummer":0,"cells":[{"i":2,"j":5,"v":3}],"next":[1,2,1]},)"
              R"("Triangle":{"score":-3,"topScore":7,"undo":0,"hummer":2,"cells":[{"i":0,"j":0,"v":-1}],"next":[4]},)"
              R"("CustomField_6":{"score":0,"topScore":0,"undo":0,"hummer":0,"cells":[],"next":[]}})");
}

TEST_F(SaveProgressManagerTest, SavingAndLoadingReproducesEveryRecord) {
    // The cells are deliberately unsorted and must come back in this order. The limits of int32_t
    // appear in cells and upcoming values, but the scores and levels stay at 0 or above, since
    // loading drops negative ones.
    const SavedGames games = {
        {"Hexagon", {120, 340, 1, 0, {{2, 5, 3}, {0, 0, 1}, {8, 11, 12}, {2, 4, 3}}, {1, 2, 1}}},
        {"Square", {kMax, kMax, 3, 4, {{kMin, kMax, 0}}, {kMin, 0, kMax}}},
        {"Cross", {0, 0, 0, 0, {{1, 1, 2}}, {3, 2, 1, 5, 4}}},
        {"CustomField_3", {}},  // no cells, no upcoming values
    };
    GameData::gameProperties = ToRecords(games);
    ASSERT_TRUE(manager.Save());
    // Without this the comparison would pass on the records still in memory, even if Decode read
    // nothing.
    GameData::ResetStatics();

    manager.Decode(GameConfig::path());
    EXPECT_EQ(Loaded(), games);
}

// A game's own counts (a batch still arriving, a new best, video continuations, its generator's seed
// and position) are written after
// the queue only when set, so a record without them is written as before; they read back from the
// written form and from any other text, and a record without them reads them as 0.
TEST_F(SaveProgressManagerTest, TheGamesOwnCountsAreWrittenOnlyWhenSetAndReadBack) {
    auto counted = std::make_shared<SaveProgress>();
    counted->nextCells = {2};
    counted->arriving = counted->newBest = counted->adsNum = 1;
    counted->seed = 2147483647;
    counted->drawn = 96;
    GameData::gameProperties = {{"Hexagon", counted}, {"Cross", std::make_shared<SaveProgress>()}};
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(SaveFileText(),
              R"({"Hexagon":{"score":0,"topScore":0,"undo":0,"hummer":0,"cells":[],"next":[2],"arriving":1,"newBest":1,"adsNum":1,)"
              R"("seed":2147483647,"drawn":96},)"
              R"("Cross":{"score":0,"topScore":0,"undo":0,"hummer":0,"cells":[],"next":[]}})");
    engine::Log::SetQuiet(true);
    // The second text has other member order, extra spaces, a quoted "1" and 1.0, so it is not in
    // the written form and must still give the same values.
    for (const std::string& text :
         {SaveFileText(), std::string(R"({"Hexagon":{"drawn":96,"adsNum":1, "newBest":"1", "next":[2], "arriving":1.0,)"
                                                   R"("seed":"2147483647"},"Cross":{}})")}) {
        SCOPED_TRACE(text);
        Records read;
        ASSERT_TRUE(SaveProgressManager::DecodeText(text, read));
        const SaveProgress& hexagon = *read.at("Hexagon");
        EXPECT_EQ(hexagon.arriving, 1);
        EXPECT_EQ(hexagon.newBest, 1);
        EXPECT_EQ(hexagon.adsNum, 1);
        EXPECT_EQ(hexagon.seed, 2147483647);
        EXPECT_EQ(hexagon.drawn, 96);
        EXPECT_EQ(hexagon.nextCells, std::vector<int32_t>{2});
        const SaveProgress& cross = *read.at("Cross");
        // One sum stands for five checks; it is 0 for a record without counts, as long as none of
        // them is negative.
        EXPECT_EQ(cross.arriving + cross.newBest + cross.adsNum + cross.seed + cross.drawn, 0);
    }
    Records read;
    // A count below 0 is damage: the file goes aside, the record reads with the count at 0.
    EXPECT_FALSE(SaveProgressManager::DecodeText(R"({"Hexagon":{"next":[2],"adsNum":-1}})", read));
    // DecodeText returned false but still filled the records, so a caller must not take false to
    // mean that nothing was read.
    EXPECT_EQ(read.at("Hexagon")->adsNum, 0) << "never below 0";
    EXPECT_EQ(read.at("Hexagon")->nextCells, std::vector<int32_t>{2});
}

TEST_F(SaveProgressManagerTest, ValuesThatDoNotParseLeaveTheirFieldAsItWas) {
    // A bad member of a cell leaves that member at 0 and keeps the cell, so v 2.5 gives {1, 2, 0},
    // while a bad entry in next is dropped, so [1,"x",2] gives {1, 2}. A number may have a
    // fraction or exponent if its value is whole: 120.0 reads as 120 and 1e3 as 1000. A quoted
    // number must be plain digits: "5" reads, while "5.0", " 5" and "7a" are skipped.
    ExpectLoads({
        {R"({"Hexagon":{"cells":[{"i":4,"v":3}]}})", {{"Hexagon", {.cells = {{4, 0, 3}}}}}, ""},
        {R"({"Hexagon":{"cells":[{"i":1,"j":2,"v":2.5}]}})", {{"Hexagon", {.cells = {{1, 2, 0}}}}},
         "Hexagon.cells[0].v = 2.5"},
        {R"({"Hexagon":{"next":[1,"x",2]}})", {{"Hexagon", {.next = {1, 2}}}}, R"(Hexagon.next[1] = "x")"},
        {R"({"Hexagon":{"score":"5","undo":"3","hummer":"7a"}})", {{"Hexagon", {.score = 5, .undo = 3}}},
         R"(Hexagon.hummer = "7a")"},
        {R"({"Hexagon":{"score":120.0,"topScore":1e3,"undo":-0.0}})", {{"Hexagon", {.score = 120, .topScore = 1000}}}, ""},
        {R"({"Hexagon":{"score":2.5,"topScore":7}})", {{"Hexagon", {.topScore = 7}}}, "Hexagon.score = 2.5"},
        {R"({"Hexagon":{"topScore":true,"score":1}})", {{"Hexagon", {.score = 1}}}, "Hexagon.topScore = true"},
        {R"({"Hexagon":{"score":"5.0","undo":" 5"}})", {{"Hexagon", {}}}, R"(Hexagon.score = "5.0")"},
        {R"({"Hexagon":{"score":2147483647,"topScore":"2147483647","undo":0}})",
         {{"Hexagon", {.score = kMax, .topScore = kMax}}}, ""},
        // Members of other names are ignored; missing ones stay 0.
        {R"({"Hexagon":{"level":9,"cells":[{"i":1,"j":1,"v":1,"w":5}]},"Cross":{}})",
         {{"Hexagon", {.cells = {{1, 1, 1}}}}, {"Cross", {}}}, ""},
    });
}

TEST_F(SaveProgressManagerTest, MalformedElementsAreSkippedAndTheRestOfTheFileIsKept) {
    // The loss stays as small as possible: a record that is not an object is dropped alone, a
    // cells or next of the wrong kind leaves that list empty, and a cell that is not an object is
    // left out while its neighbours stay. Numbers outside int32_t are skipped rather than wrapped:
    // 2147483648 is one above the maximum, and the score stays 0 instead of turning negative.
    ExpectLoads({
        {R"({"Hexagon":5,"Cross":{"score":3}})", {{"Cross", {.score = 3}}}, "Hexagon = 5"},
        {R"({"Hexagon":[{"score":1}],"Square":{"score":1}})", {{"Square", {.score = 1}}}, "Hexagon = an array"},
        {R"({"Hexagon":null,"Square":{"score":1}})", {{"Square", {.score = 1}}}, "Hexagon = null"},
        {R"({"Hexagon":{"score":7,"cells":{"i":1,"j":1,"v":1},"next":[3]}})", {{"Hexagon", {.score = 7, .next = {3}}}},
         "Hexagon.cells = an object"},
        {R"({"Hexagon":{"cells":[{"i":1,"j":1,"v":1}],"next":"1, 2","topScore":9}})",
         {{"Hexagon", {.topScore = 9, .cells = {{1, 1, 1}}}}}, R"(Hexagon.next = "1, 2")"},
        {R"({"Hexagon":{"cells":[{"i":1,"j":2,"v":3},4,null,[5],{"i":6,"j":7,"v":8}]}})",
         {{"Hexagon", {.cells = {{1, 2, 3}, {6, 7, 8}}}}}, "Hexagon.cells[1] = 4"},
        {R"({"Hexagon":{"score":null,"topScore":5,"cells":null,"next":[null,2],"undo":1}})",
         {{"Hexagon", {.topScore = 5, .undo = 1, .next = {2}}}}, "Hexagon.score = null"},
        {R"({"Hexagon":{"cells":[{"i":null,"j":2,"v":3}]}})", {{"Hexagon", {.cells = {{0, 2, 3}}}}},
         "Hexagon.cells[0].i = null"},
        {R"({"Hexagon":{"score":2147483648,"topScore":-2147483649,"next":[99999999999,1],)"
         R"("cells":[{"i":1,"j":4294967296,"v":2}]},"Cross":{"score":2}})",
         {{"Hexagon", {.cells = {{1, 0, 2}}, .next = {1}}}, {"Cross", {.score = 2}}}, "Hexagon.score = 2147483648"},
        {R"({"Hexagon":{"score":"2147483648","hummer":1e10}})", {{"Hexagon", {}}}, R"(Hexagon.score = "2147483648")"},
        {R"({"Hexagon":{"topScore":1.5,"next":[2.5,3],"hummer":2}})", {{"Hexagon", {.hummer = 2, .next = {3}}}},
         "Hexagon.topScore = 1.5"},
    });
}

// Scores and bonus levels are never below 0; cells are checked by the board against its field.
TEST_F(SaveProgressManagerTest, RecordNumbersBelowZeroAreSkipped) {
    // The sign is checked after the value is read, so "-1" in quotes and -5.0 are caught as well.
    // The last case shows that cells and upcoming values pass with negative numbers and without a
    // warning.
    ExpectLoads({
        {R"({"Hexagon":{"score":-3,"topScore":7}})", {{"Hexagon", {.topScore = 7}}}, "Hexagon.score = -3"},
        {R"({"Hexagon":{"topScore":-2147483648,"score":4}})", {{"Hexagon", {.score = 4}}},
         "Hexagon.topScore = -2147483648"},
        {R"({"Hexagon":{"undo":"-1","hummer":2}})", {{"Hexagon", {.hummer = 2}}}, R"(Hexagon.undo = "-1")"},
        {R"({"Hexagon":{"undo":1,"hummer":-5.0}})", {{"Hexagon", {.undo = 1}}}, "Hexagon.hummer = -5.0"},
        {R"({"Hexagon":{"cells":[{"i":-1,"j":2,"v":-3}],"next":[-1]}})",
         {{"Hexagon", {.cells = {{-1, 2, -3}}, .next = {-1}}}}, ""},
    });
}

// The fields of the damaged-file cases, and the text the game writes for them.
const SavedGames kTwoFields = {
    {"Hexagon", {120, 340, 1, 0, {{2, 5, 3}, {0, 0, 1}}, {1, 2, 1}}},
    {"Square", {15, 560, 0, 2, {{1, 1, 2}, {3, 4, 5}}, {2, 2}}},
};
// Built before main runs, so kTwoFields must stay above it, and Encode must not come to need
// anything that is set up later, such as the fixture.
const std::string kTwoFieldsText = SaveProgressManager::Encode(ToRecords(kTwoFields));

// Cuts at the first match, so the part has to be unique up to there. If it does not occur, the
// whole undamaged text comes back and the case tests nothing.
std::string CutBefore(const std::string& part) { return kTwoFieldsText.substr(0, kTwoFieldsText.find(part)); }

// Changes the first match in a copy of the text. If the part does not occur, replace throws
// std::out_of_range.
std::string Replaced(const std::string& part, const std::string& by) {
    std::string text = kTwoFieldsText;
    return text.replace(text.find(part), part.size(), by);
}

// A damaged text, what it loads, and the field that the damage cuts (it keeps only its best score).
struct DamageCase {
    std::string what, text;
    SavedGames loaded;
    // Empty means that the test does not look for a message about a cut record.
    std::string cut;
};

// Texts in the form a save writes, but for one detail, read like any other text: what is not
// written that way goes the tolerant way, warnings and damage included.
TEST_F(SaveProgressManagerTest, TheWrittenFormButForOneDetailReadsLikeAnyText) {
    // The three arguments go into the text unescaped, so a case can put in broken JSON or an
    // escape sequence. With "Hexagon", "5" and "6" the result is in the written form.
    const auto written = [](const std::string& name, const std::string& score, const std::string& cell) {
        return R"({")" + name + R"(":{"score":)" + score +
               R"(,"topScore":7,"undo":1,"hummer":2,"cells":[{"i":1,"j":2,"v":)" + cell + R"(}],"next":[3,4]}})";
    };
    const Saved whole{.score = 5, .topScore = 7, .undo = 1, .hummer = 2, .cells = {{1, 2, 6}}, .next = {3, 4}};
    Saved noScore = whole;
    noScore.score = 0;
    Saved noCell = whole;
    noCell.cells = {{1, 2, 0}};
    Saved negativeCell = whole;
    negativeCell.cells = {{1, 2, -6}};  // cells are checked by the board
    ExpectLoads({
        {written("Hexagon", "5", "6"), {{"Hexagon", whole}}, ""},
        {written("Hexagon", "-3", "6"), {{"Hexagon", noScore}}, "Hexagon.score = -3"},
        {written("Hexagon", "5", "2147483648"), {{"Hexagon", noCell}}, "Hexagon.cells[0].v = 2147483648"},
        {written(R"(\u0048exagon)", "5", "6"), {{"Hexagon", whole}}, ""},
        {written("Hexagon", "5 ", "6"), {{"Hexagon", whole}}, ""},
        {written("Hexagon", "5", "-6"), {{"Hexagon", negativeCell}}, ""},
    });
    engine::Log::SetQuiet(true);
    // The string is joined from pieces because a hex escape takes in as many hex digits as follow:
    // in "\x01agon" the a would become part of the character.
    const std::string control = std::string("Hex") + '\x01' + "agon";
    // Each of these breaks JSON syntax: a number with a leading zero, a raw control character
    // inside a string, and text after the closing brace.
    for (const std::string& damaged :
         {written("Hexagon", "05", "6"), written(control, "5", "6"), written("Hexagon", "5", "6") + "x"}) {
        Records read;
        EXPECT_FALSE(SaveProgressManager::DecodeText(damaged, read)) << damaged;
    }
}

// Values the game never writes are damage as much as broken syntax: the bytes are kept aside, the
// records that read whole resume, and the log names those that do not.
TEST_F(SaveProgressManagerTest, ValuesOfTheWrongKindKeepTheFileAsideAndTheWholeRecordsResume) {
    const std::string square = SaveProgressManager::Encode(ToRecords({{"Square", kTwoFields.at("Square")}}));
    // Dropping the first and last character takes the outer braces off {"Square":{...}}, so the
    // record can stand between two others in a larger object.
    const std::string text = R"({"Hexagon":{"score":120,"topScore":340,"cells":[{"i":2,"j":5,"v":3}],"next":["x","y","z"]},)" +
                             square.substr(1, square.size() - 2) +
                             R"(,"Cross":{"score":7,"topScore":9,"cells":{"i":1,"j":1,"v":1},"next":[1,2]}})";
    engine::Log::SetQuiet(true);
    WriteSaveFile(text);
    manager.Decode(GameConfig::path());
    EXPECT_EQ(Loaded().at("Square"), kTwoFields.at("Square"));
    // The unreadable upcoming values do not cost Hexagon its best score.
    EXPECT_EQ(Loaded().at("Hexagon").topScore, 340);
    EXPECT_EQ(FileSystem::ReadText(folder.File("jsonData.damaged-1.txt")), text);
    // One line names both damaged records. Square stands between them in the file and is not
    // named, because it read whole.
    EXPECT_EQ(CountOf(LogText(), "[error] saved games: values that do not read in Hexagon, Cross"), 1u) << LogText();
    // Decode itself has rewritten the file from the records in memory; no Save was called.
    EXPECT_EQ(SaveFileText(), SaveProgressManager::Encode(GameData::gameProperties));
}

TEST_F(SaveProgressManagerTest, ADamagedFileIsKeptAsideAndTheRecordsBeforeTheDamageAreLoaded) {
    const SavedGames hexagonOnly = {{"Hexagon", kTwoFields.at("Hexagon")}};
    // Nothing after the damage is read: with the colon missing after Hexagon's score, Hexagon
    // comes back empty and Square not at all. The record that is cut keeps its best score only if
    // that number is complete. Cut in the cells, Square keeps 560 but loses its score of 15; cut
    // before "60,", the text ends in "topScore":5, which could be the start of a longer number, so
    // it loads as 0.
    const std::vector<DamageCase> cases = {
        {"garbage after the end", kTwoFieldsText + "}x", kTwoFields, ""},
        {"zeros after the end", kTwoFieldsText + std::string(4, '\0'), kTwoFields, ""},
        {"cut after a record", CutBefore(R"(,"Square")"), hexagonOnly, ""},
        {"cut in the cells", CutBefore(R"({"i":3)"),
         {{"Hexagon", kTwoFields.at("Hexagon")}, {"Square", {.topScore = 560}}}, "Square"},
        {"cut in the best score, which may be cut too", CutBefore("60,"),
         {{"Hexagon", kTwoFields.at("Hexagon")}, {"Square", {}}}, "Square"},
        {"cut in the first record", CutBefore(R"({"i":0)"), {{"Hexagon", {.topScore = 340}}}, "Hexagon"},
        {"a wrong byte in the queue", Replaced("[2,2]", "[2;2]"),
         {{"Hexagon", kTwoFields.at("Hexagon")}, {"Square", {.topScore = 560}}}, "Square"},
        {"a wrong byte before the best score", Replaced(R"("score":120)", R"("score"120)"), {{"Hexagon", {}}},
         "Hexagon"},
        {"cut in the first name", CutBefore("agon"), {}, ""},
        {"nothing but a zero", std::string(1, '\0'), {}, ""},
    };
    engine::Log::SetQuiet(true);
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempFolder caseFolder;
        FileSystem::SetDataFolder(caseFolder.path());
        GameData::ResetStatics();
        WriteSaveFile(c.text);
        const size_t logBefore = LogText().size();

        manager.Decode(GameConfig::path());
        EXPECT_EQ(Loaded(), c.loaded);
        const std::string keptFile = caseFolder.File("jsonData.damaged-1.txt");
        EXPECT_EQ(FileSystem::ReadText(keptFile), c.text) << "the damaged bytes are not kept as they were";
        const std::string lines = LogText().substr(logBefore);
        EXPECT_NE(lines.find("[error] saved games: the text is damaged at byte"), std::string::npos) << lines;
        EXPECT_NE(lines.find("[warning] kept the damaged file " + GameConfig::path() + " as " + keptFile),
                  std::string::npos)
            << lines;
        if (!c.cut.empty()) {
            EXPECT_NE(lines.find("[warning] saved games: " + c.cut + " is cut by the damage"), std::string::npos)
                << lines;
        }
        // What could be read is on disk again before any save, and reads back whole.
        EXPECT_EQ(SaveFileText(), SaveProgressManager::Encode(GameData::gameProperties));
        SaveProgressManager::Records again;
        // True means that the rewritten file no longer counts as damaged, so the next start does
        // not keep it aside again.
        EXPECT_TRUE(SaveProgressManager::DecodeText(SaveFileText(), again));
    }
}

TEST_F(SaveProgressManagerTest, ASecondDamageKeepsTheFirstKeptFileAsItWas) {
    engine::Log::SetQuiet(true);
    // The first text loses part of Square and the second is complete except for one extra
    // character, so the two kept files can be told apart.
    const std::string first = CutBefore(R"({"i":3)");
    const std::string second = kTwoFieldsText + "x";
    WriteSaveFile(first);
    manager.Decode(GameConfig::path());
    WriteSaveFile(second);
    manager.Decode(GameConfig::path());
    EXPECT_EQ(FileSystem::ReadText(folder.File("jsonData.damaged-1.txt")), first);
    EXPECT_EQ(FileSystem::ReadText(folder.File("jsonData.damaged-2.txt")), second);
    // The second load replaces the cut Square from the first one with the whole record.
    EXPECT_EQ(Loaded(), kTwoFields);
}

TEST_F(SaveProgressManagerTest, AWholeFileIsLeftWhereItIs) {
    WriteSaveFile(kTwoFieldsText);
    manager.Decode(GameConfig::path());
    EXPECT_EQ(Loaded(), kTwoFields);
    EXPECT_FALSE(FileSystem::Exists(folder.File("jsonData.damaged-1.txt")));
    EXPECT_EQ(SaveFileText(), kTwoFieldsText);
}

TEST_F(SaveProgressManagerTest, ARecordUnderAnotherKeyIsLoadedButNotWrittenBack) {
    WriteSaveFile(R"({"Foo":{"score":5},"Hexagon":{"score":1}})");
    manager.Decode(GameConfig::path());
    EXPECT_EQ(Loaded(), (SavedGames{{"Foo", {.score = 5}}, {"Hexagon", {.score = 1}}}));

    // Save writes only records whose key is the name of a Shape, so the next save removes Foo from
    // the file.
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(SaveFileText(), R"({"Hexagon":{"score":1,"topScore":0,"undo":0,"hummer":0,"cells":[],"next":[]}})");
    EXPECT_EQ(Loaded().count("Foo"), 1u);  // still in memory
}

TEST_F(SaveProgressManagerTest, LoadingReplacesTheRecordsInTheFileAndKeepsTheOthers) {
    GameData::gameProperties = ToRecords({
        {"Hexagon", {9, 9, 1, 1, {{1, 1, 1}}, {2}}},
        {"Square", {.score = 4}},
    });
    // Holding the old pointer keeps the old object alive, so the new one cannot get the same
    // address and the last check stays meaningful.
    const std::shared_ptr<SaveProgress> older = GameData::gameProperties["Hexagon"];
    WriteSaveFile(R"({"Hexagon":{"topScore":4}})");

    manager.Decode(GameConfig::path());
    // The record is replaced as a whole and not merged: the score of 9, the cells and the upcoming
    // value are gone, since the file gives only topScore.
    EXPECT_EQ(Loaded(), (SavedGames{{"Hexagon", {.topScore = 4}}, {"Square", {.score = 4}}}));
    EXPECT_NE(GameData::gameProperties["Hexagon"], older);
}

TEST_F(SaveProgressManagerTest, TextThatIsNotAJsonObjectLoadsNothingAndTheNextSaveReplacesIt) {
    engine::Log::SetQuiet(true);
    // Some of these are valid JSON, but not an object at the top. They are treated like broken
    // text: an error is logged and the records in memory stay.
    for (const std::string text : {"", R"([{"score":1}])", R"("Hexagon")", "42", "null", "not json at all"}) {
        SCOPED_TRACE(text);
        GameData::gameProperties = ToRecords({{"Square", {.score = 3}}});
        WriteSaveFile(text);
        const size_t logBefore = LogText().size();

        manager.Decode(GameConfig::path());
        EXPECT_EQ(Loaded(), (SavedGames{{"Square", {.score = 3}}}));
        EXPECT_NE(LogText().find("[error]", logBefore), std::string::npos);

        // This save may replace the file because Decode did read it; a file that was never read
        // would block it.
        ASSERT_TRUE(manager.Save());
        EXPECT_EQ(SaveFileText(), SaveProgressManager::Encode(GameData::gameProperties));
    }
}

TEST_F(SaveProgressManagerTest, AMissingFileLoadsNothingQuietly) {
    manager.Decode(GameConfig::path());
    EXPECT_TRUE(GameData::gameProperties.empty());
    // The whole log must be empty, since a first start without a save file is normal and not an
    // error.
    EXPECT_EQ(LogText(), "");
}

TEST_F(SaveProgressManagerTest, TheTutorialCopyIsReplacedWholeAndReadLikeTheSaveFile) {
    // The first text is longer than the second, so writing over it without cutting the file would
    // leave its tail behind and the comparison below would fail.
    ASSERT_TRUE(manager.SaveTutorial(R"({"Hexagon":{"score":1,"cells":[{"i":1,"j":1,"v":1},{"i":2,"j":2,"v":2}]}})",
                                     GameConfig::tutorial()));
    const std::string tutorial = R"({"Hexagon":{"cells":[{"i":3,"j":4,"v":1}],"next":[1,1,1]}})";
    ASSERT_TRUE(manager.SaveTutorial(tutorial, GameConfig::tutorial()));
    EXPECT_EQ(FileSystem::ReadText(GameConfig::tutorial()), tutorial);

    manager.Decode(GameConfig::tutorial());
    EXPECT_EQ(Loaded(), (SavedGames{{"Hexagon", {.cells = {{3, 4, 1}}, .next = {1, 1, 1}}}}));
}

// A save file this run did not read (a start-up that failed before it) holds games that memory lacks.
TEST_F(SaveProgressManagerTest, ASaveFileThatWasNotReadIsNeverReplaced) {
    WriteSaveFile(kTwoFieldsText);
    // Cross is not in the file, so a save at this point would lose Hexagon and Square.
    GameData::gameProperties = ToRecords({{"Cross", {.score = 1}}});
    engine::Log::SetQuiet(true);
    EXPECT_FALSE(manager.Save());
    // The second refusal shows that the file stays protected, and the count below that the error
    // is logged once and not at each save.
    EXPECT_FALSE(manager.Save());
    EXPECT_EQ(SaveFileText(), kTwoFieldsText);
    EXPECT_EQ(CountOf(LogText(), "[error] saved games: " + GameConfig::path() + " was not read"), 1u) << LogText();

    // Decode adds Hexagon and Square to the Cross in memory, which makes the three records counted
    // below, and from then on Save is allowed.
    manager.Decode(GameConfig::path());
    EXPECT_TRUE(manager.Save());
    SaveProgressManager::Records saved;
    ASSERT_TRUE(SaveProgressManager::DecodeText(SaveFileText(), saved));
    EXPECT_EQ(Contents(saved).size(), 3u) << "the read games and the new one";
}

// A file the game may not read is not damaged: it stays where it is, untouched, and once it can be
// read again its games come back. (Permission bits do not stop root, so the read fails on the
// open-file limit there; the bits are tried too where they count.)
TEST_F(SaveProgressManagerTest, ASaveFileOutOfReachIsLeftAsItIsAndNotSavedTo) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node's file system under the browser build keeps no limit on open files";
#endif
    const bool bitsCount = ::geteuid() != 0;
    for (const bool byPermission : {false, true}) {
        if (byPermission && !bitsCount) continue;
        SCOPED_TRACE(byPermission ? "no read permission" : "no file can be opened");
        testing::TempFolder caseFolder;
        FileSystem::SetDataFolder(caseFolder.path());
        GameData::ResetStatics();
        WriteSaveFile(kTwoFieldsText);
        const size_t logBefore = LogText().size();
        engine::Log::SetQuiet(true);
        // Each round needs its own manager, because what one remembers about a failed read decides
        // whether it saves.
        SaveProgressManager run;
        if (byPermission) {
            std::filesystem::permissions(GameConfig::path(), std::filesystem::perms::none);
            run.Decode(GameConfig::path());
        } else {
            // The limit must end with this block, since the checks below open files again. The log
            // file was opened in SetUp, so the error can still be written while the limit holds.
            testing::NoMoreOpenFiles limit;
            run.Decode(GameConfig::path());
        }
        EXPECT_TRUE(GameData::gameProperties.empty());
        GameData::gameProperties = ToRecords({{"Cross", {.score = 1}}});
        EXPECT_FALSE(run.Save());
        EXPECT_FALSE(run.Save());
        // Needed before the file can be read back after the round without permissions.
        std::filesystem::permissions(GameConfig::path(), std::filesystem::perms::owner_all);
        EXPECT_EQ(SaveFileText(), kTwoFieldsText);
        // Neither a kept copy nor a leftover of the refused saves may lie beside the file.
        EXPECT_EQ(Listing(caseFolder.path()), (std::set<std::string>{"jsonData.txt"}));
        const std::string lines = LogText().substr(logBefore);
        EXPECT_EQ(CountOf(lines, "[error] saved games: cannot read " + GameConfig::path()), 1u) << lines;
        // Counts any mention of the path, so a message of other wording from the two refused saves
        // would show up here too.
        EXPECT_EQ(CountOf(lines, GameConfig::path()), 1u) << "said once: " << lines;

        GameData::ResetStatics();
        // A new manager and emptied game data stand for the next start of the game.
        SaveProgressManager nextRun;
        nextRun.Decode(GameConfig::path());
        EXPECT_EQ(Loaded(), kTwoFields);
    }
}

TEST_F(SaveProgressManagerTest, ASaveThatCannotBeWrittenReturnsFalseLogsAndKeepsTheOldFile) {
    GameData::gameProperties = ToRecords({{"Hexagon", {.score = 1}}});
    ASSERT_TRUE(manager.Save());
    // Copied now, because GameConfig::path() follows the data folder and gives another path after
    // the move below.
    const std::string oldSaveFile = GameConfig::path();
    const std::string oldText = SaveFileText();

    // The data folder moves under the old save file: the new save file's folder is a regular file.
    engine::Log::SetQuiet(true);
    // A path below a regular file cannot be created by any user, so the write fails for root too,
    // without permission bits.
    FileSystem::SetDataFolder(oldSaveFile);
    GameData::gameProperties = ToRecords({{"Hexagon", {.score = 2}}});
    const size_t logBefore = LogText().size();
    EXPECT_FALSE(manager.Save());
    EXPECT_NE(LogText().find("[error] cannot write " + GameConfig::path(), logBefore), std::string::npos) << LogText();
    EXPECT_EQ(FileSystem::ReadText(oldSaveFile), oldText);

    FileSystem::SetDataFolder(folder.path());
    GameData::ResetStatics();
    manager.Decode(GameConfig::path());
    // The score is 1, not 2: the failed save left the first one untouched and readable.
    EXPECT_EQ(Loaded(), (SavedGames{{"Hexagon", {.score = 1}}}));
}

}  // namespace
}  // namespace tessellon
