// The screen controller on the whole game, headless: the back key in every state with every window,
// the shop coming back to what it was opened over, the continuation for coins, and the small
// indications (coin texts, combo banner).
#include <gtest/gtest.h>

#include "engine/log.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "board/game_controller.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "flow/global.h"
#include "presentation/hexagon_controller.h"
#include "support/game_fixture.h"
#include "support/headless_game.h"
#include "ui/ui_controller.h"

namespace tessellon {
namespace {

using nlohmann::json;

// Goes through GameManager::instance on each call and keeps no pointer, so the answer is that of
// the moment it is asked, also inside the RunUntil conditions.
State CurrentState() { return GameManager::instance->stateMachine.CurrentState(); }
// Asks for activeInHierarchy, so an object switched on under a hidden parent counts as not shown.
// The result of Find is used unchecked: the name has to exist in the scene, hidden or not.
bool Shown(const char* name) { return engine::Scene::Find(name)->activeInHierarchy(); }
std::string TextOf(const char* name) { return engine::Scene::Find(name)->GetComponent<engine::Text>()->text(); }

// Base of the suites below. Click and EndTheGame are public because the back-key cases are free
// functions and lambdas that drive the fixture from outside, through a Screens reference.
class Screens : public testing::GameFixture {
public:
    using GameFixture::Click;
    // Needs a game in progress. The board is filled first, then the end is requested, and the
    // state is awaited for up to 3 seconds since it does not have to change at once. A failed
    // ASSERT leaves this helper alone: the calling test goes on and fails on its own checks.
    void EndTheGame() {
        testing::FillBoard(*GameController::instance, 0);
        GameManager::instance->GameOver();
        ASSERT_TRUE(RunUntil([] { return CurrentState() == State::GAME_OVER; }, 3));
        Settle();
    }

protected:
    // Lets the opening animations finish, so that each test starts from screens at rest.
    void SetUp() override {
        GameFixture::SetUp();
        Settle();
    }
    // For one press at a time. A test that needs a second press during an animation calls Back
    // itself.
    void BackAndSettle() {
        Back();
        Settle();
    }
};

// One row of the back-key table: how to open the window, then the state and the list of open
// windows expected after one press. The list is compared as JSON, where json{"pauseMenu"} is an
// array of one name and json::array() means that no window is open.
struct BackCase {
    const char* name;
    std::function<void(Screens&)> reach;  // from a game in progress
    State state;                         // after the back key
    json windows;
};
// GoogleTest finds this by argument lookup and prints the case's name in failure messages; without
// it the struct would appear as raw bytes.
void PrintTo(const BackCase& c, std::ostream* out) { *out << c.name; }

class BackKey : public Screens, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, FollowsTheOpenWindowThenTheState) {
    const BackCase& c = GetParam();
    // The case may chain clicks without waiting between them; the Settle after it brings the last
    // window to rest before the key is pressed.
    c.reach(*this);
    Settle();
    BackAndSettle();
    EXPECT_EQ(CurrentState(), c.state);
    EXPECT_EQ(Dump()["windows"], c.windows);
}

// From a game in progress to the main menu, by way of the pause menu. It does not settle, so the
// cases can chain a further click straight after it.
void Home(Screens& t) {
    t.Click("Pause");
    t.Click("Home");
}

// The table shows how far one press goes. Settings opened from the pause menu close straight into
// the game, while help and the tutorial menu, opened from those settings, go back one level and
// leave the game paused. The last argument makes each case's name part of the test's name, so
// names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryWindow, BackKey,
    ::testing::Values(
        BackCase{"MainMenuAsksToQuit", Home, State::MAIN_MENU, json{"quitRequest"}},
        BackCase{"QuitRequestCloses", [](Screens& t) { Home(t), t.Click("ShowQuitDialog"); }, State::MAIN_MENU, json::array()},
        BackCase{"SettingsOnTheMainMenuClose", [](Screens& t) { Home(t), t.Click("ShowSettings"); }, State::MAIN_MENU,
                 json::array()},
        BackCase{"ShopOnTheMainMenuCloses", [](Screens& t) { Home(t), t.Click("ShowShop"); }, State::MAIN_MENU,
                 json::array()},
        BackCase{"GamePauses", [](Screens&) {}, State::PAUSED, json{"pauseMenu"}},
        BackCase{"PauseMenuResumes", [](Screens& t) { t.Click("Pause"); }, State::IN_GAME, json::array()},
        BackCase{"SettingsFromThePauseMenuResume", [](Screens& t) { t.Click("Pause"), t.Click("ShowSettings"); },
                 State::IN_GAME, json::array()},
        BackCase{"HelpGoesBackToTheSettings",
                 [](Screens& t) { t.Click("Pause"), t.Click("ShowSettings"), t.Click("ShowHelp"); }, State::PAUSED,
                 json{"settingsMenu"}},
        BackCase{"TutorialMenuGoesBackToTheSettings",
                 [](Screens& t) { t.Click("Pause"), t.Click("ShowSettings"), t.Click("ShowTutorialMenu"); },
                 State::PAUSED, json{"settingsMenu"}},
        BackCase{"HammerPopUpClosesOnly", [](Screens& t) { t.Click("ShowHammerBonus"); }, State::IN_GAME, json::array()},
        BackCase{"ShopOverTheGameGoesBackToIt", [](Screens& t) { t.Click("ShowShop"); }, State::IN_GAME, json::array()},
        BackCase{"GameOverStays", [](Screens& t) { t.EndTheGame(); }, State::GAME_OVER, json{"gameOverScreen"}},
        BackCase{"ShopOverTheGameOverGoesBackToIt", [](Screens& t) { t.EndTheGame(), t.Click("ShowShop"); },
                 State::GAME_OVER, json{"gameOverScreen"}}),
    [](const auto& info) { return info.param.name; });

