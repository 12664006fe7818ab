// The game loop through the game manager: the first run, saving and resuming, game over and the
// second chance, and the saves on pause, focus loss, going home and quitting.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_invariants.h"
#include "board/game_controller.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/translations.h"
#include "flow/game_config.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "flow/mode_controller.h"
#include "rules/daily_challenge.h"
#include "presentation/hexagon_controller.h"
#include "scene/main_scene.h"
#include "support/game_fixture.h"
#include "support/headless_game.h"

namespace tessellon {
namespace {

State CurrentState() { return GameManager::instance->stateMachine.CurrentState(); }
GameController& Board() { return *GameController::instance; }

// Reads the file anew on each call, so it shows what is on disk at that moment. A missing file
// gives a null value and broken JSON a discarded one, so neither throws here and the comparison in
// the test fails instead.
nlohmann::json SavedFile() {
    auto text = engine::FileSystem::ReadText(GameConfig::path());
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

// Fills all empty slots but `leave` of them with values 3 to 7, which a spawned 1 or 2 never joins.
void FillBoard(int leave) { testing::FillBoard(Board(), leave); }

// Starts as a new player and, with an empty start field, stays in the main menu, so each test
// chooses when the first game begins.
class FirstRunTest : public testing::GameFixture {
protected:
    bool FirstRun() const override { return true; }
    std::string StartField() const override { return ""; }
};

TEST_F(FirstRunTest, TeachesTheMoveThenPlaysOn) {
    EXPECT_EQ(GameData::coins(), 50);
    EXPECT_EQ(CurrentState(), State::MAIN_MENU);
    Click("Mode_Hexagon");
    EXPECT_EQ(CurrentState(), State::TUTORIAL);
    Settle();
    const nlohmann::json before = Dump();
    ASSERT_NE(Board().cells()(1, 1), nullptr);
    EXPECT_TRUE(engine::Scene::Find("TutorialCell")->activeSelf());

    // Only the marked move reacts: another cell and another slot do nothing.
    for (auto [i, j] : {std::pair{2, 4}, std::pair{0, 4}}) {
        // Selects the marked cell first, so that the second tap is a real attempt to go somewhere
        // other than the marked slot.
        Tap(1, 1);
        Tap(i, j);
        Settle();
    }
    EXPECT_EQ(Dump()["cells"], before["cells"]);
    // Unchanged cells alone could hide a move that was made and taken back; an empty undo history
    // rules out a recorded one.
    EXPECT_EQ(Board().UndoDepth(), 0u);

    // The marked move goes from (1,1) to (1,4). Making it ends the tutorial, hides its marker,
    // scores points and lets the same board go on as a normal game.
    Tap(1, 1);
    Tap(1, 4);
    Settle();
    EXPECT_EQ(CurrentState(), State::IN_GAME);
    EXPECT_EQ(GameData::tutorialProgress(), 1);
    EXPECT_FALSE(engine::Scene::Find("TutorialCell")->activeSelf());
    EXPECT_GT(GameData::Score(), 0);
    EXPECT_EQ(BoardInvariants::Check(Board()), "");
}

TEST_F(FirstRunTest, SaveFileIsNotReadBeforeTheFirstGame) {
    // A save file from somewhere else stays unread until the first game has been played.
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(GameConfig::path(), R"({"Hexagon":{"score":999,"topScore":999,"undo":0,"hummer":0,"cells":[{"i":4,"j":3,"v":2}],"next":[1]}})"));
    // The file was put there after start-up, so opening the mode is the moment at which it could
    // wrongly be picked up. LostSettingsTest covers a file that is already there at start-up.
    Click("Mode_Hexagon");
    EXPECT_NE(GameData::Score(), 999);
}

TEST_F(FirstRunTest, NoSaveFileIsWrittenBeforeTheFirstGame) {
    // Focus loss, pause and quitting are the points at which a running game gets saved; before the
    // first game none of them may create the file.
    runtime_->SendFocus(false);
    runtime_->SendPause(true);
    GameManager::instance->OnAppQuit();
    EXPECT_FALSE(engine::FileSystem::Exists(GameConfig::path()));
}

// Settings that lost the first game's count (a damaged settings file) beside saved games: the
// games are kept and played on, and the first game is not forced on the player again.
class LostSettingsTest : public FirstRunTest {
protected:
    // Runs before start-up, so the saved game is already there when the records are loaded, while
    // FirstRun, inherited as true, still makes the settings look new.
    void BeforeStart() override {
        ASSERT_TRUE(engine::FileSystem::WriteAtomic(
            GameConfig::path(),
            R"({"Hexagon":{"score":999,"topScore":999,"undo":0,"hummer":0,"cells":[{"i":4,"j":3,"v":2}],"next":[1,1,1]}})"));
    }
};

TEST_F(LostSettingsTest, SavedGamesAreKeptAndThePlayerIsNoNewcomer) {
    Click("Mode_Hexagon");
    Settle();
    EXPECT_EQ(CurrentState(), State::IN_GAME);
    EXPECT_EQ(GameData::Score(), 999);
    // Focus loss triggers a save, which shows that the kept game is also written back and not
    // replaced by an empty one.
    runtime_->SendFocus(false);
    EXPECT_EQ(SavedFile()["Hexagon"]["score"], 999);
}

constexpr const char* kSavedHexagon =
    R"({"Hexagon":{"score":999,"topScore":999,"undo":0,"hummer":0,"cells":[{"i":4,"j":3,"v":2}],"next":[1,1,1]}})";

// Whatever stands where the first game's copy goes (a folder, a fifo nobody writes, a link to an
// endless device), start-up reads the saved games and quitting keeps them.
class InTheWayOfTheTutorialCopy : public testing::GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void BeforeStart() override {
        ASSERT_TRUE(engine::FileSystem::WriteAtomic(GameConfig::path(), kSavedHexagon));
        const std::string copy = GameConfig::tutorial(), kind = GetParam();
        // The folder has something in it, so it can't be cleared away with a plain remove, which
        // deletes only empty folders.
        if (kind == "folder") std::filesystem::create_directories(copy + "/inside");
        if (kind == "fifo") {
            // Opening a fifo for reading normally blocks until some process opens it for writing,
            // so a plain read of this path would hang start-up.
            ASSERT_EQ(::mkfifo(copy.c_str(), 0644), 0);
        }
        // Reading this device never reaches an end, so a loop that reads until end of file would
        // go on filling memory.
        if (kind == "zeros") std::filesystem::create_symlink("/dev/zero", copy);
        engine::Log::SetQuiet(true);
    }
};

TEST_P(InTheWayOfTheTutorialCopy, TheSavedGamesAreReadAndKept) {
    Settle();
    EXPECT_EQ(CurrentState(), State::IN_GAME);
    EXPECT_EQ(GameData::Score(), 999);
    // Quitting writes the records, so the score of 999 must survive both the read at start-up and
    // this write.
    GameManager::instance->OnAppQuit();
    EXPECT_EQ(SavedFile()["Hexagon"]["score"], 999);
}

// A first game with a folder where its copy goes still teaches its move and plays on.
class FirstRunWithoutATutorialCopy : public FirstRunTest {
protected:
    void BeforeStart() override {
        std::filesystem::create_directories(GameConfig::tutorial() + "/inside");
        engine::Log::SetQuiet(true);
    }
};

// The tutorial has to run from what is in memory here, since the folder stands where its copy
// would be written.
TEST_F(FirstRunWithoutATutorialCopy, TheFirstGameStillTeachesItsMove) {
    Click("Mode_Hexagon");
    Settle();
    ASSERT_EQ(CurrentState(), State::TUTORIAL);
    Tap(1, 1);
    Tap(1, 4);
    Settle();
    EXPECT_EQ(CurrentState(), State::IN_GAME);
    EXPECT_EQ(GameData::tutorialProgress(), 1);
}

// These strings must match the kinds compared in BeforeStart; one it doesn't know would put
// nothing in the way and the test would prove nothing.
INSTANTIATE_TEST_SUITE_P(Things, InTheWayOfTheTutorialCopy, ::testing::Values("folder", "fifo", "zeros"));

// Start-up removes the temporary files of the game's own interrupted writes, and no other.
class LeftOverTemporaries : public testing::GameFixture {
protected:
    void BeforeStart() override {
        // Two names are the game's own paths with ".tmp" added. The other two merely end the same
        // way, so a clean-up that went by the extension would delete them as well.
        for (const std::string& path : {GameConfig::path() + ".tmp", GameConfig::tutorial() + ".tmp",
                                        folder_.File("notes.tmp"), folder_.File("jsonData.tmp")})
            ASSERT_TRUE(engine::FileSystem::WriteAtomic(path, "left over"));
    }
};

TEST_F(LeftOverTemporaries, OnlyTheGamesOwnAreRemoved) {
    EXPECT_FALSE(std::filesystem::exists(GameConfig::path() + ".tmp"));
    EXPECT_FALSE(std::filesystem::exists(GameConfig::tutorial() + ".tmp"));
    EXPECT_EQ(engine::FileSystem::ReadText(folder_.File("notes.tmp")), "left over");
    EXPECT_EQ(engine::FileSystem::ReadText(folder_.File("jsonData.tmp")), "left over");
}

// Starts with a game on the Hexagon field and lets it settle, so that each test begins with an
// idle board of three cells in the IN_GAME state.
class GameFlow : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Settle();
    }
};

