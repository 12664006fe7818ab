#pragma once
// The sound output when no device plays (headless runs, or none could be opened): every sound is
// accepted and nothing is heard; clips keep their lengths, tracked by AudioSource.
#include "engine/audio_device.h"

namespace tessellon::engine {

class SilentAudioDevice : public AudioDevice {
public:
    SilentAudioDevice() = default;

private:
    bool heard() const override { return false; }
    bool OpenAnnounced(double now) override;
    int PlayClip(const AudioClip& clip, bool loop, float volume, float pitch, MixerGroup group) override;
    void StopChannel(int channel) override;
    void ApplyVolumes(double now) override;
};

}  // namespace tessellon::engine
