// A game draws from a generator of its own: the same game played twice, once straight through and
// once with an undo (and the move made again) and a resume from its saved record in the middle, ends
// on the same board, queue, score and generator.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "board/game_controller.h"
#include "engine/file_system.h"
#include "engine/scene.h"
#include "flow/command_handler.h"
#include "flow/game_data.h"
#include "engine/random.h"
#include "flow/game_manager.h"
#include "flow/mode_controller.h"
#include "scene/replay_check.h"
#include "scene/replay_player.h"
#include "scene/state_dump.h"
#include "solver/legal_moves.h"
#include "support/headless_game.h"

namespace tessellon {
namespace {

void Do(testing::HeadlessGame& game, const std::string& command) {
    ASSERT_EQ(game.driver().Execute(command), std::nullopt) << command;
}

void Make(testing::HeadlessGame& game, BoardMove move) {
    Do(game, "tap " + std::to_string(move.from.i) + " " + std::to_string(move.from.j));
    Do(game, "tap " + std::to_string(move.to.i) + " " + std::to_string(move.to.j));
    ASSERT_TRUE(game.driver().Settle());
}

nlohmann::json Played(bool interrupted) {
    testing::HeadlessGame game(false);
    EXPECT_TRUE(game.ok());
    GameData::coins(1'000'000);
    bool undone = false;
    for (int k = 0; k < 60 && !GameController::instance->Board().Full(); ++k) {
        const std::vector<BoardMove> legal = LegalMoves::Of(GameController::instance->Board());
        const BoardMove move = legal[(k * 7) % legal.size()];
        const int32_t score = GameData::Score();
        Make(game, move);
        // Undo a move that brought a batch (its score would stay), then make it again: the batch
        // it brings is the one it brought before.
        if (interrupted && !undone && k >= 10 && GameData::Score() == score) {
            Do(game, "click ShowUndoBonus");
            Do(game, "click UndoTurn");
            EXPECT_TRUE(game.driver().Settle());
            Make(game, move);
            undone = true;
        }
        if (interrupted && k == 20) {
            Do(game, "click Pause");
            Do(game, "click Home");
            EXPECT_TRUE(game.driver().Settle());
            Do(game, "click Mode_Hexagon");
            EXPECT_TRUE(game.driver().Settle());
        }
    }
    EXPECT_TRUE(!interrupted || undone) << "an undo was made";
    const nlohmann::json dump = StateDump::Make();
    return {{"cells", dump["cells"]}, {"queue", dump["queue"]}, {"score", dump["score"]},
            {"seed", dump["seed"]},   {"drawn", dump["drawn"]}};
}

TEST(SeededGame, PlayedTwiceOnceWithAnUndoAndAResumeEndsTheSame) {
    const nlohmann::json straight = Played(false);
    const nlohmann::json interrupted = Played(true);
    EXPECT_EQ(interrupted, straight);
    EXPECT_GT(straight["drawn"].get<int>(), 60) << "the game drew its batches from its generator";
}

// A record written before games had seeds resumes and draws from a fresh one; a record with its seed
// resumes where its generator stopped.
TEST(SeededGame, ASavedRecordKeepsItsGeneratorAndAnOldOneGetsAFreshSeed) {
    testing::HeadlessGame game(false);
    ASSERT_TRUE(game.ok());
    const SplitMixDraws draws = GameController::instance->Draws();
    ASSERT_GT(draws.Seed(), 0u);
    Do(game, "click Pause");
    Do(game, "click Home");
    ASSERT_TRUE(game.driver().Settle());
    SaveProgress& record = *GameData::gameProperties["Hexagon"];
    EXPECT_EQ(record.seed, static_cast<int32_t>(draws.Seed()));
    EXPECT_EQ(record.drawn, static_cast<int32_t>(draws.Drawn()));
    Do(game, "click Mode_Hexagon");
    ASSERT_TRUE(game.driver().Settle());
    EXPECT_EQ(GameController::instance->Draws(), draws);

    Do(game, "click Pause");
    Do(game, "click Home");
    ASSERT_TRUE(game.driver().Settle());
    record.seed = record.drawn = 0;
    Do(game, "click Mode_Hexagon");
    ASSERT_TRUE(game.driver().Settle());
    EXPECT_GT(GameController::instance->Draws().Seed(), 0u);
    EXPECT_EQ(GameController::instance->Draws().Drawn(), 0u);
    EXPECT_EQ(StateDump::Make()["cells"].size(), record.cells.size()) << "the board itself resumed";
}

// A game with an undo, a hammer strike, a resume and a continuation, played to its second full
// board: the field's best game is kept as a replay, which reaches the game's score on the model.
// Returns the replay's text.
std::string PlayedToItsSecondEnd() {
    testing::HeadlessGame game(false);
    EXPECT_TRUE(game.ok());
    GameData::coins(1'000'000);
    const std::string path = engine::FileSystem::DataFolder() + "/replays/Hexagon.txt";
    int ends = 0;
    for (int k = 0; ends < 2 && k < 2000 && !::testing::Test::HasFatalFailure(); ++k) {
        if (GameManager::instance->stateMachine.CurrentState() == State::GAME_OVER) {
            ++ends;
            EXPECT_TRUE(engine::FileSystem::Exists(path)) << "kept at game over " << ends;
            std::ostringstream said;
            EXPECT_EQ(ReplayCheck::Run(path, said), 0) << said.str();
            EXPECT_NE(said.str().find("reaches score " + std::to_string(GameData::Score())), std::string::npos)
                << said.str();
            if (ends == 1) {
                Do(game, "click ContunueForCoins");
                EXPECT_TRUE(game.driver().Settle());
            }
            continue;
        }
        if (GameController::instance->Board().Full()) {
            Do(game, "wait 0.5");  // the game-over screen is due
            continue;
        }
        const std::vector<BoardMove> legal = LegalMoves::Of(GameController::instance->Board());
        Make(game, legal[(k * 5) % legal.size()]);
        if (k == 3 || k == 8) {
            Do(game, k == 3 ? "click ShowUndoBonus" : "click ShowHammerBonus");
            Do(game, k == 3 ? "click UndoTurn" : "click Clear");
            Do(game, "wait 1");
            EXPECT_TRUE(game.driver().Settle());
        }
        if (k == 12) {
            Do(game, "click Pause");
            Do(game, "click Home");
            EXPECT_TRUE(game.driver().Settle());
            Do(game, "click Mode_Hexagon");
            EXPECT_TRUE(game.driver().Settle());
        }
    }
    EXPECT_EQ(ends, 2);
    const std::vector<PlayedAction>& played = GameController::instance->Played();
    for (PlayedAction::Kind kind : {PlayedAction::Kind::Undo, PlayedAction::Kind::Hammer, PlayedAction::Kind::Continue})
        EXPECT_NE(std::find_if(played.begin(), played.end(), [&](const PlayedAction& a) { return a.kind == kind; }),
                  played.end());
    return engine::FileSystem::Read(path).text;
}

TEST(SeededGame, TheBestGameIsKeptAsAReplayThatReachesItsScore) { EXPECT_FALSE(PlayedToItsSecondEnd().empty()); }

// Watching a replay in the scene: a fresh player's game dealt from its seed, each action made
// through the game's own calls once the board is at rest.
class WatchedReplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() { recorded_ = PlayedToItsSecondEnd(); }