TEST_F(GameFlow, PauseFocusLossAndHomeSaveTheBoardQuitOnlyWrites) {
    // Each save point gets its own score, 123, 124 and 125, so a file left by the step before
    // can't pass for a new save.
    GameData::Score(123);
    runtime_->SendPause(true);
    EXPECT_EQ(SavedFile()["Hexagon"]["score"], 123);
    runtime_->SendPause(false);

    GameData::Score(124);
    runtime_->SendFocus(false);
    EXPECT_EQ(SavedFile()["Hexagon"]["score"], 124);
    runtime_->SendFocus(true);

    Click("Pause");
    EXPECT_EQ(CurrentState(), State::PAUSED);
    // Changed while the pause menu is open, so the value can reach the file only if going home
    // copies the current game again.
    GameData::Score(125);
    Click("Home");
    EXPECT_EQ(CurrentState(), State::MAIN_MENU);
    EXPECT_EQ(SavedFile()["Hexagon"]["score"], 125);
    EXPECT_EQ(SavedFile()["Hexagon"]["cells"].size(), 3u);
}

TEST_F(GameFlow, QuittingWritesTheRecordsWithoutCopyingTheBoard) {
    runtime_->SendPause(true);  // the record now holds score 0
    runtime_->SendPause(false);
    GameData::Score(55);
    // OnAppQuit writes the records as they were last copied from the board, so the file still says
    // 0 and not 55. Closing the window takes another path, which does copy the board, as the next
    // test shows.
    GameManager::instance->OnAppQuit();
    EXPECT_EQ(SavedFile()["Hexagon"]["score"], 0);
}

