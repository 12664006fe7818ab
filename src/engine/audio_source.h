#pragma once
// Plays clips. Whether it is playing is tracked from the clip's length and the game clock, so the
// silent device (headless, tests) behaves like a real one.
#include "engine/audio_clip.h"
#include "engine/component.h"

namespace tessellon::engine {

enum class MixerGroup { Sounds, Music };

class AudioSource : public Component {
public:
    ClipRef clip;
    bool loop = false;
    float pitch = 1;
    float volume = 1;
    MixerGroup output = MixerGroup::Sounds;

    void Play();
    void Stop();
    void PlayOneShot(const ClipRef& oneShot);
    bool isPlaying() const;
    // The last clip started on this source (for tests and dumps).
    const ClipRef& lastStarted() const { return lastStarted_; }

    void OnDisable() override { Stop(); }

private:
    void Start(const ClipRef& c, bool looping);
    ClipRef lastStarted_;
    double endsAt_ = -1;
    bool looping_ = false;
    int channel_ = -1;
};

}  // namespace tessellon::engine
