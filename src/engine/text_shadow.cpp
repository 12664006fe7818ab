/*
 * Points the object's text at this shadow on creation and clears that pointer again when the
 * shadow is destroyed.
 */
#include "engine/text_shadow.h"

#include "engine/scene_object.h"
#include "engine/text.h"

namespace tessellon::engine {

void TextShadow::OnCreate() {
    if (Text* text = gameObject().GetComponent<Text>()) text->shadow_ = this;
}

void TextShadow::OnDestroy() {
    if (Text* text = gameObject().GetComponent<Text>(); text && text->shadow_ == this) text->shadow_ = nullptr;
}

}  // namespace tessellon::engine