TEST_F(GameFlow, ClosingTheWindowSavesTheGameOnTheBoard) {
    const nlohmann::json cells = Dump()["cells"];
    GameData::Score(77);
    runtime_->RequestClose();
    EXPECT_TRUE(runtime_->quit());
    nlohmann::json saved = SavedFile()["Hexagon"];
    EXPECT_EQ(saved["score"], 77);
    ASSERT_EQ(saved["cells"].size(), cells.size());
    // The file keeps a cell as an object with "v", the dump as an array [i, j, v], so index 2 is
    // the value. Both list the cells in the same order.
    for (size_t k = 0; k < cells.size(); ++k) EXPECT_EQ(saved["cells"][k]["v"], cells[k][2]);
}

TEST_F(GameFlow, LeavingAndComingBackResumesTheSameGame) {
    GameData::Score(40);
    GameData::UndoBonusLevel(2);
    const nlohmann::json before = Dump();
    Click("Pause");
    Click("Home");
    // The board is empty in the menu, so the equal cells further down can only have come back from
    // the record.
    EXPECT_EQ(Dump()["cellsOnField"], 0);
    Click("Mode_Hexagon");
    Settle();
    const nlohmann::json after = Dump();
    EXPECT_EQ(after["cells"], before["cells"]);
    EXPECT_EQ(after["queue"], before["queue"]);
    EXPECT_EQ(after["score"], 40);
    EXPECT_EQ(GameData::UndoBonusLevel(), 2);
    EXPECT_EQ(after["state"], "IN_GAME");
}

TEST_F(GameFlow, AFullBoardEndsTheGameAndTheSecondChanceFreesSeven) {
    FillBoard(1);
    // The last empty slot gets filled by a batch: game over, then the lose trigger 1.6 s later.
    Board().SpawnCells();
    // The limit of 5 leaves time for the batch and for the delay before the lose trigger.
    ASSERT_TRUE(RunUntil([] { return CurrentState() == State::GAME_OVER; }, 5));
    EXPECT_TRUE(engine::Scene::Find("GameOverScreen")->activeSelf());
    const int full = Dump()["cellsOnField"];
    EXPECT_EQ(full, Dump()["fieldCells"]);
    // Seven cells go, the game runs on with a new queue of three, and the continue counter goes to
    // 1. The command count of 0 means that no move from before the loss is left to take back.
    GameManager::instance->SecondChance();
    Settle();
    EXPECT_EQ(CurrentState(), State::IN_GAME);
    EXPECT_EQ(Dump()["cellsOnField"], full - 7);
    EXPECT_EQ(Dump()["commands"], 0);
    EXPECT_EQ(Dump()["queue"].size(), 3u);
    EXPECT_EQ(GameData::continueCounter(), 1);
    EXPECT_EQ(BoardInvariants::Check(Board()), "");
}

