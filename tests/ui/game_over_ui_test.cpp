// The game-over screen's presentation: its headline, crown and particles, the count-ups that end
// exactly on their values, and the continue offer while the video continuation is unused.
#include <gtest/gtest.h>

#include <string>

#include "board/game_controller.h"
#include "engine/animating.h"
#include "engine/idle.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/game_data.h"
#include "flow/game_manager.h"
#include "flow/global.h"
#include "support/game_fixture.h"
#include "support/headless_game.h"
#include "ui/game_over_ui.h"
#include "ui/rotation_matrix.h"

namespace tessellon {
namespace {

bool Shown(const char* name) { return engine::Scene::Find(name)->activeInHierarchy(); }
std::string TextOf(const char* name) { return engine::Scene::Find(name)->GetComponent<engine::Text>()->text(); }

class GameOverScreen : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Settle();
    }
    // Ends the game with this score over this best score; the screen has just been shown.
    void EndWith(int score, int best, int coins) {
        GameData::TopScore(best);
        GameData::IsBestScore(0);
        GameData::Score(score);
        GameData::coins(coins);
        testing::FillBoard(*GameController::instance, 0);
        GameManager::instance->GameOver();
        ASSERT_TRUE(RunUntil([] { return GameManager::instance->stateMachine.CurrentState() == State::GAME_OVER; }, 3));
    }
    float animTime() { return engine::Scene::Find("GameOverScreen")->GetComponent<GameOverUI>()->animTime; }
};

struct ResultCase {
    const char* name;
    int score, best;
    bool newBest;
    const char* headline;
    const char* bestShown;  // at once, before any count-up
};
void PrintTo(const ResultCase& c, std::ostream* out) { *out << c.name; }

class Results : public GameOverScreen, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(Results, ShowTheHeadlineAndCountUpExactlyToTheValues) {
    const ResultCase& c = GetParam();
    EndWith(c.score, c.best, 777);
    EXPECT_EQ(Shown("Crown"), c.newBest);
    EXPECT_TRUE(Shown("Particles"));
    EXPECT_EQ(TextOf("Headline"), c.headline);
    EXPECT_EQ(TextOf("FinalBest"), c.bestShown);
    RunFor(0.45f);
    EXPECT_EQ(TextOf("FinalScore"), "0") << "the count-ups start half a second after the screen";
    RunFor(0.1f + animTime() / 2);
    EXPECT_NE(TextOf("FinalCoins"), "777") << "halfway through";
    RunFor(animTime());
    EXPECT_EQ(TextOf("FinalScore"), std::to_string(c.score));
    EXPECT_EQ(TextOf("FinalCoins"), "777");
    EXPECT_EQ(TextOf("FinalBest"), std::to_string(std::max(c.score, c.best)));
}

