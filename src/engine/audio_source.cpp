#include "engine/audio_source.h"

#include "engine/audio_device.h"
#include "engine/game_time.h"

namespace tessellon::engine {

void AudioSource::Start(const ClipRef& c, bool looping) {
    if (!c) return;
    lastStarted_ = c;
    looping_ = looping;
    float p = pitch > 0 ? pitch : 1;
    endsAt_ = GameTime::timePrecise() + c->length() / p;
    channel_ = AudioDevice::Play(*c, looping, volume, pitch, output);
}

void AudioSource::Play() {
    Stop();
    Start(clip, loop);
}

void AudioSource::PlayOneShot(const ClipRef& oneShot) { Start(oneShot, false); }

void AudioSource::Stop() {
    if (isPlaying()) AudioDevice::Stop(channel_);  // a finished clip's channel may play another sound now
    channel_ = -1;
    endsAt_ = -1;
    looping_ = false;
}

bool AudioSource::isPlaying() const {
    if (endsAt_ < 0) return false;
    return looping_ || GameTime::timePrecise() < endsAt_;
}

}  // namespace tessellon::engine
