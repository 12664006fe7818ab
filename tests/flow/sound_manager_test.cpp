// The sound manager on its own object, headless: the silent device tracks what plays from the clips'
// lengths and the game clock, and the mixer groups' volumes follow the timed blends.
#include "flow/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/audio_device.h"
#include "engine/audio_source.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "flow/settings_keys.h"
#include "support/engine_fixture.h"

namespace tessellon {
namespace {

using engine::AudioDevice;
using engine::AudioSource;
using engine::ClipRef;
using engine::MixerGroup;
using engine::Settings;

// Seconds in a frame at 60 frames a second. FirstFrameTest subtracts it so that its first frame
// and the wait after it add up to a quarter of a second.
constexpr float kFrame = 1.f / 60;

// A call makes a new clip object, so tests keep the returned reference and compare it with
// lastStarted(). Two clips with the same name still count as different.
ClipRef Clip(const std::string& name, float seconds) { return std::make_shared<engine::AudioClip>(name, seconds); }

// No manager exists until a test calls Build or Started. That lets a test store settings first, or
// use the static switch functions with no manager at all.
class SoundManagerTest : public testing::EngineFixture {
protected:
    // The change lists are static, and tests add handlers that refer to their own local variables.
    // The statics are therefore reset on both sides of a test, so that no handler is called after
    // its variables are gone.
    void SetUp() override {
        EngineFixture::SetUp();
        SoundManager::ResetStatics();
    }
    // The reset comes after the base teardown, so whatever that step still does to the statics is
    // not carried into the next test.
    void TearDown() override {
        EngineFixture::TearDown();
        SoundManager::ResetStatics();
    }

    // The object "Sound" as the game has it: the music source first, then the manager.
    SoundManager& Build(float blendSeconds = 0.5f) {
        engine::SceneObject& object = engine::Scene::CreateRoot("Sound");
        musicSource_ = &object.AddComponent<AudioSource>();
        musicSource_->loop = true;
        musicSource_->output = MixerGroup::Music;
        // The callback fills the fields before the first frame, which is when the manager starts
        // the music and begins the blend to the stored switches.
        return object.AddConfigured<SoundManager>([&](SoundManager& s) {
            s.musicSource = musicSource_;
            s.music = music_;
            s.timeToReachSnapshot = blendSeconds;
        });
    }
    // Built and past its first frame.
    SoundManager& Started(float blendSeconds = 0.5f) {
        SoundManager& manager = Build(blendSeconds);
        // Settings that should affect the opening blend have to be stored before this frame runs.
        RunFrames(1);
        return manager;
    }

    static float Sounds() { return AudioDevice::GroupVolume(MixerGroup::Sounds); }
    static float Music() { return AudioDevice::GroupVolume(MixerGroup::Music); }
    // A missing key gives nullopt, which keeps "nothing stored" apart from a stored 0. Both matter
    // here, because a missing key reads on and 0 reads off.
    static std::optional<int32_t> Stored(const char* key) {
        if (!Settings::HasKey(key)) return std::nullopt;
        return Settings::GetInt(key, -999);
    }

