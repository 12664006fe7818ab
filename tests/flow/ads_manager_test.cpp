// Adverts and rewards: the rewarded videos' outcomes for both rewards, the continuation's counter, the
// one banner of a tablet or a phone, the toasts, the balance shown after a coin reward, and the
// game's own adverts: their ration of play time, their cards over the game and the back key on them,
// the banner under the dimming, and the player's switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "board/game_controller.h"
#include "engine/advert_service.h"
#include "engine/renderer.h"
#include "engine/rewarded_video_service.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/settings.h"
#include "engine/text.h"
#include "flow/ads_manager.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "flow/global.h"
#include "scene/house_display_ads.h"
#include "scene/house_rewarded_videos.h"
#include "support/game_fixture.h"
#include "support/headless_game.h"

namespace tessellon {
namespace {

using engine::ShowResult;
using nlohmann::json;

// A video service whose videos end when the test says.
class FakeVideos : public engine::RewardedVideoService {
public:
    // Tests turn this off to have IsReady refuse. It does not cover a video under way: IsReady is
    // false then too, whatever this says.
    bool ready = true;
    void Initialize(const std::string&) override {}
    bool IsReady(const std::string&) const override { return ready && !Showing(); }
    // Keeps the caller's result callback and nothing else of the options. No timer runs, so the
    // video goes on until the test calls End.
    void Show(const std::string&, engine::ShowOptions options) override { showing_ = std::move(options.resultCallback); }
    bool Showing() const override { return static_cast<bool>(showing_); }
    // The exchange empties showing_ before the callback runs, so the callback already sees
    // Showing() as false and may start another video without losing it. A video must be showing:
    // calling an empty std::function throws std::bad_function_call.
    void End(ShowResult result) { std::exchange(showing_, nullptr)(result); }

private:
    // Doubles as the state: a video is showing exactly while this holds a callback.
    std::function<void(ShowResult)> showing_;
};

// A display service that records the banners asked for.
class FakeDisplay : public engine::AdvertService {
public:
    struct Made {
        engine::BannerSize size;
        engine::AdPosition position;
        // Lets a test compare the whole list of banners at once, so an extra, missing or
        // differently placed banner fails in one check.
        bool operator==(const Made&) const = default;
    };
    std::vector<Made> banners;
    std::unique_ptr<engine::Interstitial> CreateInterstitial(const std::string&) override { return nullptr; }
    std::unique_ptr<engine::Banner> CreateBanner(const std::string&, engine::BannerSize size, engine::AdPosition position) override {
        // Noted in the order of the calls, before the banner object exists. The identifier passed
        // in is ignored.
        banners.push_back({size, position});
        return std::make_unique<NoBanner>();
    }
    bool Showing() const override { return false; }

private:
    // Gives the caller a real object to own, whose Load does nothing.
    struct NoBanner : engine::Banner {
        void Load(const engine::AdRequest&) override {}
    };
};

// False both for an object that is inactive in the hierarchy and for a name the scene does not
// hold, so the name must match the scene's exactly.
bool Shown(const char* name) {
    const engine::SceneObject* o = engine::Scene::Find(name);
    return o && o->activeInHierarchy();
}

// Every label of this name, wherever it is.
std::vector<std::string> TextsOf(const std::string& name) {
    std::vector<std::string> texts;
    // A lambda cannot name itself, so it gets itself as the first argument in order to recurse.
    // Inactive objects are visited too, which lets a test read a caption in a window that is
    // closed.
    const auto walk = [&](const auto& self, const engine::SceneObject& o) -> void {
        // The component is used unchecked: every object with this name must carry a Text.
        if (o.name() == name) texts.push_back(o.GetComponent<engine::Text>()->text());
        for (const auto& child : o.children()) self(self, *child);
    };
    for (const auto& root : engine::Scene::roots()) walk(walk, *root);
    return texts;
}

// Runs the game with a FakeVideos in the adverts manager, so a test decides when a video ends and
// how. AskForVideo starts one the way a player does, and videos_->End finishes it.
class Adverts : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Settle();
        auto videos = std::make_unique<FakeVideos>();
        // The plain pointer is taken before the ownership moves to the manager; after the move the
        // local unique_ptr is null. It is good only as long as the manager keeps this service.
        videos_ = videos.get();
        ads().videoService = std::move(videos);
    }
    ADSManager& ads() { return *ADSManager::OnScene(); }
    State CurrentState() { return GameManager::instance->stateMachine.CurrentState(); }
    // The state does not change within GameOver itself, so the helper waits up to 3 s for it. The
    // ASSERT leaves only this helper, not the test that called it.
    void EndTheGame() {
        testing::FillBoard(*GameController::instance, 0);
        GameManager::instance->GameOver();
        ASSERT_TRUE(RunUntil([this] { return CurrentState() == State::GAME_OVER; }, 3));
        Settle();
    }
    // The reward's button, where the game offers it.
    void AskForVideo(int type) {
        // Type 0 is the continuation, offered on the game-over screen, so the running game has to
        // end first. The other branch is for type 2, the coins, whose button is in the shop.
        if (type == 0) {
            EndTheGame();
            Click("ShowRewardvideo_0");
        } else {
            Click("ShowShop");
            Click("ShowRewardvideo_2");
        }
    }
    // Not owned: the adverts manager holds the service.
    FakeVideos* videos_ = nullptr;
};