TEST_F(GameFlow, PausingJustBeforeTheGameOverScreenShowsItOnResuming) {
    FillBoard(1);
    Board().SpawnCells();
    // Stops between the full board and the game-over screen, while the delayed "Lose" call is
    // still waiting.
    ASSERT_TRUE(RunUntil([] { return Board().IsCallPending("Lose"); }, 5));
    Click("Pause");
    // Longer than the 1.6 s delay, so a call that ignored the pause would have ended the game by
    // now.
    RunFor(2);
    EXPECT_EQ(CurrentState(), State::PAUSED) << "the game-over screen waits for the pause menu to close";
    Click("ExitPauseMenu");
    EXPECT_EQ(CurrentState(), State::GAME_OVER);
    EXPECT_TRUE(engine::Scene::Find("GameOverScreen")->activeSelf());
}

TEST_F(GameFlow, LeavingBeforeTheGameOverScreenNeverEndsTheNextGame) {
    FillBoard(1);
    Board().SpawnCells();
    ASSERT_TRUE(RunUntil([] { return Board().IsCallPending("Lose"); }, 5));
    Click("Pause");
    Click("Home");
    // Opens another field within the delay. A "Lose" call left over from the Hexagon game would
    // strike this new one during the following 2 s.
    Click("Mode_Cross");
    RunFor(2);
    EXPECT_EQ(CurrentState(), State::IN_GAME);
}

TEST_F(GameFlow, ReloadingTheSceneListsEveryFieldOnce) {
    // The list of fields is static and outlives the scene. If loading only added to it, the second
    // load would leave 22 entries in place of 11.
    engine::Scene::Load(MainScene::name);
    RunFrames(2);
    EXPECT_EQ(ModeController::currentModefields.size(), 11u);
}

TEST_F(GameFlow, ARecordSavedFullEndsAtOnce) {
    // No slot is left, so the record is saved full. On return no batch can be placed, and the game
    // must end without any move by the player.
    FillBoard(0);
    Click("Pause");
    Click("Home");
    Click("Mode_Hexagon");
    ASSERT_TRUE(RunUntil([] { return CurrentState() == State::GAME_OVER; }, 3));
}

TEST_F(GameFlow, RestartAfterGameOverStartsAFreshBoardKeepingTheBest) {
    // Also raises the best to 300, which is what has to outlast the restart.
    GameData::Score(300);
    FillBoard(1);
    Board().SpawnCells();
    ASSERT_TRUE(RunUntil([] { return CurrentState() == State::GAME_OVER; }, 5));
    Click("Restart");
    Settle();
    EXPECT_EQ(CurrentState(), State::IN_GAME);
    EXPECT_EQ(Dump()["score"], 0);
    // A lower bound, because points gained between setting the score and the game over may lift
    // the best above 300.
    EXPECT_GE(Dump()["topScore"], 300);
    EXPECT_EQ(Dump()["cellsOnField"], 3);
}

TEST_F(GameFlow, BackKeyFollowsTheScreens) {
    // Back opens the pause menu in a game and closes it again. In the main menu it opens the quit
    // request, and a second press withdraws that request, so the game is not quit.
    Back();
    EXPECT_EQ(CurrentState(), State::PAUSED);
    Back();
    EXPECT_EQ(CurrentState(), State::IN_GAME);
    Click("Pause");
    Click("Home");
    Back();
    EXPECT_TRUE(engine::Scene::Find("QuitRequest")->activeSelf());
    Back();
    Settle();
    EXPECT_FALSE(engine::Scene::Find("QuitRequest")->activeSelf());
    EXPECT_FALSE(runtime_->quit());
}

