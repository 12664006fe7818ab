/*
 * Exercises a key-to-integer store kept in a JSON file: what it reads back, what it refuses, what
 * it does with damaged or unreadable files, and when it writes. The store, the log and the clock
 * are reached through static calls, so state carries over between tests unless a fixture resets
 * it. The first fixture drives the store by hand: open, set, flush, then open again to see what
 * reached the disk. The second runs it inside an engine runtime, where frames, pause and focus
 * events trigger the writes instead of an explicit flush.
 */
#include "engine/settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/file_system.h"
#include "engine/game_time.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "support/engine_fixture.h"
#include "support/no_more_open_files.h"
#include "support/temp_folder.h"

namespace {

using tessellon::engine::FileSystem;
using tessellon::engine::GameTime;
using tessellon::engine::Log;
using tessellon::engine::Settings;

// The ends of the accepted range. The tests store both and also feed in the numbers one step
// outside, so an off-by-one in the range check shows.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Settings on their own, in a fresh folder, with the log going to a file there.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store outlives a test object, so values or an open path from an earlier test are
        // dropped before the log moves to this test's folder.
        Settings::Reset();
        Log::OpenFile(folder.File("test.log"));
    }
    void TearDown() override {
        Settings::Reset();
        Log::CloseFile();
        // Several tests silence the log and do not undo it themselves, so it is undone here even
        // when such a test stops early on a failed ASSERT.
        Log::SetQuiet(false);
    }

    // A log that cannot be read counts as empty text, so the tests can compare sizes and search
    // without checking for a missing file first.
    std::string LogText() const { return FileSystem::ReadText(folder.File("test.log")).value_or(""); }

    // Opens a settings file holding exactly this text.
    void OpenWith(const std::string& text) {
        // A failed ASSERT returns from this helper only, not from the calling test: the settings
        // are then not opened and the caller carries on, with the failure recorded.
        ASSERT_TRUE(FileSystem::WriteAtomic(path, text));
        Settings::Open(path);
    }

    // Must stay declared before path, whose initializer calls it. Members are destroyed after
    // TearDown, so the log file is closed before the folder goes away.
    tessellon::testing::TempFolder folder;
    const std::string path = folder.File(Settings::fileName);
};

TEST_F(SettingsTest, MissingKeyGivesTheDefault) {
    Settings::Open(path);  // no file yet
    EXPECT_FALSE(Settings::HasKey("sound"));
    // Several fallbacks, including both range ends, show that the caller's own value comes back
    // and that no number is reserved to mean "missing".
    for (int32_t fallback : {0, 1, -7, kMin, kMax}) {
        SCOPED_TRACE(fallback);
        EXPECT_EQ(Settings::GetInt("sound", fallback), fallback);
    }
    // Asking for a missing key must not store the fallback; otherwise mere reads would mark the
    // settings as changed and create a file.
    EXPECT_FALSE(Settings::Dirty());
    EXPECT_FALSE(FileSystem::Exists(path));
}

TEST_F(SettingsTest, FlushWritesAFlatObjectOfIntegersThatOpenReadsBack) {
    const std::map<std::string, int32_t> values = {
        {"sound", 1}, {"music", 0}, {"best score", 123456}, {"lowest", kMin}, {"highest", kMax}, {"offset", -42},
    };
    Settings::Open(path);
    Settings::SetInt("sound", 7);  // replaced below
    for (auto& [key, value] : values) Settings::SetInt(key, value);
    EXPECT_TRUE(Settings::Dirty());
    EXPECT_EQ(Settings::GetInt("sound", -1), 1);

    ASSERT_TRUE(Settings::Flush());
    EXPECT_FALSE(Settings::Dirty());
    auto text = FileSystem::ReadText(path);
    ASSERT_TRUE(text.has_value());
    // With exceptions turned off, bad text gives a discarded value. That is not an object, so the
    // next check fails and prints the text.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << *text;
    // Equal sizes, together with the lookups below, mean the file holds these keys and no extra
    // ones.
    EXPECT_EQ(doc.size(), values.size());
    for (auto& [key, value] : values) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(doc.contains(key));
        ASSERT_TRUE(doc[key].is_number_integer());
        // Read as 64 bits so that a number written outside the 32-bit range would show up as
        // different instead of being narrowed into a match.
        EXPECT_EQ(doc[key].get<int64_t>(), value);
    }

    // Empties the memory first, so the values found after the next Open can only have come from
    // the file.
    Settings::Reset();
    EXPECT_EQ(Settings::GetInt("sound", -1), -1);
    Settings::Open(path);
    for (auto& [key, value] : values) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Settings::HasKey(key));
        EXPECT_EQ(Settings::GetInt(key, 99), value);
    }
    EXPECT_FALSE(Settings::Dirty());
}