    // Two seconds long, so a wait of more than that shows whether the source loops.
    ClipRef music_ = Clip("music", 2);
    // Null until Build runs. The scene object holds the source; this pointer is for looking at it.
    AudioSource* musicSource_ = nullptr;
};

// ---- The stored switches ----------------------------------------------------------------------

TEST_F(SoundManagerTest, WithNothingStoredBothSwitchesReadOnAndReadingStoresNothing) {
    EXPECT_TRUE(SoundManager::SfxOn());
    EXPECT_TRUE(SoundManager::MusicOn());
    // The keys are checked after both reads, so a read that wrote its default back would be caught
    // here.
    EXPECT_FALSE(Settings::HasKey(SettingsKeys::sfxOn));
    EXPECT_FALSE(Settings::HasKey(SettingsKeys::musicOn));
}

TEST_F(SoundManagerTest, OnlyAStoredOneReadsOn) {
    struct Case {
        int32_t stored;
        bool on;
    };
    // The values 2, -1 and 100 would all turn into true in a plain conversion to bool. They read
    // off, so the test is for exactly 1.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}, Case{100, false}}) {
        SCOPED_TRACE(c.stored);
        Settings::SetInt(SettingsKeys::sfxOn, c.stored);
        Settings::SetInt(SettingsKeys::musicOn, c.stored);
        EXPECT_EQ(SoundManager::SfxOn(), c.on);
        EXPECT_EQ(SoundManager::MusicOn(), c.on);
    }
}

TEST_F(SoundManagerTest, ASwitchOnlyReadsItsOwnKey) {
    // With sound effects stored as 0 and no music key, the music must still fall back to on. The
    // second half swaps the roles with both keys present.
    Settings::SetInt(SettingsKeys::sfxOn, 0);
    EXPECT_FALSE(SoundManager::SfxOn());
    EXPECT_TRUE(SoundManager::MusicOn());
    Settings::SetInt(SettingsKeys::sfxOn, 1);
    Settings::SetInt(SettingsKeys::musicOn, 0);
    EXPECT_TRUE(SoundManager::SfxOn());
    EXPECT_FALSE(SoundManager::MusicOn());
}

// One row per switch: how to toggle it, its key, its group and its change list.
struct SwitchCase {
    const char* name;
    AudioType type;
    const char* key;
    const char* otherKey;
    MixerGroup group;
    MixerGroup otherGroup;
    // SfxOn and MusicOn are each overloaded as a getter and a setter, so the table wraps them in
    // lambdas without captures, which convert to these plain function pointers.
    bool (*read)();
    void (*write)(bool);
    // Pointers to the manager's own static lists, so a handler added through the table is really
    // called when the switch changes.
    SoundManager::OnValueChange* changes;
    SoundManager::OnValueChange* otherChanges;
};
// GoogleTest calls this to print the parameter in its messages; without it the struct would appear
// as raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

// The two rows mirror each other, so each test also checks that the opposite switch, group or list
// stays untouched.
const SwitchCase kSwitches[] = {
    {"Sounds", AudioType::SOUNDS, SettingsKeys::sfxOn, SettingsKeys::musicOn, MixerGroup::Sounds, MixerGroup::Music,
     [] { return SoundManager::SfxOn(); }, [](bool on) { SoundManager::SfxOn(on); }, &SoundManager::OnSoundsChange,
     &SoundManager::OnMusicChange},
    {"Music", AudioType::MUSIC, SettingsKeys::musicOn, SettingsKeys::sfxOn, MixerGroup::Music, MixerGroup::Sounds,
     [] { return SoundManager::MusicOn(); }, [](bool on) { SoundManager::MusicOn(on); }, &SoundManager::OnMusicChange,
     &SoundManager::OnSoundsChange},
};

class SoundSwitchTest : public SoundManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

// Toggling starts from how the switch reads and not from the raw number: 2 reads off, so the
// toggle turns it on and stores 1.
TEST_P(SoundSwitchTest, StoredTwoReadsOffAndTogglingStoresOne) {
    const SwitchCase& c = GetParam();
    Started();
    Settings::SetInt(c.key, 2);
    ASSERT_FALSE(c.read());
    SoundManager::MuteAudio(c.type);
    EXPECT_EQ(Stored(c.key), 1);
    EXPECT_TRUE(c.read());
    EXPECT_EQ(Stored(c.otherKey), std::nullopt) << "the other switch is left alone";
}

TEST_P(SoundSwitchTest, SwitchingOffBlendsTheGroupToSilenceAndKeepsThePlayingSound) {
    const SwitchCase& c = GetParam();
    SoundManager& manager = Started(0.6f);
    // Five seconds outlasts the 1.6 seconds up to the last isPlaying check, so silence there could
    // not come from the clip simply ending.
    manager.PlaySfx(Clip("long effect", 5), 1);
    // Picks the source that is heard through the group under test: the first effect source or the
    // music source.
    AudioSource* playing = c.group == MixerGroup::Sounds ? manager.sources.at(0) : musicSource_;
    RunFor(0.5f);
    ASSERT_FLOAT_EQ(AudioDevice::GroupVolume(c.group), 1.f);

    c.write(false);
    EXPECT_EQ(Stored(c.key), 0);
    EXPECT_FLOAT_EQ(AudioDevice::GroupVolume(c.group), 1.f) << "the blend starts from full volume";
    RunFor(0.3f);
    // The blend is linear: 0.3 of its 0.6 seconds takes the volume from 1 to 0.5.
    EXPECT_NEAR(AudioDevice::GroupVolume(c.group), 0.5f, 1e-4f);
    EXPECT_TRUE(playing->isPlaying());
    RunFor(0.3f);
    EXPECT_NEAR(AudioDevice::GroupVolume(c.group), 0.f, 1e-4f);
    // Running past the end of the blend shows that the volume settles at exactly 0 and does not go
    // below it.
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(AudioDevice::GroupVolume(c.group), 0.f);
    EXPECT_TRUE(playing->isPlaying()) << "muting is a blend of the mix, not a stop";
    EXPECT_TRUE(manager.sources.at(0)->isPlaying());
    EXPECT_TRUE(musicSource_->isPlaying());
    EXPECT_FLOAT_EQ(AudioDevice::GroupVolume(c.otherGroup), 1.f);

    c.write(true);
    RunFor(0.3f);
    EXPECT_NEAR(AudioDevice::GroupVolume(c.group), 0.5f, 1e-4f);
    // Together 0.7 seconds have passed since switching on, more than the 0.6 of the blend, so the
    // volume must be exactly 1 again.
    RunFor(0.4f);
    EXPECT_FLOAT_EQ(AudioDevice::GroupVolume(c.group), 1.f);
    EXPECT_EQ(Stored(c.key), 1);
}

TEST_P(SoundSwitchTest, SettingTheSwitchReportsEvenWithoutAChange) {
    const SwitchCase& c = GetParam();
    Started();
    int changes = 0;
    // The counter's address serves as the key under which the handler is added.
    c.changes->AddKeyed(&changes, [&] { ++changes; });
    c.write(true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Stored(c.key), 1) << "the value is stored even when it was the default";
    EXPECT_FLOAT_EQ(AudioDevice::GroupVolume(c.group), 1.f);
}

TEST_P(SoundSwitchTest, SwitchesWorkWithoutAManager) {
    const SwitchCase& c = GetParam();
    int changes = 0;
    c.changes->AddKeyed(&changes, [&] { ++changes; });
    // Build was not called, so storing, reporting and blending must all work from the static
    // functions alone. With nothing stored the switch reads on, and the toggle stores 0.
    SoundManager::MuteAudio(c.type);
    EXPECT_EQ(Stored(c.key), 0);
    EXPECT_EQ(changes, 1);
    RunFor(0.25f);
    EXPECT_NEAR(AudioDevice::GroupVolume(c.group), 0.5f, 1e-4f) << "the default blend time is half a second";
}

INSTANTIATE_TEST_SUITE_P(Switches, SoundSwitchTest, ::testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

// Where a switch starts: what is stored, how it reads, and what the two toggles store.
struct StartCase {
    const char* name;
    // Empty means that the key is left absent, not that some default is written.
    std::optional<int32_t> stored;
    bool on;
    int32_t afterFirst, afterSecond;
};
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

// The first toggle stores the opposite of how the switch reads and the second one turns it back.
// Starting from nothing stored, the key therefore ends at 1 and not absent again.
const StartCase kStarts[] = {
    {"NothingStored", std::nullopt, true, 0, 1},
    {"StoredOn", 1, true, 0, 1},
    {"StoredOff", 0, false, 1, 0},
};

// Combine pairs the two switches with the three starting points, which gives six tests.
class MuteTwiceTest : public SoundManagerTest,
                      public ::testing::WithParamInterface<std::tuple<SwitchCase, StartCase>> {};

TEST_P(MuteTwiceTest, ReturnsToTheFirstValueAndReportsBothChanges) {
    const auto& [c, s] = GetParam();
    // This must come before Started, because the first frame picks its blend targets from the
    // stored values.
    if (s.stored) Settings::SetInt(c.key, *s.stored);
    Started();
    ASSERT_EQ(c.read(), s.on);

    std::vector<bool> seen;  // the switch as each change handler finds it
    int others = 0;
    c.changes->AddKeyed(&seen, [&] { seen.push_back(c.read()); });
    c.otherChanges->AddKeyed(&others, [&] { ++others; });

    SoundManager::MuteAudio(c.type);
    EXPECT_EQ(Stored(c.key), s.afterFirst);
    // No frame runs between the two toggles, so the second blend has to replace the first before
    // that one has moved the volume.
    SoundManager::MuteAudio(c.type);
    EXPECT_EQ(Stored(c.key), s.afterSecond);
    EXPECT_EQ(c.read(), s.on);
    EXPECT_EQ(seen, (std::vector<bool>{!s.on, s.on})) << "each change is reported after the value is stored";
    EXPECT_EQ(others, 0);
    EXPECT_EQ(Stored(c.otherKey), std::nullopt);

    // One second is twice the default blend time of Build, so the last blend is certainly over.
    RunFor(1);
    EXPECT_FLOAT_EQ(AudioDevice::GroupVolume(c.group), s.on ? 1.f : 0.f) << "the mix ends where it began";
    EXPECT_FLOAT_EQ(AudioDevice::GroupVolume(c.otherGroup), 1.f);
}

INSTANTIATE_TEST_SUITE_P(SwitchesAndStarts, MuteTwiceTest,
                         ::testing::Combine(::testing::ValuesIn(kSwitches), ::testing::ValuesIn(kStarts)),
                         [](const auto& info) {
                             // Joins the two names, as in "SoundsStoredOff".
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// ---- Before the first frame --------------------------------------------------------------------

// What is stored before the first frame, and where the two groups end up.
struct FirstFrameCase {
    const char* name;
    std::optional<int32_t> sfx, music;
    // The volumes at which the two groups settle: 1 for a switch that reads on, 0 for one that
    // reads off.
    float sounds, musicVolume;
};
void PrintTo(const FirstFrameCase& c, std::ostream* out) { *out << c.name; }

class FirstFrameTest : public SoundManagerTest, public ::testing::WithParamInterface<FirstFrameCase> {};

TEST_P(FirstFrameTest, BlendsToTheStoredSwitchesAndStartsTheMusic) {
    const FirstFrameCase& c = GetParam();
    if (c.sfx) Settings::SetInt(SettingsKeys::sfxOn, *c.sfx);
    if (c.music) Settings::SetInt(SettingsKeys::musicOn, *c.music);

    Build(0.5f);
    EXPECT_FALSE(musicSource_->isPlaying()) << "nothing plays before the first frame";
    EXPECT_FLOAT_EQ(Sounds(), 1.f);
    EXPECT_FLOAT_EQ(Music(), 1.f);

    RunFrames(1);
    EXPECT_TRUE(musicSource_->isPlaying()) << "the music plays whatever the switch says";
    EXPECT_EQ(musicSource_->lastStarted(), music_);
    EXPECT_EQ(musicSource_->clip, music_);
    EXPECT_FLOAT_EQ(musicSource_->pitch, 1.f);
    // The blend began with the first frame; allow for that frame's share of it.
    RunFor(0.25f - kFrame);
    // Halfway from 1 to the target: 0.5 for a group going to 0, and 1 for one that stays on. The
    // tolerance is two frames' share of the blend, 2 / 60 / 0.5, or about 0.067.
    EXPECT_NEAR(Sounds(), (1 + c.sounds) / 2, 2 * kFrame / 0.5f);
    EXPECT_NEAR(Music(), (1 + c.musicVolume) / 2, 2 * kFrame / 0.5f);
    // About 0.55 seconds have now passed in total, more than the 0.5 of the blend, so the exact
    // target is expected.
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(Sounds(), c.sounds);
    EXPECT_FLOAT_EQ(Music(), c.musicVolume);

    // The clip lasts 2 seconds, so without looping it would have ended during this wait.
    RunFor(3);
    EXPECT_TRUE(musicSource_->isPlaying()) << "the designers' looping is kept";
    EXPECT_EQ(Settings::HasKey(SettingsKeys::sfxOn), c.sfx.has_value()) << "starting stores nothing";
    EXPECT_EQ(Settings::HasKey(SettingsKeys::musicOn), c.music.has_value());
}

INSTANTIATE_TEST_SUITE_P(Stored, FirstFrameTest,
                         ::testing::Values(FirstFrameCase{"NothingStored", std::nullopt, std::nullopt, 1, 1},
                                           FirstFrameCase{"EffectsOff", 0, 1, 0, 1},
                                           FirstFrameCase{"MusicOff", 1, 0, 1, 0},
                                           FirstFrameCase{"BothOffOneStoredAsTwo", 2, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, CreatingRegistersTheInstanceAndTheLastOneWins) {
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    SoundManager& first = Build();
    EXPECT_EQ(SoundManager::Instance(), &first) << "registered when created, before any frame";
    engine::SceneObject& other = engine::Scene::CreateRoot("Other sound");
    SoundManager& second = other.AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::Instance(), &second);
    // A manager that goes away may clear the instance only if it is the current one. The frame
    // after Destroy lets the removal take effect before the check.
    first.gameObject().Destroy();
    RunFrames(1);
    EXPECT_EQ(SoundManager::Instance(), &second) << "destroying an older manager keeps the current one";
    other.Destroy();
    RunFrames(1);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
}

// ---- The effect pool ---------------------------------------------------------------------------

TEST_F(SoundManagerTest, ElevenEffectsInOneFrameGrowThePoolToElevenSources) {
    SoundManager& manager = Started();
    ASSERT_TRUE(manager.sources.empty()) << "the pool is built on demand";
    std::vector<ClipRef> clips;
    // No time passes between the calls, so every earlier source is still busy and each effect
    // needs a new one.
    for (int k = 0; k < 11; ++k) {
        clips.push_back(Clip("effect " + std::to_string(k), 1));
        manager.PlaySfx(clips.back(), 1);
    }
    ASSERT_EQ(manager.sources.size(), 11u);
    // A set drops duplicates, so its size of 11 proves that no source was handed out twice.
    EXPECT_EQ(std::set<AudioSource*>(manager.sources.begin(), manager.sources.end()).size(), 11u);
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        AudioSource* s = manager.sources[k];
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(s->lastStarted(), clips[k]) << "in creation order";
        EXPECT_EQ(s->output, MixerGroup::Sounds);
        EXPECT_NE(s, musicSource_);
        EXPECT_EQ(&s->gameObject(), &manager.gameObject());
    }
    EXPECT_EQ(musicSource_->lastStarted(), music_) << "the music source is never taken for an effect";

    RunFor(1.5f);
    for (AudioSource* s : manager.sources) ASSERT_FALSE(s->isPlaying());
    const ClipRef later = Clip("later", 1);
    manager.PlaySfx(later, 1);
    EXPECT_EQ(manager.sources.size(), 11u) << "the pool never shrinks and does not grow for a free source";
    EXPECT_EQ(manager.sources[0]->lastStarted(), later);
    EXPECT_TRUE(manager.sources[0]->isPlaying());
    for (int k = 1; k < 11; ++k) EXPECT_FALSE(manager.sources[k]->isPlaying()) << k;
}

TEST_F(SoundManagerTest, AnEffectTakesTheFirstSourceThatHasFallenSilent) {
    SoundManager& manager = Started();
    // Source k plays for (11 - k) tenths of a second: the last ones fall silent first.
    for (int k = 0; k < 11; ++k) manager.PlaySfx(Clip("effect", 0.1f * static_cast<float>(11 - k)), 1);
    RunFor(0.45f);  // sources 7..10 have ended, 0..6 still play
    ASSERT_TRUE(manager.sources[6]->isPlaying());
    ASSERT_FALSE(manager.sources[7]->isPlaying());

    const ClipRef next = Clip("next", 1);
    // The search goes from the front of the pool, so source 7 is taken although source 10 has been
    // silent for longer.
    manager.PlaySfx(next, 1);
    EXPECT_EQ(manager.sources.size(), 11u);
    EXPECT_EQ(manager.sources[7]->lastStarted(), next);
    EXPECT_TRUE(manager.sources[7]->isPlaying());
    EXPECT_FALSE(manager.sources[8]->isPlaying());

    const ClipRef another = Clip("another", 1);
    manager.PlaySfx(another, 1);
    EXPECT_EQ(manager.sources[8]->lastStarted(), another);

    // Every source busy again: a twelfth one is added at the end.
    manager.PlaySfx(Clip("on nine", 1), 1);
    manager.PlaySfx(Clip("on ten", 1), 1);
    EXPECT_EQ(manager.sources[10]->lastStarted()->name(), "on ten");
    const ClipRef twelfth = Clip("twelfth", 1);
    manager.PlaySfx(twelfth, 1);
    ASSERT_EQ(manager.sources.size(), 12u);
    EXPECT_EQ(manager.sources[11]->lastStarted(), twelfth);
}

TEST_F(SoundManagerTest, AnEffectSetsThePitchAndRestartsItsSource) {
    SoundManager& manager = Started();
    manager.PlaySfx(Clip("first", 1), 1);
    AudioSource* source = manager.sources.at(0);
    EXPECT_FLOAT_EQ(source->pitch, 1.f);
    RunFor(1.5f);
    // At pitch 2 the one-second clip lasts half a second, so it must still play after 0.4 seconds
    // and be over after 0.6.
    const ClipRef fast = Clip("fast", 1);
    manager.PlaySfx(fast, 2);
    EXPECT_EQ(source->clip, fast);
    EXPECT_FLOAT_EQ(source->pitch, 2.f);
    EXPECT_FALSE(source->loop);
    RunFor(0.4f);
    EXPECT_TRUE(source->isPlaying());
    RunFor(0.2f);
    EXPECT_FALSE(source->isPlaying()) << "twice the pitch, half the length";
}

// ---- The music ---------------------------------------------------------------------------------

TEST_F(SoundManagerTest, PlayMusicPutsTheClipOnTheMusicSourceFromTheStart) {
    SoundManager& manager = Started();
    musicSource_->loop = false;  // so the end of the clip can be seen
    RunFor(1.5f);
    const ClipRef theme = Clip("theme", 2);
    SoundManager::PlayMusic(theme, 1);
    EXPECT_EQ(musicSource_->clip, theme);
    EXPECT_EQ(musicSource_->lastStarted(), theme);
    EXPECT_FLOAT_EQ(musicSource_->pitch, 1.f);
    EXPECT_TRUE(manager.sources.empty()) << "the music is not an effect";
    RunFor(1.5f);
    ASSERT_TRUE(musicSource_->isPlaying());
    SoundManager::PlayMusic(theme, 1);  // the same clip again starts over
    // Had the second call let the clip run on, it would have ended half a second into this wait.
    // Starting over moves the end to 2 seconds, which the next wait of 0.6 passes.
    RunFor(1.5f);
    EXPECT_TRUE(musicSource_->isPlaying());
    RunFor(0.6f);
    EXPECT_FALSE(musicSource_->isPlaying());

    SoundManager::PlayMusic(theme, 0.5f);
    EXPECT_FLOAT_EQ(musicSource_->pitch, 0.5f);
    // At pitch 0.5 the two-second clip lasts 4 seconds, so it still plays after 3.5.
    RunFor(3.5f);
    EXPECT_TRUE(musicSource_->isPlaying()) << "half the pitch, twice the length";
}

TEST_F(SoundManagerTest, StopMusicStopsOnlyTheMusic) {
    SoundManager& manager = Started();
    manager.PlaySfx(Clip("effect", 2), 1);
    ASSERT_TRUE(musicSource_->isPlaying());
    manager.StopMusic();
    EXPECT_FALSE(musicSource_->isPlaying());
    EXPECT_TRUE(manager.sources.at(0)->isPlaying());
    EXPECT_FLOAT_EQ(Music(), 1.f) << "stopping is not muting";
    EXPECT_FALSE(Settings::HasKey(SettingsKeys::musicOn));
    // The source loops, so further frames are run to see that neither the loop nor the manager's
    // update brings the music back.
    RunFor(1);
    EXPECT_FALSE(musicSource_->isPlaying());

    SoundManager::PlayMusic(music_, 1);  // the game manager's music step starts it again
    EXPECT_TRUE(musicSource_->isPlaying());
}

TEST_F(SoundManagerTest, MusicCallsWithoutASourceDoNothing) {
    SoundManager::PlayMusic(music_, 1);  // no manager at all
    engine::SceneObject& object = engine::Scene::CreateRoot("Sound");
    // The manager gets a clip but no music source, so starting, playing and stopping all meet a
    // null source. The empty pool then shows that no effect source was used in its place.
    SoundManager& manager = object.AddConfigured<SoundManager>([&](SoundManager& s) { s.music = music_; });
    RunFrames(1);  // starts the music on no source
    SoundManager::PlayMusic(music_, 1);
    manager.StopMusic();
    EXPECT_TRUE(manager.sources.empty());
    EXPECT_EQ(SoundManager::Instance(), &manager);
}

}  // namespace
}  // namespace tessellon
