/*
 * Keeps a label's string and fitted size current only when they are read. text() reruns the
 * compose function once the language generation has moved on, fontSize() measures that string
 * against the object's rectangle, and both preferred sizes build on the two, so a change of
 * language reaches them without any notification.
 */
#include "engine/text.h"

#include <algorithm>
#include <string_view>

#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/text_shadow.h"
#include "engine/translations.h"

namespace tessellon::engine {

const std::string& Text::text() const {
    if (compose_ && composedFor_ != Translations::generation()) {
        composedFor_ = Translations::generation();
        text_ = compose_();
    }
    return text_;
}

void Text::SetText(std::string t) {
    // Dropping the function keeps a later change of language from overwriting the plain text.
    compose_ = nullptr;
    text_ = std::move(t);
}

void Text::SetMessage(std::string msgid) {
    Compose([msgid = std::move(msgid)] { return std::string(Translations::Get(msgid)); });
}

void Text::Compose(std::function<std::string()> compose) {
    compose_ = std::move(compose);
    Recompose();
}

void Text::Recompose() {
    composedFor_ = Translations::generation();
    if (compose_) text_ = compose_();
}

float Text::fontSize() const {
    if (smallest_ <= 0 || smallest_ >= size_) return size_;
    const std::string& now = text();
    const float width = gameObject().rectSize().x;
    if (now != fittedText_ || width != fittedWidth_) {
        fittedText_ = now;
        fittedWidth_ = width;
        // Width is taken to grow in proportion to size: 400 units at size 32 in a rectangle 300
        // wide give 24, or smallest_ if that is larger.
        const float natural = Renderer::MeasureWidth(now, size_, bold_);
        fitted_ = natural > width ? std::max(smallest_, size_ * width / natural) : size_;
    }
    return fitted_;
}

float Text::preferredWidth() const { return Renderer::MeasureWidth(text(), fontSize(), bold_); }

float Text::preferredHeight() const {
    int lines = 1;
    for (char ch : text()) lines += ch == '\n';
    return lines * Renderer::LineHeight(fontSize(), bold_);
}

void Text::OnCreate() { shadow_ = gameObject().GetComponent<TextShadow>(); }

void Text::Draw(Renderer& renderer, const DrawContext& context) { renderer.DrawText(*this, context); }

}  // namespace tessellon::engine
