/*
 * Asks the offered callback every frame and passes its answer to the button and fader found on its
 * own object at start.
 */
#include "ui/bonus_offer_button.h"

#include "engine/button.h"
#include "engine/group_fader.h"
#include "engine/scene_object.h"

namespace tessellon {

void BonusOfferButton::OnStart() {
    button_ = gameObject().GetComponent<engine::Button>();
    fader_ = gameObject().GetComponent<engine::GroupFader>();
}

void BonusOfferButton::OnUpdate() {
    // An unset callback counts as not offered.
    const bool on = offered && offered();
    if (button_) button_->interactable = on;
    if (fader_) fader_->alpha = on ? 1.f : 0.4f;
}

}  // namespace tessellon