struct OutcomeCase {
    const char* name;
    int type;
    bool ready;
    ShowResult result;
    // adsNum is the continuation counter expected afterwards; coinsGained is what comes on top of
    // the 40 coins the test starts with.
    int adsNum, coinsGained;
    State state;
    json toasts;
};
// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// its messages instead of the struct's bytes.
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class VideoOutcomes : public Adverts, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(VideoOutcomes, OnlyAFinishedVideoPaysItsReward) {
    const OutcomeCase& c = GetParam();
    // A balance other than zero shows that the reward is added and not just stored: a finished
    // coin video must give 40 + 100 = 140.
    GameData::coins(40);
    videos_->ready = c.ready;
    AskForVideo(c.type);
    EXPECT_EQ(Global::VideoType, c.type);
    // With no video ready there is no callback to end, so the result in the two NotReady rows is
    // unused.
    if (c.ready) videos_->End(c.result);
    RunFrames(1);
    EXPECT_EQ(Global::AdsNum, c.adsNum);
    EXPECT_EQ(GameData::coins(), 40 + c.coinsGained);
    EXPECT_EQ(CurrentState(), c.state);
    EXPECT_EQ(Dump()["toasts"], c.toasts);
    // The board was filled completely before the game ended, so the seven cells missing from the
    // field's count are the ones the continuation took away.
    if (c.type == 0 && c.adsNum == 1) {
        EXPECT_EQ(GameController::instance->CellsOnField(), GameController::instance->FieldCells() - 7);
    }
    // Every CoinsLabel must agree with the stored balance, hidden ones included, while exactly one
    // Coins label may exist. After CoinsFinished all of them read 140.
    for (const std::string& balance : TextsOf("CoinsLabel")) EXPECT_EQ(balance, std::to_string(40 + c.coinsGained));
    EXPECT_EQ(TextsOf("Coins"), std::vector<std::string>{std::to_string(40 + c.coinsGained)});
}