TEST_F(SettingsTest, FlushWritesOnlyWhenSomethingChanged) {
    Settings::Open(path);
    // With nothing to write, Flush still reports success, and it does not create an empty file.
    EXPECT_TRUE(Settings::Flush());
    EXPECT_FALSE(FileSystem::Exists(path));

    Settings::SetInt("sound", 1);
    ASSERT_TRUE(Settings::Flush());
    // Mark the file so that a rewrite would show.
    ASSERT_TRUE(FileSystem::WriteAtomic(path, "{\"sound\": 1, \"marker\": 5}\n"));
    Settings::SetInt("sound", 1);  // the same value: no change
    EXPECT_FALSE(Settings::Dirty());
    EXPECT_TRUE(Settings::Flush());
    EXPECT_EQ(FileSystem::ReadText(path), "{\"sound\": 1, \"marker\": 5}\n");

    // A real change rewrites the whole file from memory. The marker was put on disk after Open, so
    // the store does not know it and the rewrite drops it.
    Settings::SetInt("sound", 0);
    ASSERT_TRUE(Settings::Flush());
    Settings::Open(path);
    EXPECT_EQ(Settings::GetInt("sound", 9), 0);
    EXPECT_FALSE(Settings::HasKey("marker"));
}

TEST_F(SettingsTest, FileThatIsNotAJsonObjectIsLoggedAndDefaultsAreUsed) {
    Log::SetQuiet(true);
    // Covers text that does not parse, an object cut short, an empty file, and valid JSON whose
    // top level is not an object. In the cut one, the 1 ends the text and may be incomplete, so
    // "sound" is not taken.
    const std::vector<std::string> texts = {
        "not json at all", "{\"sound\": 1", "", "[1, 2, 3]", "42", "\"sound\"", "null",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // The log keeps growing across the loop, so each case is judged by growth from this point,
        // not by whether the log has text.
        const size_t logBefore = LogText().size();
        OpenWith(text);
        EXPECT_FALSE(Settings::HasKey("sound"));
        EXPECT_EQ(Settings::GetInt("sound", 3), 3);
        EXPECT_GT(LogText().size(), logBefore) << "nothing logged";
        // The application goes on with the defaults and can store new values.
        Settings::SetInt("sound", 0);
        ASSERT_TRUE(Settings::Flush());
        Settings::Open(path);
        EXPECT_EQ(Settings::GetInt("sound", 3), 0);
    }
}

TEST_F(SettingsTest, MembersThatAreNotThirtyTwoBitIntegersAreSkippedAndTheRestKept) {
    Log::SetQuiet(true);
    // The large numbers would look plausible if cut to 32 bits: 4294967296 would become 0,
    // 2147483648 would become -2147483648, and 9223372036854775807 would become -1. They have to
    // be refused by range before any narrowing.
    OpenWith(R"({
        "keptSmall": 5,
        "keptLowest": -2147483648,
        "keptHighest": 2147483647,
        "keptZero": 0,
        "skippedText": "5",
        "skippedFraction": 1.5,
        "skippedFlag": true,
        "skippedNull": null,
        "skippedList": [1],
        "skippedObject": {"value": 1},
        "skippedAboveHighest": 2147483648,
        "skippedBelowLowest": -2147483649,
        "skippedFourBillion": 4294967296,
        "skippedHuge": 9223372036854775807
    })");
    const std::map<std::string, int32_t> kept = {
        {"keptSmall", 5}, {"keptLowest", kMin}, {"keptHighest", kMax}, {"keptZero", 0}};
    for (auto& [key, value] : kept) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Settings::HasKey(key));
        EXPECT_EQ(Settings::GetInt(key, 77), value);
    }
    const std::string log = LogText();
    for (const char* key : {"skippedText", "skippedFraction", "skippedFlag", "skippedNull", "skippedList",
                            "skippedObject", "skippedAboveHighest", "skippedBelowLowest", "skippedFourBillion",
                            "skippedHuge"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Settings::HasKey(key));
        EXPECT_EQ(Settings::GetInt(key, 77), 77);
        EXPECT_NE(log.find(key), std::string::npos) << "not logged";
    }
    // Accepted members must not be reported, so the log names just the ones that were skipped.
    for (auto& [key, value] : kept) EXPECT_EQ(log.find(key), std::string::npos) << key << " logged";
}

