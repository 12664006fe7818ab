/*
 * Drives one audio source for both clips and one-shots, which therefore share its pitch setting;
 * without a source the calls do nothing.
 */
#include "presentation/sound_controller.h"

#include "engine/audio_source.h"
#include "engine/scene_object.h"

namespace tessellon {

engine::AudioSource* SoundController::audioSource() {
    // A failed lookup is not remembered: the next call tries again.
    if (!_audioSource) _audioSource = gameObject().GetComponent<engine::AudioSource>();
    return _audioSource;
}

void SoundController::Play(const engine::ClipRef& sound, bool loop, float pitch) {
    engine::AudioSource* source = audioSource();
    if (!source) return;
    source->pitch = pitch;
    source->loop = loop;
    source->clip = sound;
    source->Play();
}

void SoundController::Stop() {
    if (engine::AudioSource* source = audioSource()) source->Stop();
}

void SoundController::PlaySound(const engine::ClipRef& sound, float pitch) {
    engine::AudioSource* source = audioSource();
    if (!source) return;
    source->pitch = pitch;
    source->PlayOneShot(sound);
}

void SoundController::OnDestroy() {
    // A newer controller may have taken the slot in OnCreate, and it must stay registered.
    if (_instance == this) _instance = nullptr;
}

}  // namespace tessellon