// Braces around one string make a JSON array with one element, which is the form the dump gives
// its toasts in.
const json kNotReady = json{"The video is not ready yet ~~"};
// Both rewards go through the same four outcomes: finished, skipped, failed and not ready. The
// last argument takes the test's name from the case, so the names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rewards, VideoOutcomes,
    ::testing::Values(OutcomeCase{"ContinueFinished", 0, true, ShowResult::Finished, 1, 0, State::IN_GAME, json::array()},
                      OutcomeCase{"ContinueSkipped", 0, true, ShowResult::Skipped, 0, 0, State::GAME_OVER, json::array()},
                      OutcomeCase{"ContinueFailed", 0, true, ShowResult::Failed, 0, 0, State::GAME_OVER, json::array()},
                      OutcomeCase{"ContinueNotReady", 0, false, ShowResult::Failed, 0, 0, State::GAME_OVER, kNotReady},
                      OutcomeCase{"CoinsFinished", 2, true, ShowResult::Finished, 0, 100, State::SHOP,
                                  json{"Really lucky\uFF0CCoins +100 ~"}},
                      OutcomeCase{"CoinsSkipped", 2, true, ShowResult::Skipped, 0, 0, State::SHOP, json::array()},
                      OutcomeCase{"CoinsFailed", 2, true, ShowResult::Failed, 0, 0, State::SHOP, json::array()},
                      OutcomeCase{"CoinsNotReady", 2, false, ShowResult::Failed, 0, 0, State::SHOP, kNotReady}),
    [](const auto& info) { return info.param.name; });

// How the game after a video continuation begins, and whether it is the same game.
struct NextGameCase;
// The case holds a function that takes this fixture, and the fixture is parameterised by the case,
// so one of them has to be declared ahead. The using lines make Click and StartAgain public for
// the table's lambdas, which are not members.
class AfterAVideoContinuation : public Adverts, public ::testing::WithParamInterface<NextGameCase> {
public:
    using Adverts::Click;
    using Adverts::StartAgain;
    void ThroughThePauseMenu(const char* button) {
        Click("Pause");
        Click(button);
    }
};

struct NextGameCase {
    const char* name;
    // Called with the continued game at rest; it must leave a game running, as the test asserts
    // IN_GAME straight after.
    std::function<void(AfterAVideoContinuation&)> begin;
    bool sameGame;
};
void PrintTo(const NextGameCase& c, std::ostream* out) { *out << c.name; }

// One continuation by video per game: a new game (however it starts) offers it again, the same game
// resumed (even after the program starts again) does not.
TEST_P(AfterAVideoContinuation, OnlyANewGameOffersItAgain) {
    AskForVideo(0);
    videos_->End(ShowResult::Finished);
    // The continued game comes to rest before the case leaves it, so each way starts from the same
    // point.
    Settle();
    ASSERT_EQ(Global::AdsNum, 1);
    GetParam().begin(*this);
    Settle();
    ASSERT_EQ(CurrentState(), State::IN_GAME);
    // The counter belongs to the game: 1 is kept when the same game goes on, 0 marks a new one.
    EXPECT_EQ(Global::AdsNum, GetParam().sameGame ? 1 : 0);
    EndTheGame();
    // Ending the game once more checks what the player sees: the offer has to follow the counter.
    EXPECT_EQ(Shown("ContinueOffer"), !GetParam().sameGame);
}