    static Replay Parsed(const std::string& text) {
        std::variant<Replay, Replay::Fault> parsed = Replay::Parse(text);
        EXPECT_TRUE(std::holds_alternative<Replay>(parsed));
        return std::get<Replay>(parsed);
    }
    // The recorded replay with its line `number` (from 1) put in place of `line`.
    static std::string Edited(int number, const std::string& line) {
        std::istringstream in(recorded_);
        std::string out;
        int k = 0;
        for (std::string each; std::getline(in, each);) out += (++k == number ? line : each) + "\n";
        return out;
    }
    static int LineOf(const std::string& start) {
        std::istringstream in(recorded_);
        int k = 0;
        for (std::string each; std::getline(in, each);)
            if (++k && each.rfind(start, 0) == 0) return k;
        return 0;
    }
    static ReplayPlayer& Watch(const std::string& text) {
        ReplayPlayer& player = engine::Scene::CreateRoot("Replay").AddComponent<ReplayPlayer>();
        EXPECT_TRUE(player.Watch(Parsed(text)));
        return player;
    }
    static void RunUntilEnded(testing::HeadlessGame& game, const ReplayPlayer& player) {
        for (int k = 0; k < 2000 && !player.Ended(); ++k) game.driver().Execute("wait 0.5");
        ASSERT_TRUE(player.Ended()) << "after " << player.ActionsMade() << " actions";
    }

