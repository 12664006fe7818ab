// The first game's guide, played through on every field in windows of every shape: its hints come
// in order (the scripted move, what merged, the queue, a move that brings the queue in, a full
// board, the coins), each text fits its bubble, and each bubble stays inside the window, off the
// banner and off the cells and buttons it points at.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board/button_controller.h"
#include "board/game_controller.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/game_manager.h"
#include "scene/autoplay.h"
#include "support/game_fixture.h"
#include "ui/screen_layout.h"
#include "ui/tutorial_guide.h"

namespace tessellon {
namespace {
using Step = TutorialGuide::Step;
using engine::Vec2;

struct Window {
    int width, height;
};
const Window kWindows[] = {{360, 640}, {720, 1280}, {1080, 2400}, {1024, 1024}, {1280, 1024}, {1200, 640}, {1920, 1080}};
const char* const kFields[] = {"Hexagon",       "Rectangle",     "Square",        "Triangle",
                               "Cross",         "CustomField_1", "CustomField_2", "CustomField_3",
                               "CustomField_4", "CustomField_5", "CustomField_6"};

Box BoxOf(const engine::SceneObject& o) {
    const engine::Vec3 at = o.position(), scale = o.lossyScale();
    return Box::Around({at.x, at.y}, {o.rectSize().x * scale.x, o.rectSize().y * scale.y});
}

class TutorialGuideTest : public testing::GameFixture,
                          public ::testing::WithParamInterface<std::tuple<Window, const char*>> {
protected:
    bool FirstRun() const override { return true; }
    std::string StartField() const override { return ""; }
    std::pair<int, int> OutputSize() const override {
        const Window w = std::get<0>(GetParam());
        return {w.width, w.height};
    }
    void SetUp() override {
        GameFixture::SetUp();
        guide = engine::Scene::Find("Screens")->GetComponent<TutorialGuide>();
        ASSERT_NE(guide, nullptr);
    }

    Box Slot(int i, int j) const { return BoxOf(GameController::instance->backField()(i, j)->gameObject()); }
    Box InGame(const char* name) const { return BoxOf(*engine::Scene::Find("InGameButtons")->FindInChildren(name)); }

    // The hint shown now: its text inside its bubble, the bubble inside the window and off the
    // banner and off what it points at (and what the test names as its target).
    void CheckShown(Step step, const std::vector<Box>& pointedAt) {
        SCOPED_TRACE(std::string("hint: ") + TutorialGuide::Text(step));
        ASSERT_EQ(guide->step(), step);
        const HintBubble* bubble = guide->ShownBubble();
        ASSERT_NE(bubble, nullptr);
        ASSERT_TRUE(bubble->box->activeInHierarchy()) << "the bubble is not shown";
        const Box box = BoxOf(*bubble->box);
        // The text, measured as it is drawn, inside the bubble with its padding.
        const engine::Text& text = *bubble->text;
        const Vec2 measured{text.preferredWidth(), text.preferredHeight()};
        const Box label = BoxOf(text.gameObject());
        EXPECT_GE(label.size().x + 0.5f, measured.x) << "the text is wider than its label";
        EXPECT_GE(label.size().y + 0.5f, measured.y) << "the text is taller than its label";
        const Box inner{{box.min.x + TutorialGuide::padding - 0.5f, box.min.y + TutorialGuide::padding - 0.5f},
                        {box.max.x - TutorialGuide::padding + 0.5f, box.max.y - TutorialGuide::padding + 0.5f}};
        EXPECT_TRUE(inner.Contains(label)) << "the text runs out of its bubble";
        if (bubble->next && bubble->next->activeInHierarchy()) {
            const Box button = BoxOf(*bubble->next);
            EXPECT_TRUE(inner.Contains(button)) << "the button runs out of the bubble";
            EXPECT_FALSE(button.Overlaps(label)) << "the button covers the text";
        }
        EXPECT_TRUE(ScreenLayout::Canvas().Contains(box)) << "the bubble leaves the window";
        EXPECT_FALSE(box.Overlaps(ScreenLayout::BannerRoom())) << "the bubble covers the banner";
        EXPECT_FALSE(box.Overlaps(guide->Target())) << "the bubble covers what it points at";
        for (const Box& target : pointedAt) EXPECT_FALSE(box.Overlaps(target)) << "the bubble covers what it points at";
        for (const Box& clear : guide->KeptClear()) EXPECT_FALSE(box.Overlaps(clear)) << "the bubble covers what it keeps clear";
    }

    TutorialGuide* guide = nullptr;
};

TEST_P(TutorialGuideTest, TeachesInShortStepsWithEveryHintInItsBubble) {
    Click(std::string("Mode_") + std::get<1>(GetParam()));
    Settle();
    CheckShown(Step::PickUp, {Slot(1, 1), Slot(1, 4)});
    Tap(1, 1);
    Settle();
    CheckShown(Step::MoveThere, {Slot(1, 1), Slot(1, 4)});
    Tap(1, 4);
    Settle();
    CheckShown(Step::Merged, {Slot(1, 4)});
    Click("TutorialNext");
    CheckShown(Step::Queue, {BoxOf(*engine::Scene::Find("QueuePanel"))});
    Click("TutorialNext");
    CheckShown(Step::Batch, {BoxOf(*engine::Scene::Find("QueuePanel"))});
    EXPECT_FALSE(BoxOf(*guide->ShownBubble()->box).Overlaps(engine::Scene::Find("Screens")->GetComponent<ScreenLayout>()->Places().board))
        << "the bubble covers the board the player is to move on";
    // Any moves, until one merges nothing and brings the queue in.
    for (int moves = 0; moves < 30 && guide->step() == Step::Batch; ++moves) {
        Autoplay::Move move;
        ASSERT_TRUE(Autoplay::PickMove(*GameController::instance, move));
        Tap(move.from.i, move.from.j);
        Tap(move.to.i, move.to.j);
        Settle();
    }
    CheckShown(Step::FullBoard, {});
    Click("TutorialNext");
    CheckShown(Step::Coins, {InGame("ShowUndoBonus"), InGame("ShowHammerBonus"), InGame("ShowShop")});
    Click("TutorialNext");
    EXPECT_EQ(guide->step(), Step::None);
    EXPECT_EQ(guide->ShownBubble(), nullptr);
    EXPECT_FALSE(engine::Scene::Find("TutorialHintBox")->activeInHierarchy());
}

std::string Name(const ::testing::TestParamInfo<std::tuple<Window, const char*>>& info) {
    const Window w = std::get<0>(info.param);
    return std::string(std::get<1>(info.param)) + "_" + std::to_string(w.width) + "x" + std::to_string(w.height);
}

INSTANTIATE_TEST_SUITE_P(EveryFieldAndWindow, TutorialGuideTest,
                         ::testing::Combine(::testing::ValuesIn(kWindows), ::testing::ValuesIn(kFields)), Name);

}  // namespace
}  // namespace tessellon
