#include "presentation/single_button_sfx.h"

#include "engine/button.h"
#include "engine/scene_object.h"
#include "flow/game_manager.h"

namespace tessellon {

void SingleButtonSfx::OnCreate() {
    button = gameObject().GetComponent<engine::Button>();
    if (button) button->onClick.Add(this, &SingleButtonSfx::Click);
}

void SingleButtonSfx::OnDestroy() {
    if (button) button->onClick.Remove(this, &SingleButtonSfx::Click);
}

// Buttons of every layer carry one: the start scene's (which has no game manager) and the adverts'
// layer's, which outlives each scene's manager; so the sound is the current manager's, if any.
void SingleButtonSfx::Click() {
    if (GameManager::instance) GameManager::instance->ButtonsSfx();
}

}  // namespace tessellon
