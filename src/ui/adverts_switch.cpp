/*
 * Holds no state of its own: a click flips the manager's setting, and the manager's change event
 * redraws the button.
 */
#include "ui/adverts_switch.h"

#include "flow/ads_manager.h"

namespace tessellon {

void AdvertsSwitch::Setup() {
    SingleButton* self = this;
    ADSManager::OnDisplayAdvertsChanged.Add(self, &SingleButton::UpdateGraphics);
    SingleButton::Setup();
}

void AdvertsSwitch::OnDestroy() {
    // The same base pointer and method as in Setup, so Remove names the listener that was added.
    SingleButton* self = this;
    ADSManager::OnDisplayAdvertsChanged.Remove(self, &SingleButton::UpdateGraphics);
}

void AdvertsSwitch::Click() { ADSManager::SetDisplayAdverts(!ADSManager::DisplayAdvertsOn()); }

bool AdvertsSwitch::GetValue() { return ADSManager::DisplayAdvertsOn(); }

}  // namespace tessellon
