#pragma once
// All sound of the game: effects on a pool of sources that grows on demand, the music on its own
// source, and the two stored switches that mute their part of the mix by a timed blend.
#include <vector>

#include "engine/audio_source.h"
#include "engine/callback_list.h"
#include "engine/component.h"

namespace tessellon {

enum class AudioType : int32_t { SOUNDS = 0, MUSIC = 1 };

class SoundManager : public engine::Component {
public:
    using OnValueChange = engine::CallbackList<>;
    static inline OnValueChange OnSoundsChange;
    static inline OnValueChange OnMusicChange;

    int32_t sourceCount = 10;  // designer value; the pool is built on demand
    float timeToReachSnapshot = 0.5f;
    engine::AudioSource* musicSource = nullptr;
    engine::ClipRef music;
    std::vector<engine::AudioSource*> sources;

    static SoundManager* Instance() { return _instance; }

    void PlaySfx(const engine::ClipRef& clip, float pitch);
    static void PlayMusic(const engine::ClipRef& clip, float pitch);
    void StopMusic();
    static bool SfxOn();
    static void SfxOn(bool on);
    static bool MusicOn();
    static void MusicOn(bool on);
    static void MuteAudio(AudioType type);

    void OnCreate() override { _instance = this; }
    void OnStart() override;
    void OnDestroy() override;

    static void ResetStatics();

private:
    void CreateSources(int count);
    engine::AudioSource* GetFreeSource();
    static inline SoundManager* _instance = nullptr;
};

}  // namespace tessellon
