/*
 * Plays clips through SDL_mixer functions looked up at run time. Open gives a device that is ready
 * at once; Announce gives one that queues loops in waiting_ until OpenAnnounced opens it and
 * starts them on the channels already handed out. PlayClip only records a sound's group and volume
 * in channelVolumes_, and ApplyVolumes passes them on to the library. Chunks are made once for
 * each clip and freed in the destructor.
 */
#include "engine/mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/log.h"
#include "engine/shared_library.h"

namespace tessellon::engine {
namespace {

constexpr int kChannels = 32;

}  // namespace

// SDL_mixer's functions, looked up when a device first opens (after the first frame is shown).
struct MixerAudioDevice::Api {
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
    decltype(&Mix_Volume) Volume;
    // All or nothing: once Library returns a table, its functions are called without further null
    // checks.
    bool complete() const {
        return OpenAudio && AllocateChannels && PlayChannelTimed && HaltChannel && FreeChunk && CloseAudio &&
               QuickLoad_RAW && Volume;
    }
};

// Null when the library or one of its functions is missing: the game then plays silently.
const MixerAudioDevice::Api* MixerAudioDevice::Library() {
    static const SharedLibrary library{"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};
    // Both statics are set up on the first call only, so a failed lookup is not tried again. The
    // library object must come first, because the lambda binds from it.
    static const Api api = [] {
        Api a{};
        library.Bind(a.OpenAudio, "Mix_OpenAudio");
        library.Bind(a.AllocateChannels, "Mix_AllocateChannels");
        library.Bind(a.PlayChannelTimed, "Mix_PlayChannelTimed");
        library.Bind(a.HaltChannel, "Mix_HaltChannel");
        library.Bind(a.FreeChunk, "Mix_FreeChunk");
        library.Bind(a.CloseAudio, "Mix_CloseAudio");
        library.Bind(a.QuickLoad_RAW, "Mix_QuickLoad_RAW");
        library.Bind(a.Volume, "Mix_Volume");
        return a;
    }();
    return api.complete() ? &api : nullptr;
}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
    // The constructor is private, so make_unique could not reach it.
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    if (!device->OpenDevice()) return nullptr;
    return device;
}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Announce() {
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    device->announced_ = true;
    return device;
}

bool MixerAudioDevice::OpenDevice() {
    mix_ = Library();
    if (!mix_) {
        Log::Warning("no sound library, playing silently");
        return false;
    }
    // The audio subsystem has to be up before OpenAudio, and || stops at the first failure. The
    // format is signed 16-bit, mono, with a buffer of 1024 sample frames.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        mix_->OpenAudio(AudioClip::sampleRate, AUDIO_S16SYS, 1, 1024) != 0) {
        Log::Warning(std::string("no sound device, playing silently: ") + SDL_GetError());
        return false;
    }
    mix_->AllocateChannels(kChannels);
    open_ = true;
    return true;
}

bool MixerAudioDevice::OpenAnnounced(double now) {
    if (!announced_) return open_;
    // Cleared before the attempt, so a failed opening is not repeated and later loops are no
    // longer queued.
    announced_ = false;
    if (!OpenDevice()) return false;
    for (const Waiting& w : waiting_)
        if (Mix_Chunk* chunk = ChunkFor(*w.clip)) mix_->PlayChannelTimed(w.channel, chunk, -1, -1);
    waiting_.clear();
    // Runs after the loops are started, so that the volumes recorded while they waited reach their
    // channels.
    ApplyVolumes(now);
    return true;
}

MixerAudioDevice::~MixerAudioDevice() {
    if (!open_) return;
    // Channels are halted first so that none still plays a chunk as it is freed.
    mix_->HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_)
        if (chunk) mix_->FreeChunk(chunk);
    mix_->CloseAudio();
}

// Keyed by the clip's address. QuickLoad_RAW does not copy the samples, so a clip must outlive its
// chunk, and its sample buffer must stay in place. A clip without samples is remembered as null.
Mix_Chunk* MixerAudioDevice::ChunkFor(const AudioClip& clip) {
    if (auto it = chunks_.find(&clip); it != chunks_.end()) return it->second;
    auto& samples = clip.samples();
    Mix_Chunk* chunk = samples.empty()
                           ? nullptr
                           : mix_->QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                                               static_cast<Uint32>(samples.size() * sizeof(int16_t)));
    chunks_[&clip] = chunk;
    return chunk;
}

// A loop played before the device opens takes the next channel and starts on it once it opens.
int MixerAudioDevice::Wait(const AudioClip& clip, float volume, MixerGroup group) {
    // One past the last waiting channel keeps numbers distinct: with 0, 1 and 2 waiting and 1
    // stopped, the next loop gets 3.
    const int channel = waiting_.empty() ? 0 : waiting_.back().channel + 1;
    waiting_.push_back({channel, &clip});
    channelVolumes_[channel] = {group, volume};
    return channel;
}

int MixerAudioDevice::PlayClip(const AudioClip& clip, bool loop, float volume, float pitch, MixerGroup group) {
    if (pitch != 1 && !pitchWarned_) {
        pitchWarned_ = true;
        Log::Warning("another pitch is not possible with the mixer; " + clip.name() +
                     " and later sounds play at their own");
    }
    // Only loops wait. A one-shot sound asked for before the device opens falls through to the
    // next line and returns -1.
    if (announced_ && loop && static_cast<int>(waiting_.size()) < kChannels) return Wait(clip, volume, group);
    if (!open_) return -1;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    // Channel -1 asks for a free one, a loop count of -1 repeats without end, and the last -1 sets
    // no time limit.
    const int channel = mix_->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel >= 0) channelVolumes_[channel] = {group, volume};
    return channel;
}

void MixerAudioDevice::StopChannel(int channel) {
    // Taking a loop off the queue keeps OpenAnnounced from starting it after it was stopped.
    std::erase_if(waiting_, [channel](const Waiting& w) { return w.channel == channel; });
    if (open_ && channel >= 0) mix_->HaltChannel(channel);
}

void MixerAudioDevice::ApplyVolumes(double now) {
    if (!open_) return;
    for (auto& [channel, entry] : channelVolumes_) {
        // A sound at 0.5 in a group at 0.5 gives 0.25, which is 32 of the mixer's 128 steps.
        const float v = entry.second * GroupVolumeAt(entry.first, now);
        mix_->Volume(channel, static_cast<int>(v * MIX_MAX_VOLUME));
    }
}

}  // namespace tessellon::engine