// A file that cannot be read whole: its bytes are kept aside, the keys read whole before the damage
// stay, and they are written at once in place of the damaged file.
TEST_F(SettingsTest, ADamagedFileIsKeptAsideAndTheKeysBeforeTheDamageAreWrittenBack) {
    struct Case {
        std::string text;
        std::map<std::string, int32_t> kept;
    };
    // In the first two cases the object is complete and the damage follows it, so all three keys
    // stay. In a cut text, a number that runs into the end is dropped even if it looks whole, as
    // with the last "SfxOn": 1.
    const std::vector<Case> cases = {
        {R"({"coins": 1234, "MusicOn": 1, "SfxOn": 1} trailing)", {{"coins", 1234}, {"MusicOn", 1}, {"SfxOn", 1}}},
        {R"({"coins": 1234, "MusicOn": 0, "SfxOn": 1}})", {{"coins", 1234}, {"MusicOn", 0}, {"SfxOn", 1}}},
        // Cut short inside a number: 12 may be the start of 1234, so it is not taken.
        {R"({"tutorialProgress": 1, "MusicOn": 1, "coins": 12)", {{"tutorialProgress", 1}, {"MusicOn", 1}}},
        {R"({"tutorialProgress": 1, "coins": 1234, "SfxOn": 1)", {{"tutorialProgress", 1}, {"coins", 1234}}},
        // A wrong byte: the keys after it are lost.
        {R"({"coins": 5, "MusicOn"; 1, "SfxOn": 0})", {{"coins", 5}}},
        {std::string("{\"coins\": 5}\0\0\0\0", 17), {{"coins", 5}}},
        {R"({"cut": )", {}},
        {"not json at all", {}},
    };
    Log::SetQuiet(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh folder for each case restarts the numbering of the kept copies, so each one is
        // expected under the same name, ending in 1.
        tessellon::testing::TempFolder caseFolder;
        const std::string file = caseFolder.File(Settings::fileName);
        ASSERT_TRUE(FileSystem::WriteAtomic(file, c.text));
        const size_t logBefore = LogText().size();
        Settings::Open(file);

        for (auto& [key, value] : c.kept) EXPECT_EQ(Settings::GetInt(key, -1), value) << key;
        const std::string keptFile = caseFolder.File("settings.damaged-1.json");
        // Compares an optional with the original text, so a missing copy fails too, and zero bytes
        // count like any others.
        EXPECT_EQ(FileSystem::ReadText(keptFile), c.text);
        EXPECT_NE(LogText().find("[error] settings: the text is ", logBefore), std::string::npos);
        EXPECT_NE(LogText().find("as " + keptFile, logBefore), std::string::npos) << "the log does not say where";

        // The readable keys, and only they, are on disk already; the next start reads them without
        // another damage.
        EXPECT_FALSE(Settings::Dirty());
        // When no key could be saved, no file is left at the settings path at all, not even one
        // with an empty object.
        if (c.kept.empty()) {
            EXPECT_FALSE(FileSystem::Exists(file));
        } else {
            EXPECT_EQ(nlohmann::json::parse(FileSystem::ReadText(file).value_or("null")),
                      nlohmann::json(c.kept));
        }
        Settings::Open(file);
        for (auto& [key, value] : c.kept) EXPECT_EQ(Settings::GetInt(key, -1), value) << key;
        EXPECT_FALSE(FileSystem::Exists(caseFolder.File("settings.damaged-2.json")));
    }
}

