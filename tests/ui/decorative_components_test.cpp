// The start screen's fade into the game, the texture turn, the drawing order, the position lock and
// the shadow restyling.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/animating.h"
#include "engine/game_time.h"
#include "engine/idle.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/sorting_layers.h"
#include "engine/text.h"
#include "engine/text_shadow.h"
#include "support/engine_fixture.h"
#include "ui/component_setup.h"
#include "ui/game_start.h"
#include "ui/layer_order.h"
#include "ui/lock_position.h"
#include "ui/rotation_clock.h"
#include "ui/rotation_matrix.h"

namespace tessellon {
namespace {

using engine::Color;
using engine::Scene;
using engine::SceneObject;
using engine::Vec2;

class DecorativeComponents : public testing::EngineFixture {
protected:
    // Opens the file anew on each call, so it includes the lines written since the last one. If
    // there is no log yet, the result is an empty string.
    std::string LogText() const {
        std::ifstream in(folder_.File("tessellon.log"));
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// A start scene of a GameStart and its mask, with a stand-in for the game scene that notes the
// frame it is built in.
class StartFade : public DecorativeComponents {
protected:
    // The game scene is registered and the mask built before GameStart is added, so both are there
    // for it to find. startAlpha is kept so that FadeFrames can tell when the mask first changes.
    void Begin(float maskAlpha) {
        Scene::Register(GameStart::gameScene, [this] {
            builtAtFrame = engine::GameTime::frameCount();
            Scene::CreateRoot("Game");
        });
        SceneObject& root = Scene::CreateRoot("GameStart");
        root.AddChild("Mask").AddComponent<engine::Image>(nullptr, Color{0, 0, 0, maskAlpha});
        root.AddComponent<GameStart>();
        mask = Scene::Find("Mask")->GetComponent<engine::Image>();
        startAlpha = maskAlpha;
    }
    // Runs until the game scene is built; returns the number of frames in which the mask changed.
    int FadeFrames() {
        // Frame numbers are taken at the first change of the mask and at the build, and both ends
        // count: a fade seen first in frame 121 with the build in frame 152 gives 32. The result
        // is -1 if either never happens within 10 s of game time.
        int first = -1;
        while (builtAtFrame < 0 && engine::GameTime::time() < 10) {
            runtime_->Frame();
            // Also read after the frame that loads the game, which works because the start object
            // and its mask outlive the load.
            if (first < 0 && mask->color().a != startAlpha) {
                first = static_cast<int>(engine::GameTime::frameCount());
                firstFadeTime = engine::GameTime::time();
            }
        }
        return builtAtFrame < 0 || first < 0 ? -1 : static_cast<int>(builtAtFrame - first) + 1;
    }

    engine::Image* mask = nullptr;
    float startAlpha = 0;
    float firstFadeTime = 0;
    int64_t builtAtFrame = -1;
};

TEST_F(StartFade, LoadsTheGameOnTheThirtySecondFadeFrameFromClear) {
    Begin(0);
    EXPECT_EQ(FadeFrames(), 32);
    EXPECT_GE(firstFadeTime, 2.f);
    // 32 frames to 0.96 make 0.03 a frame, so the last one reads 0.93 and writes 0.96.
    EXPECT_NEAR(mask->color().a, 0.96f, 1e-4f);  // 0.93 read in the last step
}

TEST_F(StartFade, LoadsTheGameOnTheFirstFadeFrameWhenAlreadyCovered) {
    Begin(0.9f);
    // The mask must still change in that frame, or FadeFrames would return -1.
    EXPECT_EQ(FadeFrames(), 1);
    EXPECT_NEAR(firstFadeTime, 2.f, 2.f / 60);
}

// The parameter picks the input: true presses a key, false taps. The fade itself is measured by
// the helpers of StartFade.
class StartSkip : public StartFade, public ::testing::WithParamInterface<bool> {};

TEST_P(StartSkip, ATapOrAKeyBeginsTheFadeAtOnce) {
    Begin(0);
    RunFor(0.5f);
    if (GetParam()) runtime_->QueueKey(SDLK_SPACE, false);
    else runtime_->QueueTap({0, 0});
    // The input cuts short only the wait; the fade keeps its full 32 frames.
    EXPECT_EQ(FadeFrames(), 32);
    // The input is queued at 0.5 s, which leaves it about six frames to take effect.
    EXPECT_LT(firstFadeTime, 0.6f) << "no 2 s wait";
}

INSTANTIATE_TEST_SUITE_P(ByKeyOrTap, StartSkip, ::testing::Bool());

TEST_F(StartFade, OutlivesTheLoadAndUncoversTheGameThenRests) {
    Begin(0);
    ASSERT_GT(FadeFrames(), 0);
    EXPECT_NE(Scene::Find("Game"), nullptr);
    EXPECT_NE(Scene::Find("GameStart"), nullptr);  // kept alive
    // The uncovering starts after the load and takes uncoverSeconds; the extra 0.1 s allows for
    // whole frames.
    RunFor(GameStart::uncoverSeconds + 0.1f);
    EXPECT_EQ(Scene::Find("Mask"), nullptr);  // the game is not covered
    EXPECT_NE(Scene::Find("GameStart"), nullptr);
    // Nothing may still count as moving or busy, although the GameStart object stays in the scene.
    EXPECT_FALSE(engine::Animating::Any());
    EXPECT_FALSE(engine::Idle::Busy());
}

TEST_F(StartFade, WithoutAMaskTheGameStillComesAtTheFirstFadeFrame) {
    // Begin is not used, since it would add a mask.
    Scene::Register(GameStart::gameScene, [this] { builtAtFrame = engine::GameTime::frameCount(); });
    Scene::CreateRoot("GameStart").AddComponent<GameStart>();
    // The 2 s wait and about six frames more. A fade of 32 frames takes over half a second and
    // would not be done by then, so the game must have come without one.
    RunFor(2.1f);
    EXPECT_GT(builtAtFrame, 0);
    EXPECT_FALSE(engine::Animating::Any());
}

TEST_F(DecorativeComponents, RotationMatrixTurnsAboutThePivot) {
    const engine::Matrix4x4 still = RotationMatrix::Matrix(0, {0.5f, 0.5f});
    EXPECT_TRUE(still.IsIdentity());
    const engine::Matrix4x4 quarter = RotationMatrix::Matrix(90, {0.5f, 0.5f});
    struct Case {
        Vec2 from, to;
    };
    // A quarter turn maps an offset (x, y) from the pivot to (-y, x). The corner (0, 0) lies at
    // (-0.5, -0.5) from the pivot, turns to (0.5, -0.5) and so lands on (1, 0); the pivot itself
    // stays.
    for (const Case& c : {Case{{0, 0}, {1, 0}}, Case{{1, 0}, {1, 1}}, Case{{0.5f, 0.5f}, {0.5f, 0.5f}}, Case{{0, 1}, {0, 0}}}) {
        const Vec2 seen = quarter.Apply(c.from);
        EXPECT_NEAR(seen.x, c.to.x, 1e-5f) << c.from.x << "," << c.from.y;
        EXPECT_NEAR(seen.y, c.to.y, 1e-5f) << c.from.x << "," << c.from.y;
    }
    // The written-out translation column.
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    // Matrix takes degrees, so the half radian is converted. The column is the pivot minus the
    // turned pivot, and the unequal 0.2 and 0.7 reveal swapped axes that a pivot in the middle
    // could hide.
    const engine::Matrix4x4 m = RotationMatrix::Matrix(0.5f * 180 / 3.14159265f, {0.2f, 0.7f});
    EXPECT_NEAR(m.m[0][3], 0.2f - c * 0.2f + s * 0.7f, 1e-5f);
    EXPECT_NEAR(m.m[1][3], 0.7f - s * 0.2f - c * 0.7f, 1e-5f);
}

TEST_F(DecorativeComponents, RotationMatrixSetsTheImageMatrixAndItsClockTurnsItWhileShown) {
    SceneObject& rays = Scene::CreateRoot("rays");
    auto& image = rays.AddComponent<engine::Image>();
    rays.AddComponent<RotationClock>();
    auto& rotation = rays.AddComponent<RotationMatrix>();
    RunFrames(1);
    EXPECT_TRUE(engine::Animating::Any());
    RunFor(1);
    EXPECT_NEAR(rotation.time, 1.f, 2.f / 60);
    // Worked out from the component's own time rather than from the second that was run, so the
    // matrices can be compared exactly while the time above is allowed two frames.
    EXPECT_EQ(image.textureMatrix(), RotationMatrix::Matrix(rotation.time * rotation.rotationSpeed, rotation.texPivot));
    rays.SetActive(false);
    EXPECT_FALSE(engine::Animating::Any());  // hidden, it lets the loop sleep
    // The time has to stand still while hidden, not just the drawing: 30 more frames must leave it
    // unchanged.
    const float time = rotation.time;
    RunFor(0.5f);
    EXPECT_EQ(rotation.time, time);
}

TEST_F(DecorativeComponents, LayerOrderSortsTheGraphicOrWarnsWithoutOne) {
    SceneObject& drawn = Scene::CreateRoot("drawn");
    auto& image = drawn.AddComponent<engine::Image>();
    drawn.AddConfigured<LayerOrder>([](LayerOrder& l) {
        l.sortingLayerName = "Overlay";
        l.sortingOrder = 3;
    });
    // This object has no graphic to sort, so it must give the warning, and under its own name.
    Scene::CreateRoot("Empty").AddComponent<LayerOrder>();
    RunFrames(1);
    EXPECT_EQ(image.sortingLayer(), engine::SortingLayers::ValueOf("Overlay"));
    EXPECT_EQ(image.sortingOrder(), 3);
    // The newline is part of the search, so the message has to end with the object's name.
    EXPECT_NE(LogText().find("[warning] No renderer on Empty\n"), std::string::npos);
    EXPECT_EQ(LogText().find("No renderer on drawn"), std::string::npos);
}

TEST_F(DecorativeComponents, LockPositionHoldsAChildOfAMovingObject) {
    SceneObject& parent = Scene::CreateRoot("parent");
    parent.SetAnchoredPosition({10, 20});
    SceneObject& child = parent.AddChild("child");
    child.SetAnchoredPosition({5, 5});
    child.AddComponent<LockPosition>();
    // Gives the lock one frame before the position to hold is read.
    RunFrames(1);
    const engine::Vec3 start = child.position();
    for (Vec2 to : {Vec2{100, -40}, Vec2{-300, 250}, Vec2{0, 0}}) {
        // The first move shifts the parent by (90, -60), which an unlocked child would follow. The
        // check comes after a frame, so the lock has had its turn to correct the child.
        parent.SetAnchoredPosition(to);
        RunFrames(1);
        EXPECT_NEAR(child.position().x, start.x, 1e-3f);
        EXPECT_NEAR(child.position().y, start.y, 1e-3f);
    }
}

TEST_F(DecorativeComponents, ComponentSetupRestylesEveryShadowHiddenOnesTooAndLogsTheLabels) {
    SceneObject& root = Scene::CreateRoot("root");
    auto& setup = root.AddConfigured<ComponentSetup>([](ComponentSetup& c) {
        c.shadowColor = {1, 0, 0, 1};
        c.shadowDistance = {3, -4};
    });
    SceneObject& shown = root.AddChild("shown");
    shown.AddComponent<engine::Text>("a", 20.f);
    auto& shownShadow = shown.AddComponent<engine::TextShadow>();
    SceneObject& hidden = root.AddChild("hidden");
    // Switched off before its child is added, so deep is not itself switched off but hidden
    // through its parent. A search of active objects alone would miss it.
    hidden.SetActive(false);
    SceneObject& deep = hidden.AddChild("deep");
    deep.AddComponent<engine::Text>("b", 20.f);
    auto& deepShadow = deep.AddComponent<engine::TextShadow>();
    root.AddChild("plain").AddComponent<engine::Text>("c", 20.f);  // a label without a shadow counts too
    setup.AddShadowsToText();
    for (const engine::TextShadow* shadow : {&shownShadow, &deepShadow}) {
        // The extra parentheses keep the macro from splitting the braces at their commas.
        EXPECT_EQ(shadow->color, (Color{1, 0, 0, 1}));
        EXPECT_EQ(shadow->distance, (Vec2{3, -4}));
    }
    // The number of labels found, logged as an error: a, b and c. No other error may be logged
    // after it, since only the last one is kept.
    EXPECT_EQ(engine::Log::lastError(), "3");
}

}  // namespace
}  // namespace tessellon