// The pause menu's Restart asks first: declined (its button or the back key), the pause menu comes
// back over the same game; confirmed, the field starts again.
TEST_F(Screens, ThePauseMenusRestartAsksFirst) {
    // A move is made first, so that the cells differ from those of a field just started; the
    // comparison after the confirmed reset depends on that.
    Tap(1, 1);
    Tap(1, 4);
    Settle();
    const json cells = Dump()["cells"];
    // Both ways of declining run over the same game. Each pass ends by leaving the pause menu, so
    // the next one, and the confirmed reset after the loop, can click Pause again.
    for (const char* decline : {"click Hide", "back"}) {
        Click("Pause");
        Click("ShowResetRequest");
        Settle();
        EXPECT_EQ(Dump()["windows"], json{"resetRequest"});
        // Execute returns an error text, or nullopt when the command went through.
        ASSERT_EQ(driver_->Execute(decline), std::nullopt);
        Settle();
        EXPECT_EQ(Dump()["windows"], json{"pauseMenu"}) << decline;
        EXPECT_EQ(CurrentState(), State::PAUSED);
        EXPECT_EQ(Dump()["cells"], cells) << "the game is kept";
        Click("ExitPauseMenu");
        Settle();
    }
    Click("Pause");
    Click("ShowResetRequest");
    Click("Reset");
    Settle();
    EXPECT_EQ(Dump()["windows"], json::array());
    EXPECT_NE(Dump()["cells"], cells);
    EXPECT_EQ(GameData::Score(), 0);
}

// Every pop-up's close button is named Hide: a click takes the one shown, and none shown is an error.
TEST_F(Screens, OneNameClosesWhicheverPopUpIsShown) {
    EXPECT_EQ(driver_->Execute("click Hide"), "Hide is not shown");
    Click("ShowHammerBonus");
    Click("Hide");
    Settle();
    EXPECT_EQ(Dump()["windows"], json::array());
    // Help lies over the settings here, so Hide has to close help and bring the settings back, not
    // close both.
    Click("Pause");
    Click("ShowSettings");
    Click("ShowHelp");
    Click("Hide");
    Settle();
    EXPECT_EQ(Dump()["windows"], json{"settingsMenu"});
}

