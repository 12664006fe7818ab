// The game binary refuses flags and scripts that make no sense: one line on stderr, a non-zero exit,
// no hang, and nothing written into the player's own data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_folder.h"

namespace tessellon {
namespace {

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(home());
        std::filesystem::create_directory(folder_.File("folder"));
        std::ofstream(folder_.File("endless.txt")) << "settle\nwait inf\n";
        std::ofstream(folder_.File("long.txt")) << "wait 3601\n";
    }

    // Runs the game with these arguments (placeholders: $T is the test's folder) under a home folder
    // of its own; returns the exit status, or -1 if it did not exit within a minute.
    int Run(std::string arguments, const std::string& environment = "") {
        for (size_t at; (at = arguments.find("$T")) != std::string::npos;) arguments.replace(at, 2, folder_.path());
        const std::string command = "env -u XDG_DATA_HOME HOME=" + Quoted(home()) + " " + environment + " timeout 60 " +
                                    Quoted(TESSELLON_BINARY) + " " + arguments + " </dev/null >" +
                                    Quoted(folder_.File("out.txt")) + " 2>" + Quoted(folder_.File("err.txt"));
        const int status = std::system(command.c_str());
        return WIFEXITED(status) && WEXITSTATUS(status) != 124 ? WEXITSTATUS(status) : -1;
    }
    std::string Errors() const { return ReadFile(folder_.File("err.txt")); }
    std::string Output() const { return ReadFile(folder_.File("out.txt")); }
    std::string home() const { return folder_.File("home"); }

    testing::TempFolder folder_;
};

TEST_F(CommandLine, NonsenseIsRefusedWithOneLineAndTouchesNoProfile) {
    // Status 2 is a refused command line: stderr holds that one line alone. Status 1 is a refused
    // script line, reported on one line after the game's own log lines.
    struct Case {
        const char* arguments;
        int status;
        const char* error;  // a part of the line
    };
    const Case cases[] = {
        {"--data-dir ''", 2, "--data-dir needs a value"},
        {"--headless --data-dir '' --frames 1", 2, "--data-dir needs a value"},
        {"--headless --data-dir", 2, "--data-dir needs a value"},
        {"--headless --script ''", 2, "--script needs a value"},
        {"--headless --script $T/folder", 2, "is a folder"},
        {"--headless --script $T/missing.txt", 2, "cannot read the script"},
        {"--headless --field Cross", 2, "--field goes with --autoplay"},
        {"--autoplay 0", 2, "--autoplay needs a number of games from 1 to"},
        {"--autoplay 99999999999", 2, "--autoplay needs a number of games from 1 to"},
        {"--autoplay -2", 2, "--autoplay needs a whole number"},
        {"--autoplay 1 --field Nowhere", 2, "unknown field Nowhere; the fields are Hexagon, "},
        {"--autoplay 1 --script $T/long.txt", 2, "--autoplay and --restless play by themselves"},
        {"--autoplay 1 --intro", 2, "they take no --intro"},
        {"--restless 5 --intro", 2, "they take no --intro"},
        {"--headless --fast", 2, "--fast goes with --autoplay"},
        {"--headless --policy coach", 2, "--policy goes with --autoplay"},
        {"--autoplay 1 --policy clever", 2, "unknown policy clever; the policies are random, greedy, coach"},
        {"--autoplay 1 --budget 5", 2, "--budget goes with --policy coach"},
        {"--autoplay 1 --policy coach --budget 0", 2, "--budget must be between 1 and 10000"},
        {"--restless 0", 2, "--restless needs a number of actions from 1 to"},
        {"--headless --size 1280", 2, "--size needs WIDTHxHEIGHT"},
        {"--headless --size 359x640", 2, "at least 360x640"},
        {"--headless --size 640x360", 2, "at least 360x640"},
        {"--headless --size 9000x1024", 2, "at most 8192 a side"},
        {"--headless --size", 2, "--size needs WIDTHxHEIGHT"},
        {"--restless 5 --autoplay 2", 2, "two different runs"},
        {"--restless 5 --field Nowhere", 2, "unknown field Nowhere"},
        {"--fps 0", 2, "--fps must be between 1 and 1000"},
        {"--headless --ads --no-ads", 2, "--ads and --no-ads say opposite things"},
        {"--frames soon", 2, "--frames needs a whole number"},
        {"--windowed", 2, "unknown option --windowed"},
        {"--renderer fast", 2, "unknown renderer fast; the renderers are auto, software, gpu"},
        {"--headless --renderer", 2, "--renderer needs a value"},
        {"--headless --data-dir $T/data --script $T/endless.txt", 1, "line 2: wait takes 0 to 3600 seconds"},
        {"--headless --data-dir $T/data --script $T/long.txt", 1, "line 1: wait takes 0 to 3600 seconds"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.arguments), c.status) << c.arguments << "\n" << Errors();
        const std::string errors = Errors();
        EXPECT_NE(errors.find(c.error), std::string::npos) << c.arguments << "\n" << errors;
        if (c.status == 2) {
            EXPECT_EQ(errors.rfind("tessellon: ", 0), 0u) << c.arguments << "\n" << errors;
            EXPECT_EQ(errors.find('\n'), errors.size() - 1) << c.arguments << ": one line\n" << errors;
        }
        EXPECT_EQ(Output(), "") << c.arguments;
        EXPECT_TRUE(std::filesystem::is_empty(home())) << c.arguments << " wrote into the home folder";
    }
}