TEST_F(GameFlow, DamagedRecordsNeverBreakTheBoard) {
    engine::Log::SetQuiet(true);
    auto record = std::make_shared<SaveProgress>();
    // Holds indices far outside the field, a slot filled twice, a value of 42 that is out of
    // range, and two good cells. The queue likewise has a 99 between two good values.
    record->cells = {{-1, 0, 2}, {99, 2, 2}, {0, 0, 2}, {4, 3, 2}, {4, 3, 3}, {5, 3, 42}, {6, 3, 1}};
    record->nextCells = {1, 99, 2};
    record->score = 5;
    Click("Pause");
    Click("Home");
    // Put in only after going home, because leaving the game saves the board into the record and
    // would overwrite the damaged one.
    GameData::gameProperties["Hexagon"] = record;
    Click("Mode_Hexagon");
    Settle();
    engine::Log::SetQuiet(false);
    // Kept: (4,3) = 2 (the first of two on that slot) and (6,3) = 1; the queue 1, 2.
    EXPECT_EQ(Dump()["cells"], nlohmann::json::parse("[[4,3,2],[6,3,1]]"));
    EXPECT_EQ(Dump()["queue"], nlohmann::json::parse("[1,2]"));
    EXPECT_EQ(BoardInvariants::Check(Board()), "");
}

}  // namespace
}  // namespace tessellon

namespace tessellon {
namespace {

// Leaving a game and coming back gives the same game on every field.
class RoundTrip : public testing::GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    std::string StartField() const override { return GetParam(); }
};

TEST_P(RoundTrip, SaveLeaveAndResumeGiveTheSameGame) {
    Settle();
    // Make it a game with history: two moves, a score, a best and bonus levels.
    for (int move = 0; move < 2; ++move) {
        // Plays the first move that can be made: the first listed cell goes to the first slot that
        // is empty and that FindShortcut can reach. If there is none, the round passes without a
        // move.
        const nlohmann::json d = Dump();
        const auto& cell = d["cells"][0];
        for (auto& slot : d["slots"]) {
            const int i = slot[0], j = slot[1];
            if (Board().cells()(i, j) || Board().FindShortcut(cell[0], cell[1], i, j).empty()) continue;
            Tap(cell[0], cell[1]);
            Tap(i, j);
            break;
        }
        // Lets the move and the batch that may follow it finish, so the next dump lists cells at
        // rest.
        Settle();
    }
    // Score and best are set 100 apart, so that mixing them up on the way would show. A score of
    // 10, for example, becomes 43 with a best of 143.
    GameData::Score(GameData::Score() + 33);
    GameData::TopScore(GameData::Score() + 100);
    GameData::UndoBonusLevel(1);
    GameData::HummerBonusLevel(2);
    const nlohmann::json before = Dump();
    Click("Pause");
    Click("Home");
    ASSERT_EQ(Dump()["cellsOnField"], 0);
    // The parameter serves as start field, as the end of the button's name and as the key in the
    // save file, so the three must agree for each field.
    Click(std::string("Mode_") + GetParam());
    Settle();
    const nlohmann::json after = Dump();
    for (const char* member : {"cells", "queue", "score", "topScore", "field", "fieldCells"})
        EXPECT_EQ(after[member], before[member]) << member;
    EXPECT_EQ(GameData::UndoBonusLevel(), 1);
    EXPECT_EQ(GameData::HummerBonusLevel(), 2);
    EXPECT_EQ(BoardInvariants::Check(Board()), "");
    // The file holds the same record.
    const nlohmann::json saved = SavedFile()[GetParam()];
    EXPECT_EQ(saved["cells"].size(), before["cells"].size());
    EXPECT_EQ(saved["score"], before["score"]);
}

// Eleven names, as many as the scene lists in ReloadingTheSceneListsEveryFieldOnce. A field added
// there needs its name here to be covered.
INSTANTIATE_TEST_SUITE_P(Fields, RoundTrip,
                         ::testing::Values("Hexagon", "Rectangle", "Square", "Triangle", "Cross", "CustomField_1",
                                           "CustomField_2", "CustomField_3", "CustomField_4", "CustomField_5",
                                           "CustomField_6"));

TEST_F(GameFlow, ASaveDuringABatchKeepsTheWaitingCellsInFrontOfTheQueue) {
    const nlohmann::json queue = Dump()["queue"];
    Board().SpawnCells();
    RunFrames(2);  // the first of three cells is placed, two wait
    ASSERT_TRUE(Board().isSpawning());
    ASSERT_EQ(Board().cellsToSpawn().size(), 2u);
    // Saves in the middle of the batch. With a queue of a, b, c the cell a is already on the
    // board, so "next" must hold b, c. Losing them would resume the game with fewer cells than
    // were announced.
    runtime_->SendPause(true);
    const nlohmann::json next = SavedFile()["Hexagon"]["next"];
    ASSERT_EQ(next.size(), 2u) << "the next queue is drawn only when the batch ends";
    EXPECT_EQ(next[0], queue[1]);
    EXPECT_EQ(next[1], queue[2]);
}

TEST_F(GameFlow, TheShopOverTheMainMenuLeavesTheRecordAlone) {
    Click("Pause");
    Click("Home");
    const nlohmann::json saved = SavedFile()["Hexagon"];
    GameManager::instance->Shop();
    EXPECT_EQ(CurrentState(), State::SHOP);
    // Losing focus saves a running game, but here the board behind the shop is empty, and copying
    // it would wipe the saved cells.
    runtime_->SendFocus(false);
    EXPECT_EQ(SavedFile()["Hexagon"], saved);
}

// A fresh run that resumes a board of low values still spawns the two lowest values at least.
class FreshRunResume : public testing::GameFixture {
protected:
    void BeforeStart() override {
        engine::FileSystem::WriteAtomic(
            GameConfig::path(),
            R"({"Hexagon":{"score":4,"topScore":9,"undo":0,"hummer":0,"cells":[{"i":4,"j":3,"v":1},{"i":6,"j":3,"v":1}],"next":[1,1,1]}})");
    }
};

TEST_F(FreshRunResume, SpawnRangeHoldsTheTwoLowestValues) {
    Settle();
    EXPECT_EQ(Dump()["cells"], nlohmann::json::parse("[[4,3,1],[6,3,1]]"));
    // The board holds only 1s, so a range taken from its highest value alone would be 1 and no 2
    // could ever be drawn.
    EXPECT_GE(Board().Board().SpawnRange(), 2);
    std::set<int> drawn;
    // Draws are pooled over eight queues because a single one may hold only 1s. Comparing the
    // whole set also rules out a 3.
    for (int batch = 0; batch < 8; ++batch) {
        Board().GenerateNextQueue();
        for (const HexagonController* cell : Board().nextCells()) drawn.insert(cell->CellValue());
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2}));
}