    static inline std::string recorded_;
};

TEST_F(WatchedReplay, ReachesItsScoreAndBoardWithUndoHammerAndContinuation) {
    testing::HeadlessGame game(false, "");
    ASSERT_TRUE(game.ok());
    const Replay replay = Parsed(recorded_);
    const ReplayPlayer& player = Watch(recorded_);
    RunUntilEnded(game, player);
    EXPECT_TRUE(player.Reached()) << player.Verdict();
    EXPECT_EQ(player.Verdict(), "The replay reaches its score: " + std::to_string(replay.score));
    EXPECT_EQ(player.ActionsMade(), replay.actions.size());
    EXPECT_EQ(GameController::instance->Board().Score(), replay.score);
    EXPECT_EQ(GameManager::instance->stateMachine.CurrentState(), State::GAME_OVER);
}

// Space pauses between actions; N then makes exactly one; the board takes no taps while watched.
TEST_F(WatchedReplay, PausesStepsAndTakesNoTaps) {
    testing::HeadlessGame game(false, "");
    ASSERT_TRUE(game.ok());
    ReplayPlayer& player = Watch(recorded_);
    Do(game, "key Space");
    ASSERT_TRUE(game.driver().Settle());
    EXPECT_TRUE(player.Paused());
    const size_t made = player.ActionsMade();
    const BoardState before = GameController::instance->Board();
    Do(game, "wait 5");
    EXPECT_EQ(player.ActionsMade(), made);
    const Coords cell = LegalMoves::Of(before).front().from;
    Do(game, "tap " + std::to_string(cell.i) + " " + std::to_string(cell.j));
    EXPECT_FALSE(GameController::instance->Selected()) << "a watched board takes no taps";
    Do(game, "key N");
    Do(game, "wait 3");
    ASSERT_TRUE(game.driver().Settle());
    EXPECT_EQ(player.ActionsMade(), made + 1);
    EXPECT_NE(GameController::instance->Board(), before);
    Do(game, "key Space");
    RunUntilEnded(game, player);
    EXPECT_TRUE(player.Reached()) << player.Verdict();
}

// The game's pause button; a tap while a batch lands is not taken (the game's buttons wait for it),
// so it is tapped again until the game is paused.
void PauseTheGame(testing::HeadlessGame& game) {
    for (int k = 0; k < 100 && GameManager::instance->stateMachine.CurrentState() != State::PAUSED; ++k) {
        Do(game, "click Pause");
        Do(game, "wait 0.05");
    }
    ASSERT_EQ(GameManager::instance->stateMachine.CurrentState(), State::PAUSED);
}

// The viewer pauses the game mid-move and goes on: the replay waits and still reaches its end.
TEST_F(WatchedReplay, WaitsThroughTheGamesPause) {
    testing::HeadlessGame game(false, "");
    ASSERT_TRUE(game.ok());
    const ReplayPlayer& player = Watch(recorded_);
    for (const char* moment : {"wait 0.2", "wait 0.5", "wait 1.3"}) {
        Do(game, moment);
        PauseTheGame(game);
        const size_t made = player.ActionsMade();
        Do(game, "wait 2");
        // A move paused before it travelled is made again after the pause.
        EXPECT_LE(player.ActionsMade(), made) << "no action is made while the game is paused";
        Do(game, "click ExitPauseMenu");
    }
    RunUntilEnded(game, player);
    EXPECT_TRUE(player.Reached()) << player.Verdict();
}

// Going home leaves the replay; the field opened next is the player's own game again.
TEST_F(WatchedReplay, IsLeftAtHome) {
    testing::HeadlessGame game(false, "");
    ASSERT_TRUE(game.ok());
    const ReplayPlayer& player = Watch(recorded_);
    Do(game, "wait 3");
    PauseTheGame(game);
    Do(game, "click Home");
    ASSERT_TRUE(game.driver().Settle());
    const size_t made = player.ActionsMade();
    EXPECT_GT(made, 0u);
    EXPECT_FALSE(player.Ended());
    Do(game, "click Mode_Hexagon");
    Do(game, "wait 5");
    EXPECT_EQ(player.ActionsMade(), made);
    EXPECT_FALSE(GameManager::instance->Watching());
    EXPECT_TRUE(CommandHandler::HammerOffered(GameController::instance, GameManager::instance));
}

// A restart mid-replay deals the replay's game again from its start, which the replay's later
// actions no longer follow: the watching ends where the game parts from it.
TEST_F(WatchedReplay, ARestartMidReplayPartsFromIt) {
    testing::HeadlessGame game(false, "");
    ASSERT_TRUE(game.ok());
    const ReplayPlayer& player = Watch(recorded_);
    Do(game, "wait 8");
    PauseTheGame(game);
    Do(game, "click ShowResetRequest");
    Do(game, "click Reset");
    RunUntilEnded(game, player);
    EXPECT_FALSE(player.Reached());
    EXPECT_NE(player.Verdict().find("The replay parts from the game at line "), std::string::npos) << player.Verdict();
    EXPECT_TRUE(game.driver().Settle());
}

// An edited replay parts where the game no longer follows it: an action the game refuses, or an end
// that is not the game's.
TEST_F(WatchedReplay, AnEditedReplayPartsAtItsLine) {
    const int firstMove = LineOf("move "), scoreLine = LineOf("score ");
    ASSERT_GT(firstMove, 0);
    const struct {
        int line;
        std::string text;
    } edits[] = {{firstMove + 1, "continue"}, {scoreLine, "score 999999"}};
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.text);
        testing::HeadlessGame game(false, "");
        ASSERT_TRUE(game.ok());
        const ReplayPlayer& player = Watch(Edited(edit.line, edit.text));
        RunUntilEnded(game, player);
        EXPECT_FALSE(player.Reached());
        EXPECT_EQ(player.Verdict(), "The replay parts from the game at line " + std::to_string(edit.line));
    }
}

