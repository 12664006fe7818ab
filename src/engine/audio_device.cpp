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

constexpr int kChannels = 32;

}  // namespace

bool AudioDevice::Open(bool wantSound) {
    Reset();
    return wantSound && OpenMixer();
}

void AudioDevice::Expect() {
    Reset();
    expected_ = true;
}

bool AudioDevice::OpenExpected() {
    if (!expected_) return open_;
    expected_ = false;
    const bool opened = OpenMixer();
    for (const Waiting& w : waiting_)
        if (Mix_Chunk* chunk = opened ? ChunkFor(*w.clip) : nullptr) Mix_PlayChannel(w.channel, chunk, -1);
    waiting_.clear();
    ApplyVolumes(now_);
    return opened;
}

bool AudioDevice::OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(AudioClip::sampleRate, AUDIO_S16SYS, 1, 1024) != 0) {
        Log::Warning(std::string("no sound device, playing silently: ") + SDL_GetError());
        return false;
    }
    Mix_AllocateChannels(kChannels);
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
    waiting_.clear();
    expected_ = false;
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

bool AudioDevice::Blending(double now) {
    for (const Blend& b : blends_)
        if (b.seconds > 0 && now < b.start + b.seconds) return true;
    return false;
}

void AudioDevice::ApplyVolumes(double now) {
    if (!open_) return;
    for (auto& [channel, entry] : ChannelVolumes()) {
        float v = entry.second * blends_[static_cast<int>(entry.first)].Value(now);
        Mix_Volume(channel, static_cast<int>(v * MIX_MAX_VOLUME));
    }
}

int AudioDevice::Play(const AudioClip& clip, bool loop, float volume, float /*pitch*/, MixerGroup group) {
    if (expected_ && loop && static_cast<int>(waiting_.size()) < kChannels) {
        const int channel = waiting_.empty() ? 0 : waiting_.back().channel + 1;
        waiting_.push_back({channel, &clip});
        ChannelVolumes()[channel] = {group, volume};
        return channel;
    }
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
    std::erase_if(waiting_, [channel](const Waiting& w) { return w.channel == channel; });
    if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

void AudioDevice::Reset() {
    blends_[0] = blends_[1] = Blend{1, 1, 0, 0};
    now_ = 0;
    waiting_.clear();
    expected_ = false;
}

}  // namespace tessellon::engine