INSTANTIATE_TEST_SUITE_P(Scores, Results,
                         ::testing::Values(ResultCase{"NewBest", 1234, 900, true, "NEW BEST", "0"},
                                           ResultCase{"Ordinary", 640, 900, false, "GAME OVER", "900"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(GameOverScreen, OffersTheContinuationUntilTheVideoOneIsUsed) {
    for (int used : {0, 1}) {
        Global::AdsNum = used;
        EndWith(10, 900, 0);
        EXPECT_EQ(Shown("ContinueOffer"), used == 0) << used;
        EXPECT_EQ(Shown("ContunueForCoins"), used == 0);
        EXPECT_FALSE(Shown("WatchToContinue"));
        EXPECT_TRUE(Shown("MovableGroup"));
        GameManager::instance->SecondChance();
        Settle();
    }
}

// The new best belongs to the game that earned it: kept when that game is left and resumed (even
// after the program starts again), never carried into another field's game.
class NewBest : public GameOverScreen {
protected:
    void Leave() {
        Click("Pause");
        Click("Home");
    }
    void Play(const char* field) {
        Click(std::string("Mode_") + field);
        Settle();
    }
    void EndTheGame() {
        testing::FillBoard(*GameController::instance, 0);
        GameManager::instance->GameOver();
        ASSERT_TRUE(RunUntil([] { return GameManager::instance->stateMachine.CurrentState() == State::GAME_OVER; }, 3));
    }
};

TEST_F(NewBest, IsNotCarriedIntoAnotherFieldsGame) {
    Leave();
    Play("Cross");
    GameData::TopScore(500);
    Leave();
    Play("Hexagon");
    GameData::Score(GameData::TopScore() + 10);
    ASSERT_NE(GameData::IsBestScore(), 0);
    Leave();
    Play("Cross");
    GameData::Score(10);
    EndTheGame();
    EXPECT_EQ(TextOf("Headline"), "GAME OVER");
    EXPECT_FALSE(Shown("Crown"));
    EXPECT_EQ(TextOf("FinalBest"), "500");
}

TEST_F(NewBest, StaysWithItsGameWhenItIsResumed) {
    GameData::Score(GameData::TopScore() + 10);
    Leave();
    StartAgain();
    Play("Hexagon");
    EndTheGame();
    EXPECT_EQ(TextOf("Headline"), "NEW BEST");
    EXPECT_TRUE(Shown("Crown"));
}

// A game over is presented once: the shop closed over it (reached from the continuation short of
// coins) brings the screen back with its headline and the figures as they are, without counting
// from 0 again.
TEST_F(GameOverScreen, ClosingTheShopOverItShowsTheFiguresAtOnce) {
    EndWith(1234, 900, 77);
    RunFor(1 + animTime());
    Click("ContunueForCoins");
    Click("ShowShop");
    Settle();
    ASSERT_EQ(GameManager::instance->stateMachine.CurrentState(), State::SHOP);
    Click("HideShop");
    ASSERT_TRUE(RunUntil([] { return Shown("GameOverScreen"); }, 1));
    RunFrames(1);
    EXPECT_EQ(TextOf("FinalScore"), "1234");
    EXPECT_EQ(TextOf("FinalCoins"), "77");
    EXPECT_EQ(TextOf("FinalBest"), "1234");
    EXPECT_EQ(TextOf("Headline"), "NEW BEST");
    EXPECT_TRUE(Shown("Crown"));
    RunFor(1);
    EXPECT_EQ(TextOf("FinalScore"), "1234") << "no count-up follows";
}

// A new best is crowned once: lost again after a continuation with the same score, the game is an
// ordinary game over; a higher score after it is a new best again.
TEST_F(GameOverScreen, AScoreIsCrownedOnce) {
    EndWith(1234, 900, 5000);
    ASSERT_EQ(TextOf("Headline"), "NEW BEST");
    const auto continueAndLose = [this](int score) {
        Click("ContunueForCoins");
        Settle();
        ASSERT_EQ(GameManager::instance->stateMachine.CurrentState(), State::IN_GAME);
        GameData::Score(score);
        testing::FillBoard(*GameController::instance, 0);
        GameManager::instance->GameOver();
        ASSERT_TRUE(RunUntil([] { return GameManager::instance->stateMachine.CurrentState() == State::GAME_OVER; }, 3));
    };
    continueAndLose(1234);
    EXPECT_EQ(TextOf("Headline"), "GAME OVER");
    EXPECT_FALSE(Shown("Crown"));
    EXPECT_EQ(TextOf("FinalBest"), "1234");
    continueAndLose(1300);
    EXPECT_EQ(TextOf("Headline"), "NEW BEST");
    EXPECT_TRUE(Shown("Crown"));
}

TEST_F(GameOverScreen, LeavingHidesItsDecorations) {
    EndWith(1234, 900, 0);
    Click("Restart");
    for (const char* name : {"Crown", "Particles", "ContinueOffer", "MovableGroup"}) EXPECT_FALSE(Shown(name)) << name;
}

TEST_F(GameOverScreen, TheNewBestsRaysTurnAWhileAndThenLetTheLoopSleep) {
    EndWith(1234, 900, 0);
    const auto* rays = engine::Scene::Find("CrownRays")->GetComponent<RotationMatrix>();
    const float before = rays->time;
    RunFor(0.5f);
    EXPECT_GT(rays->time, before);
    EXPECT_TRUE(engine::Animating::Any());
    RunFor(4);
    EXPECT_FALSE(engine::Animating::Any()) << "the screen that stays up rests once its rays stop";
    EXPECT_FALSE(engine::Idle::Busy());
    const float stopped = rays->time;
    RunFor(1);
    EXPECT_EQ(rays->time, stopped);
    Click("Restart");
    Settle();
    EXPECT_FALSE(Shown("CrownRays"));
    EXPECT_FALSE(engine::Animating::Any());
}

}  // namespace
}  // namespace tessellon
