#pragma once
// The sound output. SDL2_mixer when a device can be opened; otherwise silent. Two mixer groups
// (effects and music) each have an audible and a muted snapshot, blended over a time.
//
// The window's first frame does not wait for the sound device: the runtime announces it (Expect) and
// opens it once that frame is shown (OpenExpected). Loops started meanwhile (the music) begin when it
// opens; effects played meanwhile are not heard.
#include <cstdint>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"

namespace tessellon::engine {

class AudioDevice {
public:
    // Opens the real device when wanted; returns whether sound will be heard.
    static bool Open(bool wantSound);
    static void Expect();
    static bool OpenExpected();
    static void Close();
    static bool audible() { return open_; }

    // Blends the group's volume to 1 (audible) or 0 (muted) over seconds of game time.
    static void BlendTo(MixerGroup group, bool audible, float seconds);
    static float GroupVolume(MixerGroup group);
    static void Tick(double now);  // frame loop: advances the blends
    static bool Blending(double now);  // a group's volume is still on its way

    // Used by AudioSource. Returns a channel, or -1 when nothing plays audibly.
    static int Play(const AudioClip& clip, bool loop, float volume, float pitch, MixerGroup group);
    static void Stop(int channel);

    static void Reset();

private:
    static bool OpenMixer();
    struct Waiting {
        int channel;
        const AudioClip* clip;
    };
    static inline bool expected_ = false;
    static inline std::vector<Waiting> waiting_;
    struct Blend {
        float from, to;
        double start;
        float seconds;
        float Value(double now) const;
    };
    static void ApplyVolumes(double now);
    static inline bool open_ = false;
    static inline Blend blends_[2] = {{1, 1, 0, 0}, {1, 1, 0, 0}};
    static inline double now_ = 0;
};

}  // namespace tessellon::engine