// Two ways start a new game, the restart and another field. The other two return to the saved game
// on the Hexagon field.
INSTANTIATE_TEST_SUITE_P(
    Ways, AfterAVideoContinuation,
    ::testing::Values(
        NextGameCase{"ThePauseMenusRestart",
                     [](AfterAVideoContinuation& t) { t.ThroughThePauseMenu("ShowResetRequest"), t.Click("Reset"); }, false},
        NextGameCase{"HomeThenTheSameField",
                     [](AfterAVideoContinuation& t) {
                         t.ThroughThePauseMenu("Home");
                         t.Click("Mode_Hexagon");
                     },
                     true},
        NextGameCase{"TheProgramStartingAgain",
                     [](AfterAVideoContinuation& t) {
                         // The counter has to outlive the running program here, as 1 is still
                         // expected once the field is opened again.
                         t.StartAgain();
                         t.Click("Mode_Hexagon");
                     },
                     true},
        NextGameCase{"AnotherField",
                     [](AfterAVideoContinuation& t) {
                         // The same way out as in HomeThenTheSameField; only the field chosen next
                         // differs, and that alone makes it a new game.
                         t.ThroughThePauseMenu("Home");
                         t.Click("Mode_Cross");
                     },
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Adverts, AVideoContinuationIsOncePerGame) {
    for (const char* leave : {"Restart", "Home"}) {
        // AskForVideo(0) needs a game it can end, so a pass that begins on the main screen opens a
        // field first.
        if (CurrentState() == State::MAIN_MENU) Click("Mode_Hexagon");
        Settle();
        AskForVideo(0);
        videos_->End(ShowResult::Finished);
        Settle();
        EXPECT_EQ(Global::AdsNum, 1);
        EndTheGame();
        EXPECT_FALSE(Shown("ContinueOffer")) << "the video continuation is used";
        Click(leave);
        // Read straight after the click with no settling between, so leaving the game must itself
        // clear the counter.
        EXPECT_EQ(Global::AdsNum, 0) << leave;
    }
}

// The player continued for coins (or left) while the video ran: the finished video has no game
// over to continue, and must take no cells from the game now on the board.
TEST_F(Adverts, AContinuationVideoEndingAfterItsGameOverPaysNothing) {
    AskForVideo(0);
    // Continues the game directly while the video still runs, so the game over that the video was
    // meant for is gone when it ends.
    GameManager::instance->SecondChance();
    Settle();
    // Counted once the continued board is at rest, so a cell missing later can only be the video's
    // doing.
    const int32_t cells = GameController::instance->CellsOnField();
    videos_->End(ShowResult::Finished);
    RunFrames(1);
    EXPECT_EQ(Global::AdsNum, 0);
    EXPECT_EQ(GameController::instance->CellsOnField(), cells);
    EXPECT_EQ(CurrentState(), State::IN_GAME);
}

// A rewarded coin payment stored past the setter is not undone by a merge's coin count-up under way.
TEST_F(Adverts, CoinsPaidDuringACountUpAreKept) {
    // Written to the settings directly and not through GameData::coins, the same way round the
    // setter that this test is about.
    engine::Settings::SetInt("coins", 100);
    // Three 2s lie around (4,3); the fourth goes there from (4,0) in the two taps below and sets
    // off the merge that earns a coin.
    testing::ArrangeBoard(*GameController::instance, {{3, 4, 2}, {4, 4, 2}, {5, 4, 2}, {4, 0, 2}});
    Settle();
    Tap(4, 0);
    Tap(4, 3);
    ASSERT_TRUE(RunUntil([] { return GameController::instance->isCombining(); }));
    RunFrames(3);  // the coin count-up is running
    // No button was clicked, so the kind of reward is set by hand before the result is delivered.
    Global::VideoType = 2;
    ads().HandleShowResult(ShowResult::Finished);
    Settle();
    // 100 at the start, 1 from the merge and 100 from the video. A count-up that wrote back its
    // own end value of 101 would lose the payment.
    EXPECT_EQ(GameData::coins(), 100 + 1 + 100);
    EXPECT_EQ(TextsOf("CoinsLabel").front(), "201");
}

TEST_F(Adverts, TwoToastsGoEachThreeSecondsAfterItsOwnStart) {
    Global::ShowMessageTips("first");
    RunFor(1);
    Global::ShowMessageTips("second");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(Dump()["toasts"], (json{"first", "second"}));
    const engine::SceneObject* toast = engine::Scene::Find("tips");
    const engine::Text* label = toast->children().front()->GetComponent<engine::Text>();
    // The toast is sized from its text, with 50 added to the width and 30 to the height. Both
    // toasts follow this rule, so it does not matter which one Find returned.
    EXPECT_FLOAT_EQ(toast->rectSize().x, label->preferredWidth() + 50);
    EXPECT_FLOAT_EQ(toast->rectSize().y, label->preferredHeight() + 30);
    // Now 3.05 s after the first toast but only 2.05 s after the second, so just the first is
    // gone. One more second brings the second to 3.05 s.
    RunFor(2.05f);
    EXPECT_EQ(Dump()["toasts"], json{"second"});
    RunFor(1);
    EXPECT_EQ(Dump()["toasts"], json::array());
}

// A toast wider than the canvas (a long translation) breaks between words into lines that fit, each
// word kept whole; the one it pushes down stays clear of it.
TEST_F(Adverts, ALongToastBreaksIntoLinesThatFitTheCanvas) {
    Global::ShowMessageTips("short");
    const std::string words = "Play your first game to open the daily challenge, then come back every day for more";
    Global::ShowMessageTips(words);
    const engine::SceneObject* toast = engine::Scene::Find("tips");
    ASSERT_NE(toast, nullptr);
    std::vector<const engine::SceneObject*> shown;
    // Looks only at the canvas's own children and skips inactive ones, so both toasts found share
    // a parent and their positions can be compared.
    for (const auto& child : engine::Scene::Find("Canvas")->children())
        if (child->name() == "tips" && child->activeSelf()) shown.push_back(child.get());
    ASSERT_EQ(shown.size(), 2u);
    // The order of the children is not relied on: the toast broken into lines is the taller one.
    const engine::SceneObject* longer = shown[0]->rectSize().y > shown[1]->rectSize().y ? shown[0] : shown[1];
    const engine::SceneObject* shorter = longer == shown[0] ? shown[1] : shown[0];
    const engine::Text& label = *longer->children().front()->GetComponent<engine::Text>();
    std::string joined = label.text();
    EXPECT_NE(joined.find('\n'), std::string::npos) << "not broken";
    // Turning each line break back into a space must give the text exactly. A word cut in two or a
    // lost character would show as a difference.
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    EXPECT_EQ(joined, words);
    // The margin is kept on both sides, hence twice.
    EXPECT_LE(longer->rectSize().x, engine::Scene::CanvasSize().x - 2 * Global::margin);
    const auto span = [](const engine::SceneObject* o) {
        return std::pair{o->anchoredPosition().y - o->rectSize().y / 2, o->anchoredPosition().y + o->rectSize().y / 2};
    };
    // The older toast's top may touch the newer one's bottom but not pass it.
    EXPECT_LE(span(shorter).second, span(longer).first) << "the older toast is under the newer one";
}

// An object's height on the canvas, from its bottom to its top.
struct Span {
    float low, high;
    // Strict comparisons: spans that only touch do not overlap. For {0, 10} and {10, 20} the
    // second test, 10 < 10, fails.
    bool Overlaps(Span other) const { return low < other.high && other.low < high; }
};
// Uses the position and scale in the whole scene, not those relative to the parent, so objects
// under different parents can be compared. The position is taken as the middle of the object.
Span Vertical(const engine::SceneObject& o) {
    const float half = o.rectSize().y * o.lossyScale().y / 2;
    return {o.position().y - half, o.position().y + half};
}

// Every shown object of one of these names.
std::vector<const engine::SceneObject*> ShownNamed(std::initializer_list<const char*> names) {
    std::vector<const engine::SceneObject*> found;
    const auto walk = [&](const auto& self, const engine::SceneObject& o) -> void {
        // Leaves before the children are visited, so a hidden window hides everything in it.
        // TextsOf, in contrast, reads hidden labels as well.
        if (!o.activeInHierarchy()) return;
        for (const char* name : names)
            if (o.name() == name) found.push_back(&o);
        for (const auto& child : o.children()) self(self, *child);
    };
    for (const auto& root : engine::Scene::roots()) walk(walk, *root);
    return found;
}

// The shop over the game and over the main screen, each showing its balance behind the shop's own.
class ToastsOverTheShop : public Adverts, public ::testing::WithParamInterface<const char*> {
protected:
    // The parameter is the field the fixture starts on, so the same checks run over a game and
    // over the main screen.
    std::string StartField() const override { return GetParam(); }
};

TEST_P(ToastsOverTheShop, QuickToastsKeepTheTwoNewestClearOfEveryBalance) {
    Click("ShowShop");
    RunFor(1);
    // Run twice, after the second toast and after the last. Its ASSERTs leave only the lambda; the
    // test itself goes on.
    const auto expectClear = [] {
        const auto toasts = ShownNamed({"tips"}), balances = ShownNamed({"Coins", "CoinsLabel"});
        ASSERT_EQ(toasts.size(), 2u);
        ASSERT_EQ(balances.size(), 2u) << "the shop's and the screen's behind it";
        EXPECT_FALSE(Vertical(*toasts[0]).Overlaps(Vertical(*toasts[1])));
        for (const engine::SceneObject* toast : toasts)
            for (const engine::SceneObject* balance : balances)
                EXPECT_FALSE(Vertical(*toast).Overlaps(Vertical(*balance))) << balance->name() << " under a toast";
    };
    // The toasts come six frames apart and the older ones have to make room: 1 and 2 are up at the
    // first check, 13 and 14 at the end.
    for (int k = 1; k <= 14; ++k) {
        Global::ShowMessageTips("The video is not ready yet " + std::to_string(k));
        RunFrames(6);
        if (k == 2) expectClear();
    }
    EXPECT_EQ(Dump()["toasts"], (json{"The video is not ready yet 13", "The video is not ready yet 14"}));
    expectClear();
    // The last toast has already had its six frames, so 3 s more take it past its time as well.
    RunFor(3);
    EXPECT_EQ(Dump()["toasts"], json::array());
}

INSTANTIATE_TEST_SUITE_P(Screens, ToastsOverTheShop, ::testing::Values("Hexagon", ""),
                         [](const auto& info) { return std::string(*info.param ? "InGame" : "OnTheMainScreen"); });

struct ScreenCase {
    const char* name;
    engine::ScreenMetrics screen;
    bool pad;
    std::vector<FakeDisplay::Made> banners;
};
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class Screens : public Adverts, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(Screens, ATabletShowsOneSmartBannerAPhoneAStandardOne) {
    const ScreenCase& c = GetParam();
    auto display = std::make_unique<FakeDisplay>();
    // Taken before the move below; it stays good while the manager owns the service.
    FakeDisplay& made = *display;
    ads().displayService = std::move(display);
    // Set by hand from the case's screen, and before ShowBanner, which has to choose the banner
    // for it.
    ads().isPad = ADSManager::IsPad(c.screen);
    EXPECT_EQ(ads().isPad, c.pad);
    ads().ShowBanner();
    // Compares the whole list, so a second banner fails the case just as a wrong size or position
    // does.
    EXPECT_EQ(made.banners, c.banners);
}

using engine::AdPosition;
using engine::BannerSize;
// The two screens differ only in their third number: 160 has to count as a tablet and 480 as a
// phone.
INSTANTIATE_TEST_SUITE_P(
    Diagonals, Screens,
    ::testing::Values(ScreenCase{"Tablet", {1080, 1920, 160}, true, {{BannerSize::Smart, AdPosition::Bottom}}},
                      ScreenCase{"Phone", {1080, 1920, 480}, false, {{BannerSize::Standard, AdPosition::Bottom}}}),
    [](const auto& info) { return info.param.name; });

// The game's own adverts, as a windowed run shows them.
class HouseAdverts : public testing::GameFixture {
protected:
    // A static switch, set in the hook that comes ahead of the start, so the game comes up with
    // its own adverts already on.
    void BeforeStart() override { ADSManager::displayAdverts = true; }
    void SetUp() override {
        GameFixture::SetUp();
        Settle();
    }
    State CurrentState() { return GameManager::instance->stateMachine.CurrentState(); }
    // Null when no card is up, otherwise its kind: "interstitial" or "rewarded".
    json Card() { return Dump()["advert"]; }
    ADSManager& ads() { return *ADSManager::OnScene(); }
};

// Full-screen adverts are rationed by the time played: none before the first stretch of play, at most
// one a stretch, paused time not counted; the pause menu shows at once and the card, if due, once
// the menu has come to rest; the card closes at once.
TEST_F(HouseAdverts, AFullScreenAdvertComesOnlyAfterAStretchOfPlayAndAfterThePauseMenu) {
    ads().cardEverySeconds = 20;  // the game's 300 s, shortened
    RunFor(10);                   // loaded, but not due
    driver_->Execute("key Escape");
    EXPECT_EQ(Dump()["windows"], json{"pauseMenu"});
    RunFor(0.5f);
    EXPECT_EQ(Card(), nullptr) << "not after half a stretch";
    RunFor(60);  // paused: not play
    Click("ExitPauseMenu");
    // Play now adds up to 10 + 10.5 = 20.5 s, just over the 20 s stretch. The 60 s spent in the
    // menu are not part of it.
    RunFor(10.5f);
    driver_->Execute("key Escape");
    EXPECT_EQ(Dump()["windows"], json{"pauseMenu"}) << "the pause menu shows at once";
    EXPECT_EQ(Card(), nullptr) << "nothing between the key and the menu";
    RunFor(0.5f);
    ASSERT_EQ(Card(), "interstitial") << "due: it comes over the menu at rest";
    ASSERT_TRUE(Shown("CloseAd")) << "its button is there at once";
    Back();
    EXPECT_EQ(Card(), nullptr) << "the back key closes it at once";
    EXPECT_EQ(Dump()["windows"], json{"pauseMenu"}) << "nothing under the card hears it";
    EXPECT_EQ(CurrentState(), State::PAUSED);
    Click("ExitPauseMenu");
    // Only 5 s of play since the last card, well short of another 20 s.
    RunFor(5);
    Click("Pause");
    RunFor(0.5f);
    EXPECT_EQ(Card(), nullptr) << "one a stretch";
}

TEST_F(HouseAdverts, AtGameOverTheCardComesOverTheGameOverScreen) {
    ads().cardEverySeconds = 5;
    // 6 s of play against a stretch of 5 s: the card is due before the game ends, so its absence
    // one frame after GameOver is a matter of order, not of the ration.
    RunFor(6);
    testing::FillBoard(*GameController::instance, 0);
    GameManager::instance->GameOver();
    RunFrames(1);
    EXPECT_EQ(Card(), nullptr) << "the board fills: the screen comes first";
    ASSERT_TRUE(RunUntil([this] { return CurrentState() == State::GAME_OVER; }, 3));
    EXPECT_EQ(Card(), "interstitial");
    EXPECT_EQ(Dump()["windows"], json{"gameOverScreen"});
    Click("CloseAd");
    EXPECT_EQ(Card(), nullptr);
}

// One banner, inside the canvas, under the windows' dimming: a click on it opens the help it
// promotes, and with a window open the dimming takes the click.
TEST_F(HouseAdverts, TheBannerSitsInsideUnderTheDimmingAndOpensTheHelp) {
    ASSERT_EQ(Dump()["banners"], 1);
    const engine::SceneObject& banner = *engine::Scene::Find("Banner");
    // The canvas has its origin in the middle, so its bottom edge is at minus half its height.
    const float halfHeight = engine::Renderer::canvasHeight / 2, halfWidth = engine::Renderer::canvasWidth / 2;
    const Span span = Vertical(banner);
    EXPECT_GE(span.low, -halfHeight);
    EXPECT_LE(banner.rectSize().x / 2, halfWidth);
    // Compares heights only: the banner must lie wholly above or below both bonus buttons,
    // wherever they are from left to right.
    for (const char* button : {"ShowUndoBonus", "ShowHammerBonus"})
        EXPECT_FALSE(span.Overlaps(Vertical(*engine::Scene::Find(button)))) << button;
    Click("Pause");
    Click("Banner");
    EXPECT_EQ(Dump()["windows"], json{"pauseMenu"}) << "the dimming takes the click";
    Click("ExitPauseMenu");
    Click("Banner");
    EXPECT_EQ(Dump()["windows"], json{"help"});
}

// The settings' "Show adverts" and the shop's "Remove adverts" are one stored switch.
TEST_F(HouseAdverts, TheSettingsAndTheShopTurnTheAdvertsOffAndOnTogether) {
    Click("Pause");
    Click("ShowSettings");
    Click("ShowAdverts");
    // Both captions are read whether their windows are open or not, so the shop's text is checked
    // without opening the shop.
    EXPECT_EQ(TextsOf("ShowAdvertsCaption"), std::vector<std::string>{"Show adverts: off"});
    EXPECT_EQ(TextsOf("RemoveAdvertsCaption"), std::vector<std::string>{"Show adverts again"});
    // The default given is the opposite of the value expected, so a switch that was never stored
    // fails the check. The later check, which expects 1, passes 0 for the same reason.
    EXPECT_EQ(engine::Settings::GetInt("displayAds", 1), 0);
    EXPECT_EQ(Dump()["banners"], 0);
    Click("HideSettings");
    // With a 1 s stretch and 4 s of play a card would be due, so only the switch can keep it away.
    ads().cardEverySeconds = 1;
    RunFor(4);
    Click("Pause");
    RunFor(0.5f);
    EXPECT_EQ(Card(), nullptr) << "off: no full-screen advert either";
    Click("ExitPauseMenu");
    Click("ShowShop");
    Click("RemoveAdverts");
    EXPECT_EQ(engine::Settings::GetInt("displayAds", 0), 1);
    EXPECT_EQ(Dump()["banners"], 1);
    EXPECT_EQ(TextsOf("ShowAdvertsCaption"), std::vector<std::string>{"Show adverts: on"});
    EXPECT_EQ(TextsOf("RemoveAdvertsCaption"), std::vector<std::string>{"Remove adverts"});
}

TEST_F(HouseAdverts, ARewardedVideoIsReadyAfterLoadingAndEndsFinishedOrSkipped) {
    Click("ShowShop");
    Click("ShowRewardvideo_2");
    EXPECT_EQ(Dump()["toasts"], json{"The video is not ready yet ~~"});
    // The first click came before the video had loaded; a little over 3 s is enough for it to be
    // ready.
    RunFor(3.1f);
    const int32_t coins = GameData::coins();
    Click("ShowRewardvideo_2");
    EXPECT_EQ(Card(), "rewarded");
    Click("HideShop");
    EXPECT_EQ(CurrentState(), State::SHOP) << "the card takes the tap";
    // Nobody closes the card here: the video runs to its end in about 5 s and pays as finished.
    RunFor(5.05f);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(GameData::coins(), coins + 100);
    EXPECT_FALSE(Dump()["videoReady"]) << "the next video loads";
    RunFor(3.1f);
    // Two ways to skip, the card's button and the back key. Neither may pay, so the balance stays
    // at the one reward earned above, and neither may close the shop under the card.
    for (const char* skip : {"click SkipAd", "back"}) {
        Click("ShowRewardvideo_2");
        ASSERT_EQ(Card(), "rewarded");
        ASSERT_EQ(driver_->Execute(skip), std::nullopt);
        RunFrames(1);
        EXPECT_EQ(Card(), nullptr) << skip;
        EXPECT_EQ(GameData::coins(), coins + 100) << skip;
        EXPECT_EQ(CurrentState(), State::SHOP) << skip;
        // Each video shown uses up the loaded one, so the next pass has to wait for another.
        RunFor(3.1f);
    }
}

}  // namespace
}  // namespace tessellon
