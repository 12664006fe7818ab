#pragma once
// A player of one audio source (the one on its object): play a clip, looped or not, stop it, or
// play a one-shot over it.
#include "engine/audio_clip.h"
#include "engine/component.h"

namespace tessellon::engine {
class AudioSource;
}

namespace tessellon {

class SoundController : public engine::Component {
public:
    static SoundController* Instance() { return _instance; }
    // The audio source on this object, looked up once.
    engine::AudioSource* audioSource();

    void Play(const engine::ClipRef& sound, bool loop, float pitch);
    void Stop();
    // The clip once, over whatever the source plays, without replacing its clip.
    void PlaySound(const engine::ClipRef& sound, float pitch);
    void UpdateState() {}

    void OnCreate() override { _instance = this; }
    void OnDestroy() override;
    static void ResetStatics() { _instance = nullptr; }

private:
    static inline SoundController* _instance = nullptr;
    engine::AudioSource* _audioSource = nullptr;
};

}  // namespace tessellon
