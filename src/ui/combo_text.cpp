/*
 * Each enabling picks a picture and hooks the tween's finish, which switches the object off.
 */
#include "ui/combo_text.h"

#include "engine/image.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "presentation/ui_tween_rect_position.h"

namespace tessellon {

void ComboText::OnEnable() {
    if (textImage && !sprites.empty())
        textImage->SetSprite(sprites[engine::Random::Range(0, static_cast<int>(sprites.size()))]);
    if (!tweenPosition) return;
    // A banner hidden before its tween finished still has its listener here; clearing keeps
    // StopAnim from being added twice.
    tweenPosition->OnFinished.Clear();
    tweenPosition->OnFinished.Add(this, &ComboText::StopAnim);
}

void ComboText::StopAnim() {
    tweenPosition->OnFinished.Remove(this, &ComboText::StopAnim);
    gameObject().SetActive(false);
}

}  // namespace tessellon
