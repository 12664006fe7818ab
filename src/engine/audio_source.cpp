/*
 * Starts and halts sounds through AudioDevice and works out from the game clock whether each still
 * sounds. Play and PlayOneShot both go through Start, which records the end time that Halt and
 * isPlaying later test.
 */
#include "engine/audio_source.h"

#include <algorithm>

#include "engine/audio_device.h"
#include "engine/game_time.h"

namespace tessellon::engine {

// A finished sound's channel may play another source's sound now: only one still sounding is halted.
void AudioSource::Sound::Halt(double now) {
    if (Sounding(now) && channel >= 0) AudioDevice::Stop(channel);
    *this = Sound{};
}

// A higher pitch shortens the sound: a 3 second clip at pitch 1.5 ends after 2 seconds.
AudioSource::Sound AudioSource::Start(const ClipRef& c, bool looping) {
    lastStarted_ = c;
    const float p = pitch > 0 ? pitch : 1;
    return Sound{AudioDevice::Play(*c, looping, volume, pitch, output), GameTime::timePrecise() + c->length() / p, looping};
}

void AudioSource::Play() {
    // Comes before the clip check, so Play without a clip still silences the previous one.
    clipSound_.Halt(GameTime::timePrecise());
    if (clip) clipSound_ = Start(clip, loop);
}

void AudioSource::PlayOneShot(const ClipRef& oneShot) {
    if (!oneShot) return;
    const double now = GameTime::timePrecise();
    // Finished one-shots are removed here so that the list does not grow with every effect.
    std::erase_if(oneShots_, [now](const Sound& s) { return !s.Sounding(now); });
    oneShots_.push_back(Start(oneShot, false));
}

void AudioSource::Stop() {
    const double now = GameTime::timePrecise();
    clipSound_.Halt(now);
    for (Sound& s : oneShots_) s.Halt(now);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const double now = GameTime::timePrecise();
    return clipSound_.Sounding(now) || std::any_of(oneShots_.begin(), oneShots_.end(), [now](const Sound& s) { return s.Sounding(now); });
}

}  // namespace tessellon::engine