// Two players (data folders, generators) on the same day get the same field and the same deal; the
// challenge is saved under its day, apart from the field's own game.
TEST(SeededGame, TwoPlayersOnTheSameDayGetTheSameDailyDeal) {
    auto deal = [](uint64_t engineSeed) {
        testing::HeadlessGame game(false, "");
        EXPECT_TRUE(game.ok());
        engine::Random::Seed(engineSeed);
        ModeController::dailyDay = CalendarDay::Parse("2026-12-26");
        ModeController::OpenDaily();
        ModeController::dailyDay.reset();
        EXPECT_TRUE(game.driver().Settle());
        const nlohmann::json dump = StateDump::Make();
        EXPECT_EQ(dump["daily"]["day"], "2026-12-26");
        EXPECT_EQ(dump["daily"]["streak"], 1);
        EXPECT_EQ(dump["field"], "Daily-2026-12-26");
        Do(game, "click Pause");
        Do(game, "click Home");
        EXPECT_TRUE(game.driver().Settle());
        EXPECT_EQ(GameData::gameProperties.count("Daily-2026-12-26"), 1u);
        EXPECT_EQ(GameData::gameProperties.count(ToString(GameManager::instance->currentField.shape)), 0u);
        return nlohmann::json{{"shape", ToString(GameManager::instance->currentField.shape)},
                              {"cells", dump["cells"]}, {"queue", dump["queue"]}, {"seed", dump["seed"]}};
    };
    const nlohmann::json first = deal(1), second = deal(987654321);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first["seed"], DailyChallenge::Seed(*CalendarDay::Parse("2026-12-26")));
}

}  // namespace
}  // namespace tessellon
