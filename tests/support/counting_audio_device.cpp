/*
 * Keeps the books of a mixer without making a sound. A played clip is stored with the time it ends
 * on the game clock, and playing and listing both work out from that time whether a channel is
 * taken. So no step per frame is needed to clear finished clips.
 */
#include "support/counting_audio_device.h"

#include <memory>

#include "engine/game_time.h"

namespace tessellon::testing {

CountingAudioDevice& CountingAudioDevice::Install() {
    auto device = std::unique_ptr<CountingAudioDevice>(new CountingAudioDevice());
    // Taken before the move, after which device may no longer be dereferenced.
    CountingAudioDevice& installed = *device;
    engine::AudioDevice::Use(std::move(device));
    return installed;
}

// A 2 s clip started at 10 ends at 12 and leaves its channel free at exactly 12; a loop ignores
// its end time.
bool CountingAudioDevice::Busy(const Channel& c, double now) const { return c.endsAt >= 0 && (c.loop || now < c.endsAt); }

std::map<int, std::string> CountingAudioDevice::Sounding() const {
    const double now = engine::GameTime::timePrecise();
    std::map<int, std::string> sounding;
    for (int k = 0; k < channels; ++k)
        if (Busy(channels_[k], now)) sounding[k] = channels_[k].clip;
    return sounding;
}

int CountingAudioDevice::PlayClip(const engine::AudioClip& clip, bool loop, float /*volume*/, float /*pitch*/,
                                  engine::MixerGroup /*group*/) {
    const double now = engine::GameTime::timePrecise();
    for (int k = 0; k < channels; ++k)
        if (!Busy(channels_[k], now)) {
            channels_[k] = Channel{clip.name(), loop, now + clip.length()};
            return k;
        }
    // With every channel busy the new sound is dropped, and no playing one is cut off.
    return -1;
}

void CountingAudioDevice::StopChannel(int channel) {
    if (channel >= 0 && channel < channels) channels_[channel] = Channel{};
}

}  // namespace tessellon::testing
