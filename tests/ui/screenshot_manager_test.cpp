// The share card: the picture written in the data folder, the message on the clipboard, the screens
// put back afterwards, one share at a time, and a card that cannot be written.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/desktop.h"
#include "flow/game_manager.h"
#include "support/headless_game.h"
#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/png_file.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/game_data.h"
#include "support/game_fixture.h"
#include "presentation/ui_tween_rect_position.h"
#include "scene/autoplay.h"
#include "scene/share_card_builder.h"
#include "ui/screenshot_manager.h"
#include "ui/ui_controller.h"

namespace tessellon {
namespace {

class ShareCard : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Settle();
        shots = engine::Scene::Find("Share")->GetComponent<ScreenshotManager>();
        ui = engine::Scene::Find("Screens")->GetComponent<UIController>();
        Click("Pause");
        Settle();
    }
    // Back in the game, the board filled, the game-over screen shown.
    void ToGameOver() {
        Click("ExitPauseMenu");
        Settle();
        testing::FillBoard(*GameController::instance, 0);
        GameManager::instance->GameOver();
        ASSERT_TRUE(RunUntil([] { return GameManager::instance->stateMachine.CurrentState() == State::GAME_OVER; }, 3));
    }
    std::string Path() const { return engine::FileSystem::DataFolder() + "/" + ScreenshotManager::fileName; }
    void Share() {
        Click("SetScreen");
        ASSERT_TRUE(RunUntil([&] { return !shots->sharing(); }, 2));
    }
    // Width and height of the PNG at the path; 0 x 0 when it is none.
    static std::pair<int, int> SizeOf(const std::string& path) {
        SDL_Surface* s = engine::PngFile::Load(path);
        if (!s) return {0, 0};
        std::pair<int, int> size{s->w, s->h};
        SDL_FreeSurface(s);
        return size;
    }

    ScreenshotManager* shots = nullptr;
    UIController* ui = nullptr;
};

// Every field's card shows the whole board: each slot, where the capture puts it, lies between the
// headline's band and the score's.
class ShareCardOfField : public ShareCard, public ::testing::WithParamInterface<const char*> {
protected:
    std::string StartField() const override { return GetParam(); }
};

TEST_P(ShareCardOfField, FitsTheWholeBoardBetweenTheBands) {
    Share();
    const engine::SceneObject& picture = *engine::Scene::Find("FieldTexture");
    const float scale = picture.rectSize().x / engine::Renderer::canvasWidth;
    const engine::SceneObject& top = *engine::Scene::Find("ShareHeadlineBand");
    const engine::SceneObject& bottom = *engine::Scene::Find("ShareScoreBand");
    const float ceiling = top.localPosition().y - top.rectSize().y / 2;
    const float floor = bottom.localPosition().y + bottom.rectSize().y / 2;
    const float side = ShareCardBuilder::cardSize / 2;
    const GameController& board = *GameController::instance;
    int slots = 0;
    for (int i = 0; i < board.Width(); ++i)
        for (int j = 0; j < board.Height(); ++j) {
            const ButtonController* slot = board.backField().Inside(i, j) ? board.backField()(i, j) : nullptr;
            if (!slot) continue;
            const engine::SceneObject& o = slot->gameObject();
            const float halfW = o.rectSize().x * o.lossyScale().x / 2 * scale, halfH = o.rectSize().y * o.lossyScale().y / 2 * scale;
            const float x = picture.localPosition().x + o.position().x * scale;
            const float y = picture.localPosition().y + o.position().y * scale;
            EXPECT_LE(y + halfH, ceiling) << i << "," << j << " under the headline";
            EXPECT_GE(y - halfH, floor) << i << "," << j << " under the score";
            EXPECT_LE(std::abs(x) + halfW, side) << i << "," << j << " off the card";
            slots += 1;
        }
    EXPECT_GT(slots, 0);
}

INSTANTIATE_TEST_SUITE_P(Fields, ShareCardOfField,
                         ::testing::Values("Hexagon", "Rectangle", "Square", "Triangle", "Cross", "CustomField_3"));

