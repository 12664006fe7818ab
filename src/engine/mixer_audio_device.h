#pragma once
// The sound output through SDL2_mixer, its library opened with the device: 32 channels of 16-bit
// mono at the clips' rate, each channel's volume the sound's own times its group's blend. Announced
// before the window's first frame, it opens after it; loops played until then wait for it. It plays
// every sound at the clip's own pitch (another pitch is warned about once).
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio_device.h"

struct Mix_Chunk;

namespace tessellon::engine {

class MixerAudioDevice : public AudioDevice {
public:
    // The device opened now; nullptr (and a warning) when none opens.
    static std::unique_ptr<MixerAudioDevice> Open();
    // A device opened later (OpenAnnounced).
    static std::unique_ptr<MixerAudioDevice> Announce();
    ~MixerAudioDevice() override;

private:
    struct Api;
    static const Api* Library();
    MixerAudioDevice() = default;
    bool OpenDevice();
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int Wait(const AudioClip& clip, float volume, MixerGroup group);

    bool heard() const override { return open_; }
    bool OpenAnnounced(double now) override;
    int PlayClip(const AudioClip& clip, bool loop, float volume, float pitch, MixerGroup group) override;
    void StopChannel(int channel) override;
    void ApplyVolumes(double now) override;

    const Api* mix_ = nullptr;  // the library's functions, once a device opened
    bool open_ = false;
    bool announced_ = false;
    bool pitchWarned_ = false;
    struct Waiting {
        int channel;
        const AudioClip* clip;
    };
    std::vector<Waiting> waiting_;
    std::map<const AudioClip*, Mix_Chunk*> chunks_;
    std::map<int, std::pair<MixerGroup, float>> channelVolumes_;
};

}  // namespace tessellon::engine