TEST_F(Screens, BackOnTheGameOverScreenHidesTheBlockerAndKeepsTheState) {
    EndTheGame();
    // The blocker is raised by hand, because the game-over screen does not show it by itself.
    engine::Scene::Find("LockImage")->SetActive(true);
    BackAndSettle();
    EXPECT_FALSE(Shown("LockImage"));
    EXPECT_EQ(CurrentState(), State::GAME_OVER);
}

TEST_F(Screens, AfterTheHammerPopUpHasClosedTheNextBackPauses) {
    Click("ShowHammerBonus");
    Settle();
    // The first press is used up by the pop-up. The second must find no trace of it and act on the
    // state, which is IN_GAME, and so pause.
    BackAndSettle();
    EXPECT_EQ(CurrentState(), State::IN_GAME);
    BackAndSettle();
    EXPECT_EQ(CurrentState(), State::PAUSED);
}

TEST_F(Screens, BackClosesTheSettingsBeforeTheBonusTipThenTheTip) {
    Click("Pause");
    Click("ShowSettings");
    // The event is raised directly while the settings are open, which puts two things on screen at
    // once and lets the order of closing be seen.
    GameManager::focusAtBonus.Invoke();
    Settle();
    BackAndSettle();
    EXPECT_FALSE(Shown("SettingsMenu"));
    EXPECT_TRUE(Shown("BonusTip"));
    BackAndSettle();
    EXPECT_FALSE(Shown("BonusTip"));
    EXPECT_FALSE(Shown("LockedButton"));
    EXPECT_EQ(CurrentState(), State::IN_GAME);
}

TEST_F(Screens, ABoardUnderAWindowTakesNoTap) {
    // A piece is placed at 2,4 so that the tap has something it could select; on an empty cell the
    // check would pass even if taps got through.
    testing::ArrangeBoard(*GameController::instance, {{2, 4, 1}, {5, 5, 2}});
    Click("ShowHammerBonus");
    Settle();
    Tap(2, 4);
    EXPECT_FALSE(GameController::instance->Selected());
}

// Too few coins for the hammer: the game says how many of how many instead of opening the shop; the
// shop opened from there gives the hammer pop-up back.
TEST_F(Screens, TheShopOpenedFromTheHammerPopUpGivesItBack) {
    // With 8 coins against a price of 100, Clear leads to the "8 of 100" message and the state
    // stays IN_GAME. On leaving the shop it is the hammer pop-up that returns, not the message the
    // shop was opened from.
    GameData::coins(8);
    Click("ShowHammerBonus");
    Click("Clear");
    Settle();
    EXPECT_EQ(CurrentState(), State::IN_GAME);
    EXPECT_EQ(Dump()["windows"], json{"notEnoughCoins"});
    EXPECT_EQ(TextOf("CoinsShort"), "Not enough coins: 8 of 100");
    Click("ShowShop");
    Settle();
    EXPECT_EQ(CurrentState(), State::SHOP);
    EXPECT_EQ(Dump()["windows"], json{"shop"});
    Click("HideShop");
    Settle();
    EXPECT_EQ(CurrentState(), State::IN_GAME);
    EXPECT_EQ(Dump()["windows"], json{"hammerBonus"});
}

TEST_F(Screens, ASecondBackWhileTheShopSlidesOutLeavesItOnce) {
    Click("ShowShop");
    Settle();
    // The count is taken before the presses, so only errors logged by this double exit can fail
    // the test.
    const int errors = engine::Log::errorCount();
    Back();
    Back();
    Settle();
    EXPECT_EQ(CurrentState(), State::IN_GAME);
    EXPECT_FALSE(Shown("LockImage")) << "the game screen is not left dimmed";
    EXPECT_EQ(engine::Log::errorCount(), errors) << engine::Log::lastError();
}

