// The player's look: chosen in the settings, stored with them, shown at once on the screen and the
// share card's picture, and kept for the next start; the desktop's look (headless: none, so dark)
// until the player chooses.
#include "scene/look_choice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/color_swap.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/settings.h"
#include "engine/text.h"
#include "support/game_fixture.h"

namespace tessellon {
namespace {

// The colour of one pixel of a PNG file, 0xRRGGBB; -1 when it cannot be read.
long PixelOf(const std::string& path, int x, int y) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return -1;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return -1;
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    const long rgb = long(p[0]) << 16 | long(p[1]) << 8 | p[2];
    SDL_FreeSurface(rgba);
    return rgb;
}

class LookTest : public testing::GameFixture {
protected:
    // The screen's colour in its top left corner, where only the background shows.
    long Ground() {
        const std::string path = folder_.File("look.png");
        return runtime_->SaveScreenshot(path) ? PixelOf(path, 4, 4) : -1;
    }
    std::string Caption() const { return engine::Scene::Find("LookCaption")->GetComponent<engine::Text>()->text(); }
    void CloseTheMenus() {
        Click("HideSettings");  // straight back to the game
        ASSERT_EQ(driver_->Execute("wait 1"), std::nullopt);
    }
};

TEST_F(LookTest, TheSettingCyclesThroughTheLooksAndEachShowsAtOnce) {
    Settle();
    EXPECT_EQ(LookChoice::Current(), LookChoice::Choice::DESKTOP);
    EXPECT_EQ(Caption(), "Look: desktop (dark)");  // headless: no desktop to ask
    EXPECT_EQ(Ground(), long(Palette::Of(Look::DARK).background));
    struct Step {
        const char* caption;
        const char* choice;
        Look shown;
    };
    const Step steps[] = {
        {"Look: dark", "dark", Look::DARK},
        {"Look: light", "light", Look::LIGHT},
        {"Look: high contrast", "high contrast", Look::HIGH_CONTRAST},
        {"Look: desktop (dark)", "desktop", Look::DARK},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.choice);
        Click("Pause");
        Click("ShowSettings");
        Click("Look");
        EXPECT_EQ(Caption(), step.caption);
        EXPECT_EQ(Dump()["look"], step.choice);
        EXPECT_EQ(Dump()["lookShown"], LookChoice::Name(step.shown));
        CloseTheMenus();
        EXPECT_EQ(Ground(), long(Palette::Of(step.shown).background));
    }
}

TEST_F(LookTest, TheChoiceIsStoredAndShownAtTheNextStart) {
    Settle();
    Click("Pause");
    Click("ShowSettings");
    Click("Look");
    Click("Look");  // light
    CloseTheMenus();
    ASSERT_TRUE(engine::Settings::Flush());
    StartAgain();
    EXPECT_EQ(LookChoice::Current(), LookChoice::Choice::LIGHT);
    EXPECT_EQ(Caption(), "Look: light");
    EXPECT_EQ(Ground(), long(Palette::Of(Look::LIGHT).background));
    engine::Settings::SetInt(LookChoice::settingKey, 9);  // a number no version writes
    EXPECT_EQ(LookChoice::Current(), LookChoice::Choice::DESKTOP);
}

TEST_F(LookTest, TheShareCardIsDrawnInTheLookShown) {
    LookChoice::Set(LookChoice::Choice::HIGH_CONTRAST);
    LookChoice::Apply();
    Settle();
    Click("Pause");
    Click("SetScreen");
    RunFor(0.5f);
    const std::string card = folder_.File("Screenshot.png");
    ASSERT_TRUE(std::ifstream(card).good());
    EXPECT_EQ(PixelOf(card, 10, 540), long(Palette::Of(Look::HIGH_CONTRAST).background));  // beside the board
}

}  // namespace
}  // namespace tessellon
