#pragma once
// A sound device for tests that keeps what plays on each of its channels, as a mixer does: a sound
// holds its channel until it is stopped or, not looping, its clip has run out by the game clock;
// a new sound takes the lowest free channel.
#include <map>
#include <string>
#include <vector>

#include "engine/audio_device.h"

namespace tessellon::testing {

class CountingAudioDevice : public engine::AudioDevice {
public:
    static constexpr int channels = 8;
    // Installs a fresh device as the one the game plays through, and returns it.
    static CountingAudioDevice& Install();

    // The clips sounding now, by channel.
    std::map<int, std::string> Sounding() const;

private:
    struct Channel {
        std::string clip;
        bool loop = false;
        double endsAt = -1;  // below 0: free
    };
    bool Busy(const Channel& c, double now) const;

    bool heard() const override { return true; }
    bool OpenAnnounced(double /*now*/) override { return true; }
    int PlayClip(const engine::AudioClip& clip, bool loop, float volume, float pitch, engine::MixerGroup group) override;
    void StopChannel(int channel) override;
    void ApplyVolumes(double /*now*/) override {}

    std::vector<Channel> channels_ = std::vector<Channel>(channels);
};

}  // namespace tessellon::testing
