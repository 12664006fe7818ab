#include "presentation/ui_tween_group_alpha.h"

#include "engine/scene_object.h"
#include "presentation/ui_tween_lerp.h"

namespace tessellon {

engine::GroupFader* UITweenGroupAlpha::group() const {
    if (!_group) _group = gameObject().GetComponent<engine::GroupFader>();
    return _group;
}

void UITweenGroupAlpha::Init() {
    UITweenBase::Init();
    if (!group()) Disable();
}

void UITweenGroupAlpha::ApplyValue() {
    if (engine::GroupFader* fader = group())
        fader->alpha = ClampedLerp(DirectionStart(from, to), DirectionEnd(from, to), _value);
}

// The reset to progress 0 still uses the previous play's direction: the base sets the new one. The
// interaction handler goes after whatever the caller put into OnFinished before calling.
void UITweenGroupAlpha::Play(bool playForward, bool immd) {
    Init();
    engine::GroupFader* fader = group();
    if (!fader) return;
    _value = 0;
    ApplyValue();
    gameObject().SetActive(true);
    fader->interactable = false;
    if (playForward) OnFinished.Add(this, &UITweenGroupAlpha::AllowInteraction);
    else if (disableOnHide) OnFinished.Add(this, &UITweenGroupAlpha::HideObject);
    UITweenBase::Play(playForward, immd);
}

bool UITweenGroupAlpha::interactable() const {
    const engine::GroupFader* fader = group();
    return fader && fader->interactable;
}

void UITweenGroupAlpha::SetInteractable(bool value) {
    if (engine::GroupFader* fader = group()) fader->interactable = value;
}

void UITweenGroupAlpha::AllowInteraction() { SetInteractable(true); }

void UITweenGroupAlpha::HideObject() { gameObject().SetActive(false); }

}  // namespace tessellon
