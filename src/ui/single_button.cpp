/*
 * Subscribes Click to the object's engine button and draws the look GetValue asks for.
 */
#include "ui/single_button.h"

#include "engine/button.h"
#include "engine/image.h"
#include "engine/scene_object.h"
#include "engine/text.h"

namespace tessellon {

void SingleButton::Setup() {
    UpdateGraphics();
    // Click is virtual, so a subclass's override answers. Nothing redraws after it: an override
    // that changes the value calls UpdateGraphics itself.
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->onClick.Add(this, &SingleButton::Click);
}

void SingleButton::UpdateGraphics() {
    const bool value = GetValue();
    if (colorTarget) colorTarget->SetColor(value ? onColor : offColor);
    if (imageTarget) imageTarget->SetSprite(value ? onSprite : offSprite);
    if (textTarget) textTarget->SetMessage(value ? onText : offText);
}

}  // namespace tessellon
