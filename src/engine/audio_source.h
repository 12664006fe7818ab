#pragma once
// Plays clips. Whether it is playing is tracked from the clip's length and the game clock, so the
// silent device (headless, tests) behaves like a real one. The source's own clip (Play, looping or
// not) and the one-shots laid over it sound on channels of their own and are tracked apart: a
// one-shot never takes over the clip's channel, and Stop silences them all.
#include <vector>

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

    // Starts the clip from the beginning (the one-shots over it go on).
    void Play();
    // Stops the clip and every one-shot still sounding.
    void Stop();
    void PlayOneShot(const ClipRef& oneShot);
    // The clip or a one-shot is still sounding.
    bool isPlaying() const;
    // The last clip started on this source (for tests and dumps).
    const ClipRef& lastStarted() const { return lastStarted_; }

    void OnDisable() override { Stop(); }

private:
    // A sound started on a channel of the device (-1 when none plays it audibly).
    struct Sound {
        int channel = -1;
        double endsAt = -1;  // game time; below 0 when nothing is started
        bool looping = false;
        bool Sounding(double now) const { return endsAt >= 0 && (looping || now < endsAt); }
        void Halt(double now);
    };
    Sound Start(const ClipRef& c, bool looping);

    ClipRef lastStarted_;
    Sound clipSound_;
    std::vector<Sound> oneShots_;  // those still sounding when the last one started
};

}  // namespace tessellon::engine
