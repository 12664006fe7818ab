// An audio source on a device that keeps what plays on which channel: the source's clip and the
// one-shots laid over it are tracked apart, so stopping and restarting reach every channel it holds.
#include "engine/audio_source.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/audio_clip.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "support/counting_audio_device.h"
#include "support/engine_fixture.h"

namespace tessellon {
namespace {
using engine::AudioClip;
using engine::AudioSource;
using Channels = std::map<int, std::string>;

// Every test gets a new counting device and one source set to loop tune_. Sounding() maps channel
// number to clip name, so the expectations pin down which channel each sound holds as well as what
// is heard.
class AudioSourceOnADevice : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        device_ = &testing::CountingAudioDevice::Install();
        source_ = &engine::Scene::CreateRoot("music").AddComponent<AudioSource>();
        source_->clip = tune_;
        source_->loop = true;
    }
    // The lengths set the timing of the tests: the blip lasts 0.1 s, so RunFor(0.05f) leaves it
    // sounding while RunFor(0.5f) outlasts it.
    const engine::ClipRef tune_ = std::make_shared<AudioClip>("tune", 2.f);
    const engine::ClipRef blip_ = std::make_shared<AudioClip>("blip", 0.1f);
    testing::CountingAudioDevice* device_ = nullptr;
    AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceOnADevice, AOneShotSoundsBesideTheLoopAndStopSilencesEveryChannel) {
    struct Case {
        const char* name;
        float secondsBeforeStop;
    };
    // Both cases use the same source, so the second also shows that Play after Stop begins on
    // channel 0 again.
    for (const Case c : {Case{"while the one-shot sounds", 0.05f}, Case{"after it has run out", 0.5f}}) {
        SCOPED_TRACE(c.name);
        source_->Play();
        source_->PlayOneShot(blip_);
        EXPECT_EQ(device_->Sounding(), (Channels{{0, "tune"}, {1, "blip"}}));
        RunFor(c.secondsBeforeStop);
        EXPECT_TRUE(source_->isPlaying()) << "the loop goes on";
        source_->Stop();
        EXPECT_EQ(device_->Sounding(), Channels{});
        EXPECT_FALSE(source_->isPlaying());
    }
}

TEST_F(AudioSourceOnADevice, PlayingAgainRestartsTheLoopOnceAndLeavesTheOneShot) {
    source_->Play();
    source_->PlayOneShot(blip_);
    source_->Play();
    EXPECT_EQ(device_->Sounding(), (Channels{{0, "tune"}, {1, "blip"}})) << "one tune, restarted on its freed channel";
    RunFor(0.5f);
    // The blip's 0.1 s ended during the 0.5 s run, so only the restarted tune is left.
    source_->Play();
    EXPECT_EQ(device_->Sounding(), (Channels{{0, "tune"}}));
}

TEST_F(AudioSourceOnADevice, AChannelGivenToAnotherSourceIsNotStoppedByTheFirst) {
    source_->PlayOneShot(blip_);
    RunFor(0.5f);
    AudioSource& other = engine::Scene::CreateRoot("effect").AddComponent<AudioSource>();
    other.PlayOneShot(blip_);
    ASSERT_EQ(device_->Sounding(), (Channels{{0, "blip"}})) << "the run-out one-shot's channel is taken";
    EXPECT_FALSE(source_->isPlaying());
    // Channel 0 was this source's until its blip ran out. If the source still counted it as its
    // own, this Stop would cut off the other source's sound.
    source_->Stop();
    EXPECT_EQ(device_->Sounding(), (Channels{{0, "blip"}}));
    EXPECT_TRUE(other.isPlaying());
}

}  // namespace
}  // namespace tessellon
