/*
 * Plays effects on the first idle source of a pool and music on one dedicated source. The on/off
 * switches live in the stored settings and are read from there each time, so the static setters
 * also work while no manager exists. Changing a switch blends its mixer group, stores the value
 * and then tells the listeners.
 */
#include "flow/sound_manager.h"

#include "engine/audio_device.h"
#include "engine/scene_object.h"
#include "engine/settings.h"
#include "flow/settings_keys.h"

namespace tessellon {
namespace {
using engine::AudioDevice;
using engine::MixerGroup;

// With no manager alive the setters blend over 0.5, the same as the default of
// timeToReachSnapshot.
float BlendTime() { return SoundManager::Instance() ? SoundManager::Instance()->timeToReachSnapshot : 0.5f; }
}  // namespace

void SoundManager::OnStart() {
    AudioDevice::BlendTo(MixerGroup::Sounds, SfxOn(), timeToReachSnapshot);
    AudioDevice::BlendTo(MixerGroup::Music, MusicOn(), timeToReachSnapshot);
    PlayMusic(music, 1);
}

void SoundManager::OnDestroy() {
    // A newer manager may have registered itself already; the pointer is cleared only by the
    // manager it names.
    if (_instance == this) _instance = nullptr;
}

void SoundManager::PlaySfx(const engine::ClipRef& clip, float pitch) {
    engine::AudioSource* s = GetFreeSource();
    s->pitch = pitch;
    s->clip = clip;
    s->Play();
}

void SoundManager::PlayMusic(const engine::ClipRef& clip, float pitch) {
    engine::AudioSource* source = _instance ? _instance->musicSource : nullptr;
    if (!source) return;
    source->pitch = pitch;
    source->clip = clip;
    source->Play();
}

void SoundManager::StopMusic() {
    if (musicSource) musicSource->Stop();
}

engine::AudioSource* SoundManager::GetFreeSource() {
    for (engine::AudioSource* s : sources)
        if (!s->isPlaying()) return s;
    // Reached when every source is busy or the pool is empty: with three sources playing, the next
    // effect adds a fourth, which stays for reuse.
    CreateSources(1);
    return sources.back();
}

void SoundManager::CreateSources(int count) {
    for (int k = 0; k < count; ++k) {
        auto& s = gameObject().AddComponent<engine::AudioSource>();
        s.output = MixerGroup::Sounds;
        sources.push_back(&s);
    }
}

bool SoundManager::SfxOn() { return engine::Settings::GetInt(SettingsKeys::sfxOn, 1) == 1; }

void SoundManager::SfxOn(bool on) {
    AudioDevice::BlendTo(MixerGroup::Sounds, on, BlendTime());
    engine::Settings::SetInt(SettingsKeys::sfxOn, on ? 1 : 0);
    // Runs after the value is stored, so a listener that calls SfxOn() reads the new state.
    if (!OnSoundsChange.Empty()) OnSoundsChange.Invoke();
}

bool SoundManager::MusicOn() { return engine::Settings::GetInt(SettingsKeys::musicOn, 1) == 1; }

void SoundManager::MusicOn(bool on) {
    AudioDevice::BlendTo(MixerGroup::Music, on, BlendTime());
    engine::Settings::SetInt(SettingsKeys::musicOn, on ? 1 : 0);
    if (!OnMusicChange.Empty()) OnMusicChange.Invoke();
}

void SoundManager::MuteAudio(AudioType type) {
    if (type == AudioType::MUSIC) MusicOn(!MusicOn());
    else if (type == AudioType::SOUNDS) SfxOn(!SfxOn());
}

void SoundManager::ResetStatics() {
    OnSoundsChange.Clear();
    OnMusicChange.Clear();
    _instance = nullptr;
}

}  // namespace tessellon