TEST_F(ShareCard, WritesTheCardAndSharesTheBestScoreWithALineFeed) {
    GameData::TopScore(1234);
    GameData::score = 5;
    Click("SetScreen");
    EXPECT_TRUE(shots->sharing());
    EXPECT_TRUE(engine::Scene::Find("ShareCard")->activeSelf()) << "the layout is shown while the card is made";
    EXPECT_TRUE(shots->Hides(*ui->lockImage));
    EXPECT_TRUE(shots->Hides(ui->tweenPos->gameObject())) << "the windows are out of the capture";
    ASSERT_TRUE(RunUntil([&] { return !shots->sharing(); }, 2));
    EXPECT_EQ(shots->screenshotPath(), Path());
    EXPECT_EQ(SizeOf(Path()), std::make_pair(1080, 1080));
    EXPECT_EQ(engine::Desktop::clipboard(), "I've scored 1234 points in Tessellon! Can you beat it?\n")
        << "the best score, not the score of the game";
    EXPECT_EQ(engine::Desktop::lastUrl(), engine::Desktop::FileUrl(Path()));
    EXPECT_EQ(engine::Scene::Find("ShareHeadline")->GetComponent<engine::Text>()->text(), "I've got\na new record!");
    EXPECT_EQ(engine::Scene::Find("ShareScore")->GetComponent<engine::Text>()->text(), "1234");
    EXPECT_FALSE(engine::Scene::Find("ShareCard")->activeSelf()) << "the layout is hidden again";
    for (engine::SceneObject* o : shots->inactive) EXPECT_FALSE(shots->Hides(*o)) << o->name() << " is shown again";
    EXPECT_TRUE(ui->lockImage->activeSelf());
    EXPECT_FALSE(ui->gameOverScreen->activeSelf()) << "what the screens hid stays hidden";
    EXPECT_EQ(Dump()["windows"], nlohmann::json({"pauseMenu"}));

    ASSERT_TRUE(engine::FileSystem::WriteAtomic(Path(), "not a picture"));
    GameData::TopScore(0);
    Share();
    EXPECT_EQ(SizeOf(Path()), std::make_pair(1080, 1080)) << "a second share replaces the file";
    EXPECT_EQ(engine::Desktop::clipboard(), "I've scored 0 points in Tessellon! Can you beat it?\n");
}

TEST_F(ShareCard, ASecondShareWhileOneIsMadeIsIgnored) {
    Click("SetScreen");  // the capture is taken; the card follows at the end of the next frame
    ASSERT_TRUE(shots->sharing());
    shots->SetScreen();
    ASSERT_TRUE(RunUntil([&] { return !shots->sharing(); }, 2));
    RunFrames(3);
    EXPECT_EQ(engine::Desktop::urlRequests(), 1) << "one card shared";
    for (engine::SceneObject* o : shots->inactive) EXPECT_FALSE(shots->Hides(*o)) << o->name();
    EXPECT_FALSE(engine::Scene::Find("ShareCard")->activeSelf());
    Share();
    EXPECT_EQ(engine::Desktop::urlRequests(), 2) << "the next share after it runs";
}

// The pause menu closed by the back key while the card is made: the game resumes undimmed and
// takes a move, the windows are not brought back by the share.
TEST_F(ShareCard, TheScreensKeepTheirOwnChangesMadeWhileTheCardIsMade) {
    Click("SetScreen");
    Back();
    ASSERT_TRUE(RunUntil([&] { return !shots->sharing(); }, 2));
    Settle();
    EXPECT_EQ(Dump()["windows"], nlohmann::json::array());
    EXPECT_FALSE(ui->lockImage->activeSelf()) << "the dimmer went with the menu";
    const GameController& board = *GameController::instance;
    for (int i = 0; i < board.Width(); ++i)
        for (int j = 0; j < board.Height(); ++j)
            if (board.cells()(i, j) && Dump()["selected"].is_null()) {
                Tap(i, j);
                EXPECT_EQ(Dump()["selected"], nlohmann::json({i, j})) << "the board takes taps";
            }
    EXPECT_FALSE(Dump()["selected"].is_null());
}

// At game over the card shows the full board under the game-over screen, which stays as it was
// (no count-up starts again) and still restarts the game.
TEST_F(ShareCard, FromTheGameOverScreenTheScreenStaysAndRestarts) {
    ASSERT_NO_FATAL_FAILURE(ToGameOver());
    RunFor(2);
    const std::string score = engine::Scene::Find("FinalScore")->GetComponent<engine::Text>()->text();
    Share();
    EXPECT_EQ(engine::Desktop::urlRequests(), 1);
    EXPECT_FALSE(shots->Hides(*ui->gameOverScreen));
    EXPECT_EQ(engine::Scene::Find("FinalScore")->GetComponent<engine::Text>()->text(), score);
    Click("Restart");
    Settle();
    EXPECT_EQ(GameManager::instance->stateMachine.CurrentState(), State::IN_GAME);
}