TEST_F(Screens, HideInTheShopKeepsTheBlockerAndMovesNothing) {
    Click("ShowShop");
    Settle();
    UIController& ui = *engine::Scene::Find("Screens")->GetComponent<UIController>();
    // Called directly and checked with no frame run in between, so a panel that had begun to slide
    // would still be caught moving.
    ui.Hide();
    EXPECT_FALSE(ui.PanelMoving());
    EXPECT_TRUE(Shown("LockImage"));
    EXPECT_TRUE(Shown("Shop"));
    EXPECT_EQ(CurrentState(), State::SHOP);
}

// A window whose request the state refuses shows nothing: the refusal is logged and the screens
// stay as they were, still answering.
TEST_F(Screens, AWindowWhoseRequestIsRefusedShowsNothing) {
    UIController& ui = *engine::Scene::Find("Screens")->GetComponent<UIController>();
    engine::Log::SetQuiet(true);
    Click("Pause");
    Settle();
    // The controller is called directly, not through a click, so that the exception reaches the
    // test. The Settle after it gives a window opened by mistake the time to appear.
    EXPECT_THROW(ui.ShowShop(), std::runtime_error) << "no shop over the pause menu";
    Settle();
    EXPECT_EQ(CurrentState(), State::PAUSED);
    EXPECT_EQ(Dump()["windows"], json{"pauseMenu"});
    Click("ExitPauseMenu");
    Settle();
    EXPECT_EQ(CurrentState(), State::IN_GAME);
    EXPECT_FALSE(Shown("LockImage"));

    EndTheGame();
    EXPECT_THROW(ui.Pause(), std::runtime_error) << "no pause on the game-over screen";
    Settle();
    EXPECT_EQ(Dump()["windows"], json{"gameOverScreen"});
    EXPECT_FALSE(Shown("LockImage")) << "nothing covers the game-over screen's buttons";
    // The click proves that the screen still answers: a blocker left behind by the refused pause
    // would swallow it.
    Click("Restart");
    Settle();
    EXPECT_EQ(CurrentState(), State::IN_GAME);
}

// The game has just started and no move has been made, so the button must open nothing.
TEST_F(Screens, UndoPopUpNeedsAMoveToTakeBack) {
    Click("ShowUndoBonus");
    Settle();
    EXPECT_EQ(Dump()["windows"], json::array());
}

// One row of the table: the coins held before the click, then the coins, state and open windows
// expected after it.
struct ContinueCase {
    const char* name;
    int coins;
    int coinsAfter;
    State state;
    json windows;
};
void PrintTo(const ContinueCase& c, std::ostream* out) { *out << c.name; }

class ContinueForCoins : public Screens, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueForCoins, PaysFiveHundredOrSaysWhyNot) {
    const ContinueCase& c = GetParam();
    EndTheGame();
    // Set after the game has ended, so that the balance at the click is exactly the one in the
    // case.
    GameData::coins(c.coins);
    Click("ContunueForCoins");
    Settle();
    EXPECT_EQ(GameData::coins(), c.coinsAfter);
    EXPECT_EQ(CurrentState(), c.state);
    EXPECT_EQ(Dump()["windows"], c.windows);
}

