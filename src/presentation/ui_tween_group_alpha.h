#pragma once
// Fades a group fader's alpha. A fade-in accepts input only once it has finished; a fade-out never
// accepts input and, with disableOnHide, hides the object at its end.
#include "engine/group_fader.h"
#include "presentation/ui_tween_base.h"

namespace tessellon {

class UITweenGroupAlpha : public UITweenBase {
public:
    float from = 0;
    float to = 1;
    bool affectOnInteractions = true;  // scene data only; the fade always gates interaction
    bool disableOnHide = true;

    // Without a group fader on its object the tween turns itself off.
    void Init() override;
    void ApplyValue() override;
    void Play(bool playForward, bool immd) override;

    bool interactable() const;
    void SetInteractable(bool value);

private:
    engine::GroupFader* group() const;  // looked up on first use, then kept
    void AllowInteraction();
    void HideObject();

    mutable engine::GroupFader* _group = nullptr;
};

}  // namespace tessellon
