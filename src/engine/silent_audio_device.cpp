#include "engine/silent_audio_device.h"

namespace tessellon::engine {

bool SilentAudioDevice::OpenAnnounced(double /*now*/) { return false; }

int SilentAudioDevice::PlayClip(const AudioClip& /*clip*/, bool /*loop*/, float /*volume*/, float /*pitch*/,
                                MixerGroup /*group*/) {
    return -1;
}

void SilentAudioDevice::StopChannel(int /*channel*/) {}

void SilentAudioDevice::ApplyVolumes(double /*now*/) {}

}  // namespace tessellon::engine
