// The script driver: the parse of a line, commands and their bad forms, script files, the interactive mode, the state
// dump, quitting, and runs of the real game binary driven by a script.
#include "scene/script_driver.h"

#include <SDL_keycode.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/component.h"
#include "engine/game_time.h"
#include "engine/line_reader.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "flow/game_data.h"
#include "presentation/hexagon_controller.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"

namespace tessellon {
namespace {

// The binary mode hands the bytes back unchanged, which the PNG test needs for its signature. A
// file that cannot be opened gives an empty string and no error, so StopWith can poll the error
// output from the start.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An existing file is replaced, so a test may write the same name again for its next case. The
// stream closes when the function returns, so the text is on its way to any reader opened
// afterwards, and the binary mode keeps "\r\n" as it stands.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Records the application events it receives, in order.
class EventProbe : public engine::Component {
public:
    // The tests compare this whole list, so a missing, repeated or misplaced event fails them just
    // as a wrong one does.
    std::vector<std::string> events;
    void OnAppFocus(bool focused) override { events.push_back(focused ? "focus on" : "focus off"); }
    void OnAppQuit() override { events.push_back("quit"); }
};

using Kind = ScriptCommand::Kind;

// Sets the kind alone and leaves the other fields at their defaults. The builders below start from
// it and fill in just what their command carries, so an expected command holds no stray value.
ScriptCommand Command(Kind kind) {
    ScriptCommand command;
    command.kind = kind;
    return command;
}
ScriptCommand TapAt(int i, int j) {
    ScriptCommand command = Command(Kind::Tap);
    command.i = i;
    command.j = j;
    return command;
}
ScriptCommand Named(Kind kind, const std::string& name) {
    ScriptCommand command = Command(kind);
    command.name = name;
    return command;
}
ScriptCommand WaitFor(double seconds) {
    ScriptCommand command = Command(Kind::Wait);
    command.seconds = seconds;
    return command;
}
ScriptCommand Switched(Kind kind, bool on) {
    ScriptCommand command = Command(kind);
    command.on = on;
    return command;
}
// The key code goes into i, the field a tap uses for its first coordinate. The name keeps the
// whole text, prefixes included: "Ctrl+Q" is stored with the code of q and the modifier apart, not
// as "Q".
ScriptCommand KeyOf(const std::string& name, int code, int modifiers = KMOD_NONE) {
    ScriptCommand command = Command(Kind::Key);
    command.modifiers = modifiers;
    command.name = name;
    command.i = code;
    return command;
}

TEST(ScriptParse, GoodLinesGiveTheirCommand) {
    struct Case {
        std::string line;
        ScriptCommand command;
    };
    // The rows pin down the edges of the grammar: a trailing "\r" is dropped, "#" starts a comment
    // even without a space before it ("quit#now" is quit), both ends of the wait range are
    // allowed, and runs of spaces inside a key name shrink to one, so "Left   Shift" becomes "Left
    // Shift". Blank and comment lines give a command too, of the kind Nothing.
    const Case cases[] = {
        {"tap 4 5", TapAt(4, 5)},
        {"  tap -1 12   # a comment", TapAt(-1, 12)},
        {"tap 1 2\r", TapAt(1, 2)},
        {"field Cross", Named(Kind::Field, "Cross")},
        {"click Mode_Hexagon", Named(Kind::Click, "Mode_Hexagon")},
        {"back", Command(Kind::Back)},
        {"settle", Command(Kind::Settle)},
        {"quit#now", Command(Kind::Quit)},
        {"wait 0", WaitFor(0)},
        {"\twait 0.25", WaitFor(0.25)},
        {"wait 1e1", WaitFor(10)},
        {"wait 3600", WaitFor(3600)},
        {"pause on", Switched(Kind::Pause, true)},
        {"pause off", Switched(Kind::Pause, false)},
        {"focus on", Switched(Kind::Focus, true)},
        {"key Left", KeyOf("Left", SDLK_LEFT)},
        {"key Return", KeyOf("Return", SDLK_RETURN)},
        {"key Space", KeyOf("Space", SDLK_SPACE)},
        {"key F11", KeyOf("F11", SDLK_F11)},
        {"key u", KeyOf("u", SDLK_u)},
        {"key Shift+Tab", KeyOf("Shift+Tab", SDLK_TAB, KMOD_LSHIFT)},
        {"key Keypad Enter", KeyOf("Keypad Enter", SDLK_KP_ENTER)},
        {"key  Left   Shift  # the key alone", KeyOf("Left Shift", SDLK_LSHIFT)},
        {"key Ctrl+Q", KeyOf("Ctrl+Q", SDLK_q, KMOD_LCTRL)},
        {"key Ctrl+Shift+Tab", KeyOf("Ctrl+Shift+Tab", SDLK_TAB, KMOD_LCTRL | KMOD_LSHIFT)},
        {"key Alt+Keypad Enter", KeyOf("Alt+Keypad Enter", SDLK_KP_ENTER, KMOD_LALT)},
        {"screenshot shot.png", Named(Kind::Screenshot, "shot.png")},
        {"dump out/state.json", Named(Kind::Dump, "out/state.json")},
        {"", Command(Kind::Nothing)},
        {" \t ", Command(Kind::Nothing)},
        {"# tap 4 4", Command(Kind::Nothing)},
        {"#", Command(Kind::Nothing)},
    };
    for (const Case& c : cases) {
        const auto parsed = ScriptDriver::Parse(c.line);
        // Parse returns either a command or an error text, and get_if gives null for the one it
        // does not hold. The message after the assertion is evaluated only when it fails, which is
        // when the error text is there to be read.
        const ScriptCommand* command = std::get_if<ScriptCommand>(&parsed);
        ASSERT_NE(command, nullptr) << "\"" << c.line << "\": " << std::get<std::string>(parsed);
        EXPECT_EQ(*command, c.command) << "\"" << c.line << "\"";
    }
}

TEST(ScriptParse, BadLinesGiveTheReason) {
    struct Case {
        std::string line;
        std::string error;
    };
    // Shared by the rows whose value is a number, but one out of bounds. Infinity, NaN and the
    // overflowing 1e400 belong here, while "1s" or "soon" is no number at all and gets the usage
    // text instead.
    const std::string range = "wait takes 0 to 3600 seconds";
    // The texts are compared word for word, so rewording a message in the driver means changing it
    // here. Command names are case-sensitive, and the comment is cut off before the word is
    // quoted. The two rows built with a length hold a trailing NUL byte: "tap 4 4" is 7
    // characters, and the 8 keeps the NUL that a plain literal would lose.
    const Case cases[] = {
        {"jump", "unknown command \"jump\""},
        {"Tap 4 4", "unknown command \"Tap\""},
        {"taps 4 4 # two", "unknown command \"taps\""},
        {"tap", "usage: tap I J"},
        {"tap 4", "usage: tap I J"},
        {"tap 4 4 4", "usage: tap I J"},
        {"tap a 4", "usage: tap I J"},
        {"tap 4.5 4", "usage: tap I J"},
        {"tap 0x10 4", "usage: tap I J"},
        {"tap 99999999999 4", "usage: tap I J"},
        {std::string("tap 4 4\0", 8), "usage: tap I J"},
        {"field", "usage: field SHAPE"},
        {"field Cross Square", "usage: field SHAPE"},
        {"click", "usage: click NAME"},
        {"back now", "usage: back"},
        {"settle 5", "usage: settle"},
        {"quit now", "usage: quit"},
        {"wait", "usage: wait SECONDS"},
        {"wait soon", "usage: wait SECONDS"},
        {"wait 1s", "usage: wait SECONDS"},
        {"wait 1 2", "usage: wait SECONDS"},
        {std::string("wait 1\0", 7), "usage: wait SECONDS"},
        {"wait -1", range},
        {"wait -0.001", range},
        {"wait 3600.5", range},
        {"wait 1e400", range},
        {"wait inf", range},
        {"wait -inf", range},
        {"wait infinity", range},
        {"wait nan", range},
        {"wait NAN", range},
        {"pause", "usage: pause on|off"},
        {"pause maybe", "usage: pause on|off"},
        {"pause 1", "usage: pause on|off"},
        {"focus on off", "usage: focus on|off"},
        {"key", "usage: key NAME"},
        {"key Left Right", "usage: key NAME"},
        {"key NoSuchKey", "usage: key NAME"},
        {"key Shift+", "usage: key NAME"},
        {"key Shift+Shift+Tab", "usage: key NAME"},
        {"key Ctrl+Ctrl+Q", "usage: key NAME"},
        {"key Ctrl+", "usage: key NAME"},
        {"key Keypad  Nowhere", "usage: key NAME"},
        {"screenshot", "usage: screenshot FILE"},
        {"dump a b", "usage: dump FILE"},
    };
    for (const Case& c : cases) {
        const auto parsed = ScriptDriver::Parse(c.line);
        const std::string* error = std::get_if<std::string>(&parsed);
        // An accepted line must stop the test here, because the next check reads through the
        // pointer.
        ASSERT_NE(error, nullptr) << "\"" << c.line << "\" was accepted";
        EXPECT_EQ(*error, c.error) << "\"" << c.line << "\"";
    }
}

// Runs the driver against a live game from the base fixture. The commands go through the same
// entry points a user has: one line with Execute, a file with RunFile, or a descriptor with
// RunInteractive.
class ScriptDriverTest : public testing::GameFixture {
protected:
    ScriptDriver& driver() { return *driver_; }
    std::string File(const std::string& name) const { return folder_.File(name); }
    // The interactive mode's answers to commands typed as this text.
    std::string Typed(const std::string& text) {
        // The interactive mode reads from a descriptor, so the text goes through a real file. Its
        // end serves as the end of the input, which is how the call returns when the text has no
        // quit.
        WriteFile(File("typed.txt"), text);
        const int fd = ::open(File("typed.txt").c_str(), O_RDONLY | O_CLOEXEC);
        std::ostringstream out;
        driver().RunInteractive(fd, out);
        ::close(fd);
        return out.str();
    }
};

TEST_F(ScriptDriverTest, BadFormsOfEveryCommandAreRefused) {
    const char* bad[] = {
        "jump",          "taps 4 4",      "tap",           "tap 4",          "tap 4 4 4",   "tap a 4",
        "tap 4 b",       "tap 4.5 4",    "tap 4 4x",      "click",          "click A B",   "back now",
        "wait",          "wait soon",    "wait -1",       "wait 1 2",       "wait 1s",     "settle now",
        "pause",         "pause maybe",  "pause on off",  "pause 1",        "focus",       "focus maybe",
        "screenshot",    "screenshot a b", "dump",        "dump a b",       "quit now",    "wait inf",
        "wait nan",      "wait 3601",    "key",           "key Nowhere",
    };
    // The board has to be at rest before the first dump. Otherwise an animation or batch still
    // under way could change the state and be mistaken for the work of a refused command.
    Settle();
    const nlohmann::json before = Dump();
    for (const char* line : bad) {
        // Execute returns the error text, or no value when the command succeeded, so having a
        // value is the expected result here.
        std::optional<std::string> error = driver().Execute(line);
        EXPECT_TRUE(error.has_value()) << "\"" << line << "\" was accepted";
        if (error) {
            EXPECT_FALSE(error->empty()) << line;
        }
    }
    EXPECT_FALSE(driver().quit());
    EXPECT_EQ(Dump(), before) << "a refused command changes nothing";
}

TEST_F(ScriptDriverTest, GoodFormsAreAccepted) {
    Settle();
    const GameController& board = *GameController::instance;
    const HexagonController* cell = nullptr;
    // Both loops test the pointer, so the search ends at the first cell found and i and j do not
    // run on past it. The tap below then uses the cell's own coordinates.
    for (int i = 0; i < board.Width() && !cell; ++i)
        for (int j = 0; j < board.Height() && !cell; ++j) cell = board.cells()(i, j);
    ASSERT_NE(cell, nullptr);
    const std::string tap = "tap " + std::to_string(cell->i) + " " + std::to_string(cell->j);
    // The lines run in this order on one game. Pause and focus are each switched back before the
    // next commands, so those do not run in a paused or unfocused game. The strings are spelled
    // out because the elements of the braced list must share one type.
    for (const std::string& line : {tap + "   # the first cell", std::string("  wait 0.1"), std::string("wait 0"),
                                    std::string("settle"), std::string("pause on"), std::string("pause off"),
                                    std::string("focus off"), std::string("focus on"), std::string("back"),
                                    std::string("click CellHolder"), std::string("key Left")}) {
        EXPECT_EQ(driver().Execute(line), std::nullopt) << line;
    }
}

TEST_F(ScriptDriverTest, CommentsAndBlankLinesDoNothing) {
    Settle();
    const nlohmann::json before = Dump();
    // The frame number is a stricter check than the dump: a command could run a frame on a settled
    // board and leave the same state behind.
    const int64_t frame = engine::GameTime::frameCount();
    for (const char* line : {"", "   ", "\t", "# tap 4 4", "   # quit", "#"}) {
        EXPECT_EQ(driver().Execute(line), std::nullopt) << "\"" << line << "\"";
    }
    EXPECT_EQ(engine::GameTime::frameCount(), frame) << "not even a frame runs";
    EXPECT_EQ(Dump(), before);
    EXPECT_FALSE(driver().quit());
}

TEST_F(ScriptDriverTest, TapWhereTheBoardHasNoSlotIsAnError) {
    Settle();
    const GameController& board = *GameController::instance;
    // The Hexagon field has no slot in the corners; outside the board there is nothing at all.
    for (auto [i, j] : std::vector<std::pair<int, int>>{{0, 0}, {8, 0}, {0, 8}, {-1, 4}, {4, -1}, {9, 4}, {4, 9}, {100, 100}}) {
        // Several of the pairs lie outside the board, negative ones among them, so the position is
        // checked before the grid is indexed. For those inside, the assertion makes sure that the
        // test's own premise holds: there is no slot there.
        if (board.backField().Inside(i, j)) {
            ASSERT_EQ(board.backField()(i, j), nullptr) << i << "," << j;
        }
        // Read again for each pair, so a frame run by one refused tap is reported against that
        // pair.
        const int64_t frame = engine::GameTime::frameCount();
        EXPECT_NE(driver().Execute("tap " + std::to_string(i) + " " + std::to_string(j)), std::nullopt) << i << "," << j;
        EXPECT_EQ(engine::GameTime::frameCount(), frame) << "no tap was sent for " << i << "," << j;
    }
    // An empty slot is a fine target.
    for (int i = 0; i < board.Width(); ++i)
        for (int j = 0; j < board.Height(); ++j)
            if (board.backField()(i, j) && !board.cells()(i, j)) {
                // One empty slot is enough, so the test returns after its first tap. The failure
                // below is reached only if the scan finds none, which keeps this half from passing
                // without having tapped anything.
                EXPECT_EQ(driver().Execute("tap " + std::to_string(i) + " " + std::to_string(j)), std::nullopt);
                return;
            }
    FAIL() << "no empty slot";
}

TEST_F(ScriptDriverTest, ScriptFileStopsAtTheFirstBadLineAndNamesIt) {
    struct Case {
        std::string script;
        int badLine;
    };
    const std::string before = File("before.json"), after = File("after.json");
    for (const Case& c : {Case{"# warm-up\nsettle\n\ndump " + before + "\nbogus\ndump " + after + "\n", 5},
                          Case{"dump " + before + "\npause maybe\ndump " + after + "\n", 2},
                          Case{"dump " + before + "\r\n  # note\r\ntap 0 0\r\ndump " + after + "\r\n", 3}}) {
        // The files of the case before would still be there, and an old one would satisfy or break
        // the existence checks below whatever this script did.
        std::filesystem::remove(before);
        std::filesystem::remove(after);
        const std::string path = File("script.txt");
        WriteFile(path, c.script);
        std::ostringstream errors;
        EXPECT_FALSE(driver().RunFile(path, errors)) << c.script;
        EXPECT_NE(errors.str().find("line " + std::to_string(c.badLine)), std::string::npos) << errors.str();
        EXPECT_TRUE(std::filesystem::exists(before)) << "the lines before ran";
        EXPECT_FALSE(std::filesystem::exists(after)) << "the lines after did not";
    }
    // A folder is a different failure from a missing file: on Linux it can be opened for reading,
    // and only the read fails. Both must give the same message.
    std::filesystem::create_directory(File("folder"));
    for (const std::string& unreadable : {File("missing.txt"), File("folder")}) {
        std::ostringstream errors;
        EXPECT_FALSE(driver().RunFile(unreadable, errors)) << unreadable;
        EXPECT_NE(errors.str().find("cannot read the script"), std::string::npos) << errors.str();
    }
}

TEST_F(ScriptDriverTest, GoodScriptFileRunsToItsEnd) {
    const std::string path = File("script.txt"), state = File("state.json");
    WriteFile(path, "settle\n# a comment\n\nwait 0.25\ndump " + state + "\n");
    std::ostringstream errors;
    EXPECT_TRUE(driver().RunFile(path, errors)) << errors.str();
    EXPECT_EQ(errors.str(), "");
    EXPECT_TRUE(std::filesystem::exists(state));
}

TEST_F(ScriptDriverTest, InteractiveModeAnswersEveryCommandAndGoesOnAfterAnError) {
    const std::string state = File("state.json");
    const std::string out = Typed("settle\nnope\ntap 1\npause maybe\ndump " + state + "\nwait 0.1\n");
    std::vector<std::string> answers;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) answers.push_back(line);
    // Each command gets exactly one line of answer. The test must stop on any other count, as the
    // checks below index the answers.
    ASSERT_EQ(answers.size(), 6u) << out;
    EXPECT_EQ(answers[0], "ok");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the answer begins with "error: ".
    for (int k : {1, 2, 3}) EXPECT_EQ(answers[k].rfind("error: ", 0), 0u) << answers[k];
    EXPECT_NE(answers[1].find("nope"), std::string::npos) << "the error names the unknown command";
    EXPECT_EQ(answers[4], "ok");
    EXPECT_EQ(answers[5], "ok");
    EXPECT_TRUE(std::filesystem::exists(state));
}

// A line is at most LineReader::longestLine bytes: a longer one (or an endless one) is refused by its
// number without being gathered whole; the interactive mode answers it and goes on.
TEST_F(ScriptDriverTest, ALineLongerThanTheLimitIsRefusedByItsNumber) {
    const size_t longest = engine::LineReader::longestLine;
    const std::string tooLong = std::string(longest + 1, 'x'), after = File("after.json");
    const std::string refused = "the line is longer than " + std::to_string(longest) + " bytes";
    WriteFile(File("script.txt"), "settle\n# " + std::string(longest - 2, 'x') + "\n" + tooLong + "\ndump " + after + "\n");
    for (const std::string& script : {File("script.txt"), std::string("/dev/zero")}) {
        SCOPED_TRACE(script);
        std::ostringstream errors;
        EXPECT_FALSE(driver().RunFile(script, errors));
        const std::string line = script == "/dev/zero" ? "line 1: " : "line 3: ";
        EXPECT_EQ(errors.str(), script + ": " + line + refused + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(after));
    EXPECT_EQ(Typed("settle\n" + tooLong + "\nsettle\n" + tooLong), "ok\nerror: line 2: " + refused + "\nok\nerror: line 4: " + refused + "\n");
}

TEST_F(ScriptDriverTest, DumpWritesTheWholeStateInBoardOrder) {
    Settle();
    const std::string path = File("state.json");
    ASSERT_EQ(driver().Execute("dump " + path), std::nullopt);
    const nlohmann::json state = nlohmann::json::parse(ReadFile(path));

    std::set<std::string> keys;
    for (auto it = state.begin(); it != state.end(); ++it) keys.insert(it.key());
    // The sets must be equal, so a key added to the dump has to be added here, and a key dropped
    // from it is noticed.
    EXPECT_EQ(keys, (std::set<std::string>{"state", "field", "score", "topScore", "coins", "maxCellValue", "seed", "drawn", "stats", "daily", "cellsOnField",
                                           "fieldCells", "width", "height", "slots", "cells", "queue", "isMoving",
                                           "isSpawning", "isCombining", "commands", "windows", "undoPrice",
                                           "hammerPrice", "undoLevel", "hammerLevel", "adsNum", "animationSpeed",
                                           "look", "lookShown", "selected", "hint", "cursor", "focus", "advert",
                                           "banners", "videoReady", "videoType", "toasts"}));

    const GameController& board = *GameController::instance;
    EXPECT_EQ(state["state"], "IN_GAME");
    EXPECT_EQ(state["field"], "Hexagon");
    EXPECT_EQ(state["score"], GameData::Score());
    EXPECT_EQ(state["topScore"], GameData::TopScore());
    EXPECT_EQ(state["coins"], GameData::coins());
    EXPECT_EQ(state["maxCellValue"], 2);
    EXPECT_EQ(state["cellsOnField"], 3);
    // The board is 9 by 7, that is 63 positions, of which 51 have a slot. The slot list below must
    // have this same length.
    EXPECT_EQ(state["fieldCells"], 51);
    EXPECT_EQ(state["width"], 9);
    EXPECT_EQ(state["height"], 7);
    EXPECT_EQ(state["isMoving"], false);
    EXPECT_EQ(state["isSpawning"], false);
    EXPECT_EQ(state["isCombining"], false);
    EXPECT_EQ(state["commands"], board.UndoDepth());
    EXPECT_EQ(state["windows"], nlohmann::json::array());
    EXPECT_EQ(state["undoPrice"], 50);
    EXPECT_EQ(state["hammerPrice"], 100);
    EXPECT_EQ(state["selected"], nullptr);
    EXPECT_EQ(state["cursor"], nullptr);
    EXPECT_EQ(state["focus"], nullptr);

    // The expected lists are rebuilt from the live board with i in the outer loop and j in the
    // inner one. JSON arrays compare element by element, so this checks the order as well as the
    // contents. A braced list of numbers becomes an array here, not an object.
    nlohmann::json slots = nlohmann::json::array(), cells = nlohmann::json::array(), queue = nlohmann::json::array();
    for (int i = 0; i < board.Width(); ++i)
        for (int j = 0; j < board.Height(); ++j) {
            if (board.backField()(i, j)) slots.push_back({i, j});
            if (board.cells()(i, j)) cells.push_back({i, j, board.cells()(i, j)->CellValue()});
        }
    for (const HexagonController* cell : board.nextCells()) queue.push_back(cell->CellValue());
    EXPECT_EQ(state["slots"], slots) << "every slot as [i, j], i then j ascending";
    EXPECT_EQ(state["slots"].size(), 51u);
    EXPECT_EQ(state["cells"], cells) << "every cell as [i, j, value], i then j ascending";
    EXPECT_EQ(state["cells"].size(), 3u);
    EXPECT_EQ(state["queue"], queue) << "the queue, front first";
    EXPECT_EQ(state["queue"].size(), 3u);

    // The failure is provoked on purpose, so the log is silenced around it and switched back on
    // right after. The dump is expected to report the missing folders as an error.
    engine::Log::SetQuiet(true);
    EXPECT_NE(driver().Execute("dump " + File("no/such/folder/state.json")), std::nullopt);
    engine::Log::SetQuiet(false);
}

TEST_F(ScriptDriverTest, DumpShowsABatchUnderWay) {
    // The first frame of a new game has begun its first batch.
    ASSERT_TRUE(GameController::instance->isSpawning());
    // There is no Settle before the dump: it would let the batch finish, and the flag would be
    // clear again.
    const std::string path = File("state.json");
    ASSERT_EQ(driver().Execute("dump " + path), std::nullopt);
    EXPECT_EQ(nlohmann::json::parse(ReadFile(path))["isSpawning"], true);
}

TEST_F(ScriptDriverTest, QuitClosesTheGameThroughTheClosePath) {
    EventProbe& probe = engine::Scene::CreateRoot("Probe").AddComponent<EventProbe>();
    RunFrames(1);
    const std::string path = File("script.txt"), after = File("after.json");
    // The last line is not a command. If the driver read on after quit, RunFile would return
    // false, so its success shows that the script ended there, as does the missing dump.
    WriteFile(path, "settle\nquit\ndump " + after + "\nbogus\n");
    std::ostringstream errors;
    EXPECT_TRUE(driver().RunFile(path, errors)) << errors.str();
    EXPECT_TRUE(driver().quit());
    EXPECT_TRUE(runtime_->quit());
    EXPECT_EQ(probe.events, (std::vector<std::string>{"focus off", "quit"})) << "focus is lost before the game quits";
    EXPECT_FALSE(std::filesystem::exists(after)) << "nothing runs after quit";
}

TEST_F(ScriptDriverTest, CtrlQClosesTheGameAndQAloneDoesNot) {
    EventProbe& probe = engine::Scene::CreateRoot("Probe").AddComponent<EventProbe>();
    RunFrames(1);
    EXPECT_EQ(driver().Execute("key Q"), std::nullopt);
    EXPECT_FALSE(driver().quit());
    EXPECT_EQ(driver().Execute("key Ctrl+Q"), std::nullopt);
    EXPECT_TRUE(driver().quit());
    EXPECT_EQ(probe.events, (std::vector<std::string>{"focus off", "quit"}));
}

TEST_F(ScriptDriverTest, InteractiveModeEndsWithQuit) {
    // Three commands are typed and one answer comes back: quit is acknowledged, and the two lines
    // after it are not answered.
    EXPECT_EQ(Typed("quit\nsettle\nsettle\n"), "ok\n");
    EXPECT_TRUE(driver().quit());
}

// The real game, run as the command line runs it.
class GameBinary : public ::testing::Test {
protected:
    void SetUp() override {
        // CTest runs the tests in the build folder, where the game binary is built too; a test
        // started by hand may run elsewhere, so the folder of the test program is tried as well.
        std::vector<std::filesystem::path> candidates = {std::filesystem::current_path() / "tessellon"};
        std::error_code error;
        // With an error code the call reports a failure instead of throwing, and the second
        // candidate is then simply left out.
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) candidates.push_back(self.parent_path() / "tessellon");
        for (const auto& candidate : candidates)
            if (std::filesystem::is_regular_file(candidate)) {
                // The first match wins, so a binary in the working folder is preferred to the one
                // beside the test program.
                binary_ = candidate;
                break;
            }
        if (binary_.empty())
            GTEST_SKIP() << "the game binary \"tessellon\" is neither in the working folder nor beside the test program";
    }

    // Quotes a word for the shell. Inside single quotes only the quote itself is special, so each
    // one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    static std::string Quoted(const std::string& s) {
        std::string q = "'";
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    }