// While the card is made, the windows it hides still cover the game screen: a tap where the game
// screen's buttons lie opens nothing under the pause menu.
TEST_F(ShareCard, WhileTheCardIsMadeNoTapReachesTheGameScreenUnderThePauseMenu) {
    Click("ExitPauseMenu");
    Settle();
    Autoplay::Move move;
    ASSERT_TRUE(Autoplay::PickMove(*GameController::instance, move));
    Tap(move.from.i, move.from.j);
    Tap(move.to.i, move.to.j);  // a move, so that the undo pop-up would open
    Settle();
    ASSERT_TRUE(GameController::instance->CanUndo());
    Click("Pause");
    Settle();
    for (const char* button : {"ShowShop", "ShowUndoBonus", "ShowHammerBonus"}) {
        SCOPED_TRACE(button);
        Click("SetScreen");
        ASSERT_TRUE(shots->sharing());
        Click(button);
        ASSERT_TRUE(RunUntil([&] { return !shots->sharing(); }, 2));
        Settle();
        EXPECT_EQ(GameManager::instance->stateMachine.CurrentState(), State::PAUSED);
        EXPECT_EQ(Dump()["windows"], nlohmann::json({"pauseMenu"}));
    }
    Click("ExitPauseMenu");
    Settle();
    EXPECT_EQ(GameManager::instance->stateMachine.CurrentState(), State::IN_GAME);
    EXPECT_EQ(Dump()["windows"], nlohmann::json::array());
}

// On the game-over screen a tap on the hidden screen's place during the card leaves it answering.
TEST_F(ShareCard, WhileTheCardIsMadeTheGameOverScreenKeepsItsTaps) {
    ASSERT_NO_FATAL_FAILURE(ToGameOver());
    Click("SetScreen");
    Click("Pause");
    ASSERT_TRUE(RunUntil([&] { return !shots->sharing(); }, 2));
    Settle();
    EXPECT_FALSE(ui->lockImage->activeSelf()) << "nothing covers Restart and Home";
    Click("Restart");
    Settle();
    EXPECT_EQ(GameManager::instance->stateMachine.CurrentState(), State::IN_GAME);
}

// The game closed at any frame of a share, from the pause menu or the game-over screen: the share
// stops with everything else, and the runtime goes without touching what is gone.
TEST_F(ShareCard, TheGameClosesAtAnyMomentOfAShare) {
    for (bool over : {false, true}) {
        for (int frames = 0; frames < 4; ++frames) {
            SCOPED_TRACE(::testing::Message() << (over ? "game over" : "paused") << ", closed after " << frames << " frames");
            TearDown();
            SetUp();
            if (over) {
                Click("ExitPauseMenu");
                Settle();
                testing::FillBoard(*GameController::instance, 0);
                GameManager::instance->GameOver();
                ASSERT_TRUE(RunUntil([] { return GameManager::instance->stateMachine.CurrentState() == State::GAME_OVER; }, 3));
            }
            Click("SetScreen");
            ASSERT_TRUE(shots->sharing());
            RunFrames(frames);
            runtime_->RequestClose();
            driver_.reset();
            runtime_.reset();
            EXPECT_EQ(engine::Scene::roots().size(), 0u);
        }
    }
}

TEST_F(ShareCard, ACardThatCannotBeWrittenSharesTheTextAloneAndTheGameGoesOn) {
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(Path(), "an older card"));
    std::filesystem::create_directory(Path() + engine::FileSystem::temporarySuffix);  // the write cannot go through
    engine::Log::SetQuiet(true);
    const int errors = engine::Log::errorCount();
    Share();
    EXPECT_GT(engine::Log::errorCount(), errors) << "the failure is logged";
    EXPECT_EQ(engine::Desktop::urlRequests(), 0) << "no older picture stands in for the card";
    EXPECT_EQ(engine::Desktop::clipboard(), "I've scored 0 points in Tessellon! Can you beat it?\n");
    EXPECT_FALSE(shots->Hides(ui->tweenPos->gameObject()));
    Click("ExitPauseMenu");
    Settle();
    EXPECT_EQ(Dump()["windows"], nlohmann::json::array());
}

}  // namespace
}  // namespace tessellon