// Settings the game may not read are not damaged: they stay as they are, nothing replaces them in
// this run, and the next run that can read them has them all.
TEST_F(SettingsTest, AFileOutOfReachIsLeftAsItIsAndNothingReplacesIt) {
    const std::string text = "{\"coins\": 1234, \"tutorialProgress\": 1}\n";
    ASSERT_TRUE(FileSystem::WriteAtomic(path, text));
    Log::SetQuiet(true);
    {
        // Confined to this block so that the limit is lifted before LogText and the later checks
        // need to open files themselves.
        tessellon::testing::NoMoreOpenFiles limit;
        Settings::Open(path);
    }
    EXPECT_EQ(Settings::GetInt("coins", -1), -1);
    EXPECT_NE(LogText().find("[error] settings: cannot read " + path), std::string::npos) << LogText();
    Settings::SetInt("coins", 5);
    // Flush reports success although the new value goes nowhere: after a failed read the file is
    // off limits, and writing 5 would destroy the stored 1234.
    EXPECT_TRUE(Settings::Flush());
    EXPECT_FALSE(Settings::Dirty()) << "nothing waits to be written";
    EXPECT_EQ(FileSystem::ReadText(path), text);
    EXPECT_FALSE(FileSystem::Exists(folder.File("settings.damaged-1.json")));

    Settings::Open(path);
    EXPECT_EQ(Settings::GetInt("coins", -1), 1234);
}

TEST_F(SettingsTest, OpeningRemovesTheTemporaryOfAnInterruptedWriteAndNoOther) {
    // Two similar names: the settings file's full name plus ".tmp", and a ".tmp" file that merely
    // shares its stem. Only the first may be removed on opening.
    for (const std::string& name : {std::string(Settings::fileName) + ".tmp", std::string("settings.tmp")})
        ASSERT_TRUE(FileSystem::WriteAtomic(folder.File(name), "left over"));
    Settings::Open(path);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_TRUE(std::filesystem::exists(folder.File("settings.tmp")));
}

TEST_F(SettingsTest, LoadTextReadsATextWithoutTouchingAnyFile) {
    Log::SetQuiet(true);
    Settings::Open(path);
    Settings::SetInt("old", 1);
    // Loading a text replaces what was in memory instead of merging with it, which is why "old" is
    // gone afterwards.
    EXPECT_TRUE(Settings::LoadText(R"({"coins": 7})"));
    EXPECT_EQ(Settings::GetInt("coins", -1), 7);
    EXPECT_FALSE(Settings::HasKey("old"));

    // False means the text was not read whole, yet the keys before the damage are still taken:
    // "coins" becomes 8, while "music" ends at the cut and is dropped. A text that is no object,
    // like the next one, leaves no keys.
    EXPECT_FALSE(Settings::LoadText(R"({"coins": 8, "music": 1)"));
    EXPECT_EQ(Settings::GetInt("coins", -1), 8);
    EXPECT_FALSE(Settings::LoadText("[8]"));
    EXPECT_FALSE(Settings::HasKey("coins"));
    EXPECT_EQ(std::filesystem::directory_iterator(folder.path())->path().filename(), "test.log");
}

// Numbers past the signed 64-bit range are read as unsigned; they are far too large all the same and
// must not come back as small negative values.
TEST_F(SettingsTest, HugeUnsignedMembersAreSkippedNotWrappedAround) {
    Log::SetQuiet(true);
    // Forced into a signed 64-bit integer, the first two would become -1 and -616, which pass a
    // 32-bit range check. The third is 2 to the power 63, the first value that no longer fits.
    OpenWith(R"({"kept": 1, "allBits": 18446744073709551615, "nearlyAllBits": 18446744073709551000,
                 "justPastSigned": 9223372036854775808})");
    EXPECT_EQ(Settings::GetInt("kept", 77), 1);
    const std::string log = LogText();
    for (const char* key : {"allBits", "nearlyAllBits", "justPastSigned"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Settings::HasKey(key));
        EXPECT_EQ(Settings::GetInt(key, 77), 77);
        EXPECT_NE(log.find(key), std::string::npos) << "not logged";
    }
}

// Writing behind, on the frame loop.

class SettingsWriteBehindTest : public tessellon::testing::EngineFixture {
protected:
    std::string Path() const { return folder_.File(Settings::fileName); }
    // Looks at the disk, not at the store's memory. A missing file, broken text and an absent or
    // non-integer key all give -1, so the tests store positive values to tell them apart.
    int32_t StoredValue(const std::string& key) const {
        auto text = FileSystem::ReadText(Path());
        if (!text) return -1;
        nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        return doc.is_object() && doc.contains(key) && doc[key].is_number_integer() ? doc[key].get<int32_t>() : -1;
    }
};

