// The labels that follow game data: the coin balance, the score, the best score and the prices, and
// the new-field opener.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "flow/game_data.h"
#include "support/game_fixture.h"
#include "ui/mode_price_text.h"
#include "ui/new_field.h"
#include "ui/new_field_price_text.h"

namespace tessellon {
namespace {

// The object must exist and carry a Text; neither is checked, and a wrong name would dereference
// null.
std::string TextOf(const char* name) { return engine::Scene::Find(name)->GetComponent<engine::Text>()->text(); }

class Counters : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Lets the opening board come to rest, so that the labels are not still changing when a
        // test writes its values.
        Settle();
    }
};

TEST_F(Counters, TheBalanceFollowsEveryAcceptedChangeOnly) {
    GameData::coins(120);
    EXPECT_EQ(TextOf("CoinsLabel"), "120");
    GameData::coins(-1);
    EXPECT_EQ(TextOf("CoinsLabel"), "120") << "a refused change leaves the label";
}

TEST_F(Counters, ScoreAndBestFollowTheScoreWrites) {
    // The best score rises with it because 75 beats the empty record of a fresh data folder.
    GameData::Score(75);
    EXPECT_EQ(TextOf("Score"), "75");
    EXPECT_EQ(TextOf("Best"), "75");
    GameData::score = 0;  // the per-game reset writes no event
    EXPECT_EQ(TextOf("Score"), "75");
}

TEST_F(Counters, BonusPricesFollowTheirLevels) {
    EXPECT_EQ(TextOf("ShowUndoBonusPrice"), "50  ?");
    EXPECT_EQ(TextOf("ShowHammerBonusPrice"), "100  ?");
    // The expected prices fit a base times the level plus one: the hammer's 100 becomes 300 at
    // level 2, the undo's 50 becomes 100 at level 1.
    GameData::HummerBonusLevel(2);
    GameData::UndoBonusLevel(1);
    EXPECT_EQ(TextOf("ShowHammerBonusPrice"), "300  ?");
    EXPECT_EQ(TextOf("ShowUndoBonusPrice"), "100  ?");
    // The popup has a price label of its own, which must show the raised price as well.
    Click("ShowHammerBonus");
    EXPECT_EQ(TextOf("HammerBonusPrice"), "300  ?");
}

TEST_F(Counters, ModeAndNewFieldPricesAreFixed) {
    engine::SceneObject& root = engine::Scene::CreateRoot("labels");
    // The Text is added first, because the price component writes to the Text of its own object.
    root.AddChild("mode").AddComponent<engine::Text>().gameObject().AddComponent<ModePriceText>();
    root.AddChild("field").AddComponent<engine::Text>().gameObject().AddComponent<NewFieldPriceText>();
    EXPECT_EQ(root.FindInChildren("mode")->GetComponent<engine::Text>()->text(), "0  ?");
    EXPECT_EQ(root.FindInChildren("field")->GetComponent<engine::Text>()->text(), "1000  ?");
}

TEST_F(Counters, TheNewFieldOpenerCallsItsListenerOnce) {
    NewField& opener = engine::Scene::CreateRoot("opener").AddComponent<NewField>();
    opener.OpenPop_up();  // nobody listens: nothing happens
    int calls = 0;
    opener.open = true;
    // Adds 1 for true and 100 for false, so that one number proves both the count and the
    // argument: a second call would give 2, a wrong flag 100.
    opener.onClicked.AddKeyed(&calls, [&calls](bool open) { calls += open ? 1 : 100; });
    opener.OpenPop_up();
    // The repeated opening must not reach the listener, while the unheard one at the start must
    // not have used up its single call.
    opener.OpenPop_up();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tessellon