// A replay to watch that cannot be played is refused before a window opens: exit 1, its line on
// the standard output, nothing written for the player.
TEST_F(CommandLine, AReplayToWatchThatCannotBePlayedIsRefusedBeforeAnyWindow) {
    std::ofstream(folder_.File("not-a-replay.txt")) << "tessellon replay 1\nfield Hexagon\nseed 0\n";
    const struct {
        const char* arguments;
        const char* said;
    } cases[] = {
        {"--replay $T/missing.txt", "cannot read it"},
        {"--replay $T/not-a-replay.txt", "refused at line 3: expected \"seed N\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.arguments), 1) << c.arguments << "\n" << Errors();
        EXPECT_NE(Output().find(c.said), std::string::npos) << c.arguments << "\n" << Output();
        EXPECT_TRUE(std::filesystem::is_empty(home())) << c.arguments << " wrote into the home folder";
    }
}

// A replay is watched in a data folder made for the run, with a copy of the player's settings, and
// removed after it: the player's own folder is left as it was.
TEST_F(CommandLine, AWatchedReplayLeavesThePlayersFolderAsItWas) {
    ASSERT_EQ(Run("--autoplay 2 --data-dir $T/played"), 0) << Errors();
    const std::string replay = folder_.File("played/replays/Hexagon.txt");
    ASSERT_TRUE(std::filesystem::exists(replay));
    std::filesystem::create_directory(folder_.File("player"));
    std::filesystem::create_directory(folder_.File("tmp"));
    const std::string settings = "{\n \"coins\": 77,\n \"tutorialProgress\": 1\n}\n";
    std::ofstream(folder_.File("player/settings.json")) << settings;
    EXPECT_EQ(Run("--data-dir $T/player --replay " + Quoted(replay) + " --frames 30", "TMPDIR=" + Quoted(folder_.File("tmp"))), 0)
        << Errors();
    EXPECT_NE(Errors().find("watching a replay of"), std::string::npos) << Errors();
    EXPECT_EQ(ReadFile(folder_.File("player/settings.json")), settings);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.File("player")), {}), 1) << "only its settings";
    for (const auto& left : std::filesystem::directory_iterator(folder_.File("tmp")))  // the sound system keeps its own
        EXPECT_NE(left.path().filename().string().rfind("tessellon-replay-", 0), 0u) << "not removed: " << left.path();
}

TEST_F(CommandLine, VersionAndHelpPrintAndStartNothing) {
    struct Case {
        const char* arguments;
        const char* output;  // the start of standard output
    };
    const Case cases[] = {
        {"--version", "tessellon " TESSELLON_VERSION "\n"},
        {"-h", "usage: tessellon [options]\n"},
        {"--help", "usage: tessellon [options]\n"},
        {"--headless --version", "tessellon "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.arguments), 0) << c.arguments << "\n" << Errors();
        EXPECT_EQ(Output().rfind(c.output, 0), 0u) << c.arguments << "\n" << Output();
        EXPECT_EQ(Errors(), "") << c.arguments;
        EXPECT_TRUE(std::filesystem::is_empty(home())) << c.arguments << " wrote into the home folder";
    }
}

TEST_F(CommandLine, HeadlessRunsBeginInTheGameUnlessTheStartScreenIsAskedFor) {
    // The game's manager loads the saved games as the game scene starts. The start screen fades
    // into the game after 2 s and 32 frames.
    struct Case {
        const char* arguments;
        bool inGame;
    };
    const Case cases[] = {
        {"--headless --frames 1", true},
        {"--headless --intro --frames 100", false},
        {"--headless --intro --frames 200", true},
    };
    int run = 0;
    for (const Case& c : cases) {
        const std::string data = folder_.File("data" + std::to_string(run++));
        EXPECT_EQ(Run(std::string(c.arguments) + " --data-dir " + Quoted(data)), 0) << c.arguments << "\n" << Errors();
        const bool started = ReadFile(data + "/tessellon.log").find("loading saved games from") != std::string::npos;
        EXPECT_EQ(started, c.inGame) << c.arguments;
    }
}

}  // namespace
}  // namespace tessellon
