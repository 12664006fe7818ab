#include "engine/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "engine/game_time.h"
#include "engine/log.h"

namespace tessellon::engine {
namespace {

std::map<const AudioClip*, Mix_Chunk*>& Chunks() {
    static std::map<const AudioClip*, Mix_Chunk*> chunks;
    return chunks;
}
std::map<int, std::pair<MixerGroup, float>>& ChannelVolumes() {
    static std::map<int, std::pair<MixerGroup, float>> volumes;
    return volumes;
}

Mix_Chunk* ChunkFor(const AudioClip& clip) {
    auto& chunks = Chunks();
    if (auto it = chunks.find(&clip); it != chunks.end()) return it->second;
    auto& samples = clip.samples();
    Mix_Chunk* chunk = samples.empty()
                           ? nullptr
                           : Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                                               static_cast<Uint32>(samples.size() * sizeof(int16_t)));
    chunks[&clip] = chunk;
    return chunk;
}

}  // namespace

bool AudioDevice::Open(bool wantSound) {
    Reset();
    if (!wantSound) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(AudioClip::sampleRate, AUDIO_S16SYS, 1, 1024) != 0) {
        Log::Warning(std::string("no sound device, playing silently: ") + SDL_GetError());
        return false;
    }
    Mix_AllocateChannels(32);
    open_ = true;
    return true;
}

void AudioDevice::Close() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [clip, chunk] : Chunks())
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    Chunks().clear();
    ChannelVolumes().clear();
    open_ = false;
}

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
    ApplyVolumes(now_);
}

float AudioDevice::GroupVolume(MixerGroup group) { return blends_[static_cast<int>(group)].Value(GameTime::timePrecise()); }

void AudioDevice::Tick(double now) {
    now_ = now;
    ApplyVolumes(now);
}

void AudioDevice::ApplyVolumes(double now) {
    if (!open_) return;
    for (auto& [channel, entry] : ChannelVolumes()) {
        float v = entry.second * blends_[static_cast<int>(entry.first)].Value(now);
        Mix_Volume(channel, static_cast<int>(v * MIX_MAX_VOLUME));
    }
}

int AudioDevice::Play(const AudioClip& clip, bool loop, float volume, float /*pitch*/, MixerGroup group) {
    if (!open_) return -1;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return -1;
    ChannelVolumes()[channel] = {group, volume};
    ApplyVolumes(now_);
    return channel;
}

void AudioDevice::Stop(int channel) {
    if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

void AudioDevice::Reset() {
    blends_[0] = blends_[1] = Blend{1, 1, 0, 0};
    now_ = 0;
}

}  // namespace tessellon::engine
