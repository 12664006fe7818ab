#include "engine/audio_device.h"

#include <utility>

#include "engine/game_time.h"
#include "engine/mixer_audio_device.h"
#include "engine/silent_audio_device.h"

namespace tessellon::engine {

AudioDevice& AudioDevice::Current() {
    if (!current_) current_ = std::make_unique<SilentAudioDevice>();
    return *current_;
}

bool AudioDevice::Open(bool wantSound) {
    Reset();
    current_ = wantSound ? MixerAudioDevice::Open() : nullptr;
    return Current().heard();
}

void AudioDevice::Expect() {
    Reset();
    current_ = MixerAudioDevice::Announce();
}

// A device that does not open leaves the game silent, its waiting loops dropped.
bool AudioDevice::OpenExpected() {
    if (Current().OpenAnnounced(now_)) return true;
    current_.reset();
    return false;
}

void AudioDevice::Close() { current_.reset(); }

void AudioDevice::Use(std::unique_ptr<AudioDevice> device) { current_ = std::move(device); }

float AudioDevice::Blend::Value(double now) const {
    if (seconds <= 0 || now >= start + seconds) return to;
    float t = static_cast<float>((now - start) / seconds);
    return from + (to - from) * t;
}

// Blends start at the game clock's present, also when asked in the middle of a frame.
void AudioDevice::BlendTo(MixerGroup group, bool audible, float seconds) {
    now_ = GameTime::timePrecise();
    Blend& b = blends_[static_cast<int>(group)];
    b = Blend{b.Value(now_), audible ? 1.f : 0.f, now_, seconds};
    Current().ApplyVolumes(now_);
}

float AudioDevice::GroupVolume(MixerGroup group) { return GroupVolumeAt(group, GameTime::timePrecise()); }

float AudioDevice::GroupVolumeAt(MixerGroup group, double now) { return blends_[static_cast<int>(group)].Value(now); }

void AudioDevice::Tick(double now) {
    now_ = now;
    Current().ApplyVolumes(now);
}

bool AudioDevice::Blending(double now) {
    for (const Blend& b : blends_)
        if (b.seconds > 0 && now < b.start + b.seconds) return true;
    return false;
}

int AudioDevice::Play(const AudioClip& clip, bool loop, float volume, float pitch, MixerGroup group) {
    const int channel = Current().PlayClip(clip, loop, volume, pitch, group);
    if (channel >= 0) Current().ApplyVolumes(now_);
    return channel;
}

void AudioDevice::Stop(int channel) { Current().StopChannel(channel); }

// A device announced and not yet open is dropped; an open one keeps playing.
void AudioDevice::Reset() {
    blends_[0] = blends_[1] = Blend{1, 1, 0, 0};
    now_ = 0;
    if (current_ && !current_->heard()) current_.reset();
}

}  // namespace tessellon::engine