// The two sides of the price: 500 coins leave 0 and the game resumes; 499 stay 499, the game stays
// over and the message opens above its screen. The windows are compared in order.
INSTANTIATE_TEST_SUITE_P(Coins, ContinueForCoins,
                         ::testing::Values(ContinueCase{"FiveHundredContinue", 500, 0, State::IN_GAME, json::array()},
                                           ContinueCase{"FourNinetyNineSayWhyNot", 499, 499, State::GAME_OVER,
                                                        json{"gameOverScreen", "notEnoughCoins"}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Screens, RestartAndHomeOfferTheVideoContinuationAgain) {
    for (const char* leave : {"Restart", "Home"}) {
        // EndTheGame needs a running game, so a pass that finds itself on the main menu starts a
        // field first.
        if (CurrentState() == State::MAIN_MENU) Click("Mode_Hexagon");
        Settle();
        EndTheGame();
        // Set by hand to stand for a continuation already used; leaving by either button must
        // bring it back to 0.
        Global::AdsNum = 1;
        Click(leave);
        EXPECT_EQ(Global::AdsNum, 0) << leave;
    }
}

TEST_F(Screens, TheContinuePopUpDeclinedEndsTheGame) {
    // The event is raised directly, without playing up to it. The pop-up opens with its watch
    // button hidden, and declining is what ends the game.
    GameManager::InContinueForAds.Invoke();
    Settle();
    EXPECT_EQ(Dump()["windows"], json{"continueForAds"});
    EXPECT_FALSE(Shown("WatchToContinue"));
    Click("HideContinueForAds");
    Settle();
    EXPECT_EQ(CurrentState(), State::GAME_OVER);
}

// Every merge's coin gain takes a free text of three; a fourth while three float is not shown.
TEST_F(Screens, ThreeCoinTextsFloatAtOnceAndAFourthIsDropped) {
    GameController& board = *GameController::instance;
    testing::ArrangeBoard(board, {{2, 4, 1}});
    const engine::Vec3 at = board.cells()(2, 4)->gameObject().position();
    // Four gains, of 1 to 4 coins, are announced with no frame run between them, so no text can
    // finish and become free before the fourth asks for one.
    for (int gain = 0; gain < 4; ++gain) {
        GameData::CoinsUp(gain + 1);
        board.OnMergeCoins.Invoke(at);
    }
    int floating = 0;
    // The texts are children of InGameUI that share one name, so they are counted through the
    // parent; a Find by name would not tell them apart.
    for (const auto& child : engine::Scene::Find("InGameUI")->children())
        floating += child->name() == "CoinsUp" && child->activeSelf();
    EXPECT_EQ(floating, 3);
    Settle();
    for (const auto& child : engine::Scene::Find("InGameUI")->children()) {
        if (child->name() == "CoinsUp") {
            EXPECT_FALSE(child->activeSelf()) << "each hides itself once it has floated";
        }
    }
}

TEST_F(Screens, AComboDuringTheBannerShowsNoSecondOne) {
    // The second combo comes 0.3 s into the banner and the check at 1.0 s. Had it started the
    // banner over, only 0.7 s of the new pass would have gone by and the text would still be up.
    GameData::ComboCounter(1);
    RunFor(0.3f);
    GameData::ComboCounter(1);
    RunFor(0.7f);
    EXPECT_FALSE(Shown("ComboText")) << "the banner hid at the end of its one pass";
}

TEST_F(Screens, TheFirstGameHintShowsOnlyBeforeTheFirstGame) {
    // The base fixture does not start as a first run, so the main menu reached here must come
    // without the hint.
    Home(*this);
    EXPECT_FALSE(Shown("FirstGameHint"));
}

// A new player: the first game's overlays point at the cell, then at the slot; the back key does
// nothing there but close what is open.
class FirstGameScreens : public Screens {
protected:
    // Starts the game as a new player's; the test then picks the field itself from the main menu.
    bool FirstRun() const override { return true; }
    std::string StartField() const override { return ""; }
};

TEST_F(FirstGameScreens, OverlaysLeadTheMoveAndTheBackKeyWaits) {
    EXPECT_TRUE(Shown("FirstGameHint"));
    Click("Mode_Hexagon");
    Settle();
    EXPECT_TRUE(Shown("Tutorial_1"));
    EXPECT_FALSE(Shown("InGameButtons"));
    // Nothing is open to close, so the press must neither pause nor leave the guided move.
    BackAndSettle();
    EXPECT_EQ(CurrentState(), State::TUTORIAL);
    EXPECT_EQ(Dump()["windows"], json::array());
    // The overlays change over on the tap itself, so they are checked before any settling. The
    // second tap completes the move, which ends the TUTORIAL state and brings the game's buttons
    // back.
    Tap(1, 1);
    EXPECT_FALSE(Shown("Tutorial_1"));
    EXPECT_TRUE(Shown("Tutorial_2"));
    Tap(1, 4);
    Settle();
    EXPECT_EQ(CurrentState(), State::IN_GAME);
    EXPECT_FALSE(Shown("Tutorial_2"));
    EXPECT_TRUE(Shown("InGameButtons"));
}

}  // namespace
}  // namespace tessellon