// The daily challenge on days in a row: its toast counts them in the plural form of the language.
class DailyToast : public testing::GameFixture, public ::testing::WithParamInterface<std::string_view> {
protected:
    std::string StartField() const override { return ""; }
};

TEST_P(DailyToast, CountsTheDaysInARowInTheLanguagesPluralForms) {
    ASSERT_TRUE(engine::Translations::Use(GetParam()));
    std::vector<std::string> shown;
    for (int day = 1; day <= 5; ++day) {
        // Sets the day the challenge takes as today. Each round moves on by one, so the row grows
        // from 1 to 5; the "0" in front holds for one-digit days only.
        ModeController::dailyDay = CalendarDay::Parse("2026-12-0" + std::to_string(day));
        ModeController::OpenDaily();
        // The override is static, so it is cleared at once and doesn't reach later code or tests.
        ModeController::dailyDay.reset();
        Settle();
        shown.push_back(Dump()["toasts"].back());
        // Goes back to the main menu so that the next day's challenge is opened from the same
        // state as the first.
        Click("Pause");
        Click("Home");
        Settle();
    }
    // Five days are enough to reach each form these languages use for small whole numbers: Russian
    // changes at 2 and again at 5, while English and Polish change the noun only after 1.
    const std::map<std::string_view, std::vector<std::string>> expected{
        {"en", {"Daily challenge: 1 day in a row", "Daily challenge: 2 days in a row", "Daily challenge: 3 days in a row",
                "Daily challenge: 4 days in a row", "Daily challenge: 5 days in a row"}},
        {"ru", {"Испытание дня: 1 день подряд", "Испытание дня: 2 дня подряд", "Испытание дня: 3 дня подряд",
                "Испытание дня: 4 дня подряд", "Испытание дня: 5 дней подряд"}},
        {"pl", {"Wyzwanie dnia: 1 dzień z rzędu", "Wyzwanie dnia: 2 dni z rzędu", "Wyzwanie dnia: 3 dni z rzędu",
                "Wyzwanie dnia: 4 dni z rzędu", "Wyzwanie dnia: 5 dni z rzędu"}}};
    EXPECT_EQ(shown, expected.at(GetParam()));
}

// The language code becomes the last part of the test name, where GoogleTest takes only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, DailyToast, ::testing::Values("en", "ru", "pl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tessellon
