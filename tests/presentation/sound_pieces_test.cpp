// The small sound pieces: a button's click sound, the one-source player and the pitch range.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/button.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "flow/game_manager.h"
#include "flow/sound_manager.h"
#include "presentation/pitch.h"
#include "presentation/sound_controller.h"
#include "support/game_fixture.h"

namespace tessellon {
namespace {

class SoundPieces : public testing::GameFixture {};

// How many effect sources have started this clip.
int Started(const engine::ClipRef& clip) {
    int n = 0;
    // Each source adds 0 or 1. It must still be playing the clip, so the count is meaningful only
    // shortly after the click, before the sound runs out.
    for (engine::AudioSource* s : SoundManager::Instance()->sources) n += s->lastStarted() == clip && s->isPlaying();
    return n;
}

TEST_F(SoundPieces, AButtonClicksOnceAudibly) {
    Settle();
    const engine::ClipRef click = GameManager::instance->buttonSfx;
    ASSERT_TRUE(click);
    Click("Pause");
    EXPECT_EQ(Started(click), 1) << "one click sound, not two";
    // Clicks the button component directly. The first sound is still playing, so the second one
    // has to use another source and the count becomes 2.
    engine::Scene::Find("MusicOn")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Started(click), 2) << "a switch clicks too";
}

TEST_F(SoundPieces, TheControllerPlaysStopsAndLaysOneShotsOver) {
    engine::SceneObject& o = engine::Scene::CreateRoot("player");
    // The controller acts on the source of its own object, so the test can read the effects of its
    // calls from there.
    auto& source = o.AddComponent<engine::AudioSource>();
    auto& player = o.AddComponent<SoundController>();
    // Adding the component is enough to make it the shared instance.
    EXPECT_EQ(SoundController::Instance(), &player);
    const auto tune = std::make_shared<engine::AudioClip>("tune", 2.f), blip = std::make_shared<engine::AudioClip>("blip", 0.1f);
    player.Play(tune, true, 1.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.loop);
    EXPECT_EQ(source.pitch, 1.5f);
    // The one-shot sounds over the looping tune: clip still names the tune, and only lastStarted
    // shows the blip.
    player.PlaySound(blip, 1);
    EXPECT_EQ(source.clip, tune) << "a one-shot leaves the clip";
    EXPECT_EQ(source.lastStarted(), blip);
    player.Stop();
    EXPECT_FALSE(source.isPlaying());
    // There is nothing to compare here; the call just has to cope with a stopped source.
    player.UpdateState();
}

TEST(PitchRange, DrawsWithinItsEndsAndDefaultsToOne) {
    EXPECT_EQ(Pitch{}.Value(), 1.f);
    // The fixed seed makes the draws the same on each run, so the spread checks below cannot fail
    // by chance.
    engine::Random::Seed(3);
    const Pitch range{0.8f, 1.2f};
    // Both start beyond the opposite end of the range, so the first draw replaces them.
    float low = 2, high = 0;
    for (int k = 0; k < 2000; ++k) {
        const float v = range.Value();
        ASSERT_GE(v, range.min);
        ASSERT_LE(v, range.max);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // 0.82 and 1.18 lie 0.02 inside the ends, a twentieth of the width of 0.4, which 2000
    // spread-out draws reach easily.
    EXPECT_LT(low, 0.82f) << "the draws spread over the range";
    EXPECT_GT(high, 1.18f);
}

}  // namespace
}  // namespace tessellon
