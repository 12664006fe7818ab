#pragma once
// The sound output the game plays through: SDL2_mixer when a device can be opened
// (MixerAudioDevice), otherwise silent (SilentAudioDevice). Two mixer groups (effects and music) each
// have an audible and a muted snapshot, blended over a time, whichever device plays.
//
// The window's first frame does not wait for the sound device: the runtime announces it (Expect) and
// opens it once that frame is shown (OpenExpected). Loops started meanwhile (the music) begin when it
// opens; effects played meanwhile are not heard.
#include <memory>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"

namespace tessellon::engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the real device when wanted; returns whether sound will be heard.
    static bool Open(bool wantSound);
    static void Expect();
    static bool OpenExpected();
    static void Close();
    // Plays through this device from now on (a test's own, which can tell what sounds where).
    static void Use(std::unique_ptr<AudioDevice> device);
    static bool audible() { return Current().heard(); }

    // Blends the group's volume to 1 (audible) or 0 (muted) over seconds of game time.
    static void BlendTo(MixerGroup group, bool audible, float seconds);
    static float GroupVolume(MixerGroup group);
    static void Tick(double now);  // frame loop: advances the blends
    static bool Blending(double now);  // a group's volume is still on its way

    // Used by AudioSource. Returns a channel, or -1 when nothing plays audibly.
    static int Play(const AudioClip& clip, bool loop, float volume, float pitch, MixerGroup group);
    static void Stop(int channel);

    static void Reset();

protected:
    AudioDevice() = default;
    // The group's blended volume at a time of the game clock, for a device's channels.
    static float GroupVolumeAt(MixerGroup group, double now);

private:
    // What a device does: whether it is heard now, and its channels.
    virtual bool heard() const = 0;
    // Opens a device announced before; returns whether it is heard.
    virtual bool OpenAnnounced(double now) = 0;
    virtual int PlayClip(const AudioClip& clip, bool loop, float volume, float pitch, MixerGroup group) = 0;
    virtual void StopChannel(int channel) = 0;
    virtual void ApplyVolumes(double now) = 0;

    static AudioDevice& Current();
    static inline std::unique_ptr<AudioDevice> current_;
    struct Blend {
        float from, to;
        double start;
        float seconds;
        float Value(double now) const;
    };
    static inline Blend blends_[2] = {{1, 1, 0, 0}, {1, 1, 0, 0}};
    static inline double now_ = 0;
};

}  // namespace tessellon::engine