    // Runs the game with these arguments; returns its exit status, or -1 if it did not exit.
    int Run(const std::string& arguments) {
        // The line is interpreted by a shell, so callers must quote the paths within their
        // arguments themselves, as Common does. Both outputs are redirected to files that are
        // overwritten on each run, so Errors and Output tell of the latest one.
        const std::string command = Quoted(binary_.string()) + " " + arguments + " >" + Quoted(folder_.File("out.txt")) +
                                    " 2>" + Quoted(folder_.File("err.txt"));
        const int status = std::system(command.c_str());
        // The exit status has a meaning only if the process ended by exiting, hence the test
        // before it is extracted.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Common(const std::string& dataDir, const std::string& script) const {
        return "--headless --data-dir " + Quoted(dataDir) + " --seed 1 --script " + Quoted(script);
    }
    std::string Errors() const { return ReadFile(folder_.File("err.txt")); }
    std::string Output() const { return ReadFile(folder_.File("out.txt")); }

    // Starts the game with these arguments and its standard input read from input; once it has
    // started its game, sends it the signal. Returns its exit status, or -1 if it did not exit
    // by itself within a minute (then it is killed).
    int StopWith(int signal, const std::vector<std::string>& arguments, const std::string& input) {
        std::vector<std::string> words = {binary_.string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        // The pointers lead into the strings held by words, so that vector must not change from
        // here until the spawn. The null at the end is how the new process finds the end of its
        // arguments.
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        // These steps run in the child before the game starts. Truncating the output files matters
        // to the wait below: text left by an earlier case would look as if this game had already
        // started.
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, input.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, folder_.File("out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, folder_.File("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        // posix_spawn returns an error number, not -1, and without a child there is nothing to
        // signal or wait for.
        if (spawned != 0) return -1;
        // Looks every 10 ms, 100 times for each second. With WNOHANG the call returns 0 while the
        // child still runs, and its pid once it has ended. That also reaps the child, so it must
        // not be waited for again after a true result.
        const auto exited = [&](int seconds, int& status) {
            for (int k = 0; k < seconds * 100; ++k, ::usleep(10000))
                if (::waitpid(pid, &status, WNOHANG) == pid) return true;
            return false;
        };
        int status = 0;
        // Waits for a text the game writes while starting, for at most 6000 looks of 10 ms, or a
        // minute. After that the signal is sent in either case.
        for (int k = 0; k < 6000 && Errors().find("rewarded videos") == std::string::npos; ++k) ::usleep(10000);
        ::usleep(300000);  // well into its run
        ::kill(pid, signal);
        if (!exited(60, status)) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // The child was killed and reaped by the blocking wait just before, so no process
            // outlives the test.
            return -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path binary_;
    testing::TempFolder folder_;
};

TEST_F(GameBinary, ABadScriptLineFailsTheRunAndNamesTheLine) {
    const std::string data = folder_.File("data"), script = folder_.File("script.txt");
    const std::string state = folder_.File("state.json");
    WriteFile(script, "settle\n# fine so far\nfrobnicate 3\ndump " + state + "\n");
    EXPECT_NE(Run(Common(data, script)), 0);
    EXPECT_NE(Errors().find("line 3"), std::string::npos) << Errors();
    EXPECT_FALSE(std::filesystem::exists(state)) << "the run stopped at the bad line";
}

TEST_F(GameBinary, AGoodScriptRunsAndTheScreenshotIsAPng) {
    const std::string data = folder_.File("data"), script = folder_.File("script.txt");
    const std::string state = folder_.File("state.json"), shot = folder_.File("shot.png");
    WriteFile(script, "settle\ndump " + state + "\n");
    ASSERT_EQ(Run(Common(data, script) + " --screenshot " + Quoted(shot)), 0) << Errors();
    EXPECT_TRUE(nlohmann::json::parse(ReadFile(state)).is_object()) << "the script ran to its end";

    const std::string png = ReadFile(shot);
    // 24 bytes reach just past the size in the header: 8 of signature, 4 of chunk length, 4 of
    // chunk type, then 4 each for width and height.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // PNG stores its numbers with the highest byte first. Each char is made unsigned before it is
    // widened, or a byte of 0x80 and above could turn negative and spoil the upper bits. For the
    // width, the bytes 00 00 02 D0 give 2 * 256 + 208 = 720.
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
               (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    EXPECT_EQ(be32(16), 720u);
    EXPECT_EQ(be32(20), 1280u);
}

// SIGTERM and SIGINT end every kind of run soon, the way closing the window does (the game is saved),
// with the status of a run ended by that signal; a wait for script input ends too.
TEST_F(GameBinary, AStopSignalQuitsEveryKindOfRunCleanly) {
    const std::string waiting = folder_.File("waiting.txt"), typing = folder_.File("typing");
    WriteFile(waiting, "settle\nwait 3600\n");
    ASSERT_EQ(::mkfifo(typing.c_str(), 0644), 0);
    // Opening the pipe for both reading and writing does not block on Linux. It also keeps a
    // writer present, so the game's own open for reading returns at once and its reads wait for
    // input instead of meeting an end of file.
    const int nobodyTypes = ::open(typing.c_str(), O_RDWR | O_CLOEXEC);  // open, and silent
    struct Case {
        std::vector<std::string> arguments;
        std::string input;
        int signal;
    };
    // The counts are far too large to be reached in the time allowed, so it takes the signal to
    // end these runs. The two scripts named "-" read the standard input, one of them silent and
    // the other an endless line.
    const std::vector<Case> cases = {
        {{"--headless", "--frames", "100000000"}, "/dev/null", SIGTERM},
        {{"--headless", "--script", waiting}, "/dev/null", SIGINT},
        {{"--headless", "--script", "-"}, typing, SIGTERM},
        {{"--headless", "--script", "-"}, "/dev/zero", SIGTERM},
        {{"--autoplay", "1000000"}, "/dev/null", SIGTERM},
        {{"--restless", "100000000"}, "/dev/null", SIGINT},
    };
    for (const Case& c : cases) {
        // The address gives the index of the case in the vector, which works because the loop
        // takes each case by reference. Every case gets a data folder of its own, so the log read
        // below holds the messages of this run alone.
        const std::string data = folder_.File("data" + std::to_string(&c - cases.data()));
        std::vector<std::string> arguments = {"--data-dir", data, "--seed", "3"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(arguments.back() + " " + c.input);
        const std::string name = c.signal == SIGINT ? "SIGINT" : "SIGTERM";
        // The shell's convention for a run ended by a signal: 128 + 15 = 143 for SIGTERM and 128 +
        // 2 = 130 for SIGINT. A game that had to be killed gives -1 and fails here.
        EXPECT_EQ(StopWith(c.signal, arguments, c.input), 128 + c.signal) << Errors();
        const std::string log = ReadFile(data + "/tessellon.log");
        EXPECT_NE(log.find("[info] " + name + " received: quitting"), std::string::npos) << log;
        if (c.arguments[0] == "--autoplay") {
            EXPECT_NE(log.find("[info] Progress saved to"), std::string::npos) << "saved as a quit does: " << log;
        }
        if (c.arguments[0] == "--restless") {
            EXPECT_NE(Output().find("stopped by SIGINT"), std::string::npos) << Output();
            EXPECT_EQ(Output().find("FAILED"), std::string::npos) << Output();
        }
    }
    ::close(nobodyTypes);
}

TEST_F(GameBinary, TheSameSeedPlaysTheSameGame) {
    const std::string script = folder_.File("script.txt");
    const std::string first = folder_.File("first.json"), second = folder_.File("second.json");
    // The script is written twice because the path of the dump is part of it. The seed is the same
    // for both runs, and separate data folders keep the second from picking up what the first one
    // saved.
    WriteFile(script, "settle\ndump " + first + "\n");
    ASSERT_EQ(Run(Common(folder_.File("data1"), script)), 0) << Errors();
    WriteFile(script, "settle\ndump " + second + "\n");
    ASSERT_EQ(Run(Common(folder_.File("data2"), script)), 0) << Errors();
    EXPECT_EQ(nlohmann::json::parse(ReadFile(first)), nlohmann::json::parse(ReadFile(second)));
}

// A share under way when the game closes (quit, Ctrl+Q, in the frame of the click or the next):
// the game exits cleanly.
TEST_F(GameBinary, ClosingTheGameDuringAShareExitsCleanly) {
    const std::string script = folder_.File("script.txt");
    int run = 0;
    for (const char* close : {"quit", "key Ctrl+Q", "wait 0.02\nquit", "wait 0.02\nkey Ctrl+Q"}) {
        SCOPED_TRACE(close);
        const std::string data = folder_.File("data" + std::to_string(run++));
        // The folder and its settings must exist before the game starts, so the test creates them
        // itself.
        std::filesystem::create_directory(data);
        WriteFile(data + "/settings.json", "{\"tutorialProgress\":1}");
        // The closing lines follow straight after the click, so what varies is how soon the game
        // is closed: at once, or after a wait of 0.02 seconds. Each is tried with the quit command
        // and with the key.
        WriteFile(script, std::string("field Hexagon\nsettle\ntap 1 1\ntap 1 4\nsettle\nclick Pause\nwait 1\n"
                                      "click SetScreen\n") + close + "\n");
        EXPECT_EQ(Run(Common(data, script)), 0) << Errors();
    }
}

}  // namespace
}  // namespace tessellon
