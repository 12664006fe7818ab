// The "+ N" of every merge: one per link of a chain, from a fixed pool that drops a gain when all
// its texts float, and gone when the board comes to rest.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/game_controller.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "presentation/hexagon_controller.h"
#include "support/game_fixture.h"
#include "support/headless_game.h"

namespace tessellon {
namespace {

class ScoreGain : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Settle();
    }
    GameController& board() { return *GameController::instance; }

    // The texts floating now.
    std::multiset<std::string> Floating() {
        std::multiset<std::string> shown;
        for (const engine::SceneObject* text : board().scoreTexts)
            if (text->activeInHierarchy()) shown.insert(text->GetComponent<engine::Text>()->text());
        return shown;
    }
};

TEST_F(ScoreGain, EveryLinkOfAChainShowsItsGain) {
    // Four 2s make a 3 at (4,3) (2 points), which then touches three 3s (3 points).
    testing::ArrangeBoard(board(), {{3, 4, 2}, {4, 4, 2}, {5, 4, 2}, {3, 3, 3}, {5, 3, 3}, {6, 3, 3}, {4, 0, 2}},
                          {1, 1, 1});
    Settle();
    std::multiset<std::string> seen;
    Tap(4, 0);
    Tap(4, 3);
    ASSERT_TRUE(RunUntil([&] {
        for (const std::string& s : Floating()) seen.insert(s);
        return seen.count("+ 2") && seen.count("+ 3");
    }, 10));
    const engine::Vec3 merged = board().cells()(4, 3)->gameObject().position();
    for (const engine::SceneObject* text : board().scoreTexts)
        if (text->activeInHierarchy()) {
            EXPECT_LT(text->position().x, merged.x) << "beside the group, left of the coins";
        }
    Settle();
    EXPECT_TRUE(RunUntil([&] { return Floating().empty(); }, 2)) << "each hides at the end of its float";
}

TEST_F(ScoreGain, APoolOfThreeDropsTheFourthAndRestHidesThem) {
    const engine::Vec3 at{0, 0, 0};
    for (int32_t gain : {1, 2, 3, 4}) board().ShowScoreGain(gain, at);
    EXPECT_EQ(Floating(), (std::multiset<std::string>{"+ 1", "+ 2", "+ 3"})) << "the fourth finds none free";
    board().BringToRest();
    EXPECT_TRUE(Floating().empty());
    board().ShowScoreGain(5, at);
    EXPECT_EQ(Floating(), (std::multiset<std::string>{"+ 5"})) << "free again after the rest";
}

}  // namespace
}  // namespace tessellon
