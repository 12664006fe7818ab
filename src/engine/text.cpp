#include "engine/text.h"

#include <string_view>

#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/text_shadow.h"

namespace tessellon::engine {

float Text::preferredWidth() const { return Renderer::MeasureWidth(text_, size_, bold_); }

float Text::preferredHeight() const {
    int lines = 1;
    for (char ch : text_) lines += ch == '\n';
    return lines * Renderer::LineHeight(size_, bold_);
}

void Text::OnCreate() { shadow_ = gameObject().GetComponent<TextShadow>(); }

void Text::Draw(Renderer& renderer, const DrawContext& context) { renderer.DrawText(*this, context); }

}  // namespace tessellon::engine
