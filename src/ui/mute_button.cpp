/*
 * Ties a switch to the sound manager's event for its type: Setup subscribes UpdateGraphics, a
 * click changes the manager's state, and OnDestroy unsubscribes.
 */
#include "ui/mute_button.h"

namespace tessellon {
namespace {
SoundManager::OnValueChange* ChangeOf(AudioType type) {
    if (type == AudioType::MUSIC) return &SoundManager::OnMusicChange;
    if (type == AudioType::SOUNDS) return &SoundManager::OnSoundsChange;
    // Any other type has no event: Listen then does nothing, and GetValue reports true.
    return nullptr;
}
}  // namespace

void MuteButton::Setup() {
    Listen(true);
    SingleButton::Setup();
}

void MuteButton::Click() { SoundManager::MuteAudio(type); }

bool MuteButton::GetValue() {
    if (type == AudioType::MUSIC) return SoundManager::MusicOn();
    if (type == AudioType::SOUNDS) return SoundManager::SfxOn();
    return true;
}

void MuteButton::Listen(bool listen) {
    // The event is looked up from type at each call, so type must not change between Setup and
    // OnDestroy, or the removal misses the subscription.
    SoundManager::OnValueChange* change = ChangeOf(type);
    if (!change) return;
    SingleButton* self = this;
    if (listen) change->Add(self, &SingleButton::UpdateGraphics);
    else change->Remove(self, &SingleButton::UpdateGraphics);
}

}  // namespace tessellon