TEST_F(SettingsWriteBehindTest, ChangeIsWrittenOnceTheDelayHasPassedInTheFrameLoop) {
    RunFrames(3);
    // The second round shows that the delay starts afresh for a change made after an earlier write
    // has finished.
    for (int32_t value : {4, 8}) {
        SCOPED_TRACE(value);
        // Taken before SetInt, so it is the earliest moment at which the write may happen.
        const double due = GameTime::timePrecise() + Settings::writeBehindDelay;
        Settings::SetInt("volume", value);
        EXPECT_NE(StoredValue("volume"), value);
        double previous = GameTime::timePrecise();
        // Steps one frame at a time until the value is on disk, giving up two seconds past the due
        // time so that a missing write fails the test instead of hanging it.
        while (StoredValue("volume") != value && GameTime::timePrecise() < due + 2) {
            previous = GameTime::timePrecise();
            RunFrames(1);
        }
        EXPECT_EQ(StoredValue("volume"), value);
        EXPECT_FALSE(Settings::Dirty());
        // These two checks pin the write to one frame: the clock has reached the due time now, but
        // had not before the last frame. An early write breaks the first, a write one frame late
        // the second.
        EXPECT_GE(GameTime::timePrecise(), due);
        EXPECT_LT(previous, due);
        RunFrames(5);
    }
}

TEST_F(SettingsWriteBehindTest, PauseAndFocusLossWriteAtOnce) {
    struct Case {
        const char* name;
        std::function<void(tessellon::engine::Runtime&)> send;
    };
    const Case cases[] = {
        {"pause", [](tessellon::engine::Runtime& r) { r.SendPause(true); }},
        {"focus lost", [](tessellon::engine::Runtime& r) {
             r.SendFocus(false);
             r.SendFocus(true);  // back for the next case
         }},
    };
    int32_t value = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFrames(1);
        // The value goes up for each case, 11 and then 12, so what the previous case left on disk
        // cannot pass for a new write. No frame runs before the event, so the delay cannot cause
        // the write.
        Settings::SetInt("volume", ++value);
        c.send(*runtime_);
        EXPECT_EQ(StoredValue("volume"), value);
        EXPECT_FALSE(Settings::Dirty());
    }
}

TEST_F(SettingsWriteBehindTest, AWriteThatKeepsFailingIsLoggedOnceAMinuteAndTheGameGoesOn) {
    // A regular file where the settings' folder would have to be: every write fails.
    const std::string blocker = folder_.File("blocker");
    ASSERT_TRUE(FileSystem::WriteAtomic(blocker, ""));
    const std::string unwritable = blocker + "/" + Settings::fileName;
    Log::SetQuiet(true);
    Settings::Open(unwritable);
    Settings::SetInt("volume", 3);

    // Long enough for the third report, two minutes after the first failure, and well short of a
    // fourth at three minutes.
    RunFor(125);  // a retry every writeBehindDelay all along
    const std::string log = FileSystem::ReadText(folder_.File("tessellon.log")).value_or("");
    size_t reports = 0;
    for (size_t at = log.find("[error] cannot write " + unwritable); at != std::string::npos;
         at = log.find("[error] cannot write " + unwritable, at + 1))
        ++reports;
    EXPECT_EQ(reports, 3u) << log;  // at the first failure, a minute later and two minutes later
    EXPECT_GE(GameTime::timePrecise(), 125);
    // A failed write loses nothing: the change stays pending for the next try and the value can
    // still be read from memory.
    EXPECT_TRUE(Settings::Dirty());
    EXPECT_EQ(Settings::GetInt("volume", 0), 3);
}

TEST_F(SettingsWriteBehindTest, ResumingAndRegainingFocusDoNotWrite) {
    RunFrames(1);
    Settings::SetInt("volume", 3);
    // The counterparts of the events that write at once. No frame runs after SetInt, so a file
    // found here could only come from these two calls.
    runtime_->SendPause(false);
    runtime_->SendFocus(true);  // already focused
    EXPECT_FALSE(FileSystem::Exists(Path()));
    EXPECT_TRUE(Settings::Dirty());
}

}  // namespace
