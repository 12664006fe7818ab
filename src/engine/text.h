#pragma once
// A label: one line (or several, split at '\n') of text in the object's rectangle.
#include <memory>
#include <string>

#include "engine/graphic.h"
#include "engine/sprite.h"

namespace tessellon::engine {

enum class TextAlign { Left, Center, Right };

class TextShadow;

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    Text(std::string text, float size, Color c = {1, 1, 1, 1}, bool bold = true)
        : text_(std::move(text)), size_(size), bold_(bold) {
        color_ = c;
        raycastTarget = false;
    }

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    float fontSize() const { return size_; }
    void SetFontSize(float s) { size_ = s; }
    bool bold() const { return bold_; }
    void SetBold(bool b) { bold_ = b; }
    TextAlign alignment = TextAlign::Center;
    // A line ending with mark is drawn with this picture in the mark's place (a square of the
    // font's size, in markColor); the text itself keeps the mark for whatever reads it.
    std::string mark;
    std::shared_ptr<Sprite> markPicture;
    Color markColor{1, 1, 1, 1};

    // Size the text needs, in canvas units.
    float preferredWidth() const;
    float preferredHeight() const;

    void Draw(Renderer& renderer, const DrawContext& context) override;
    void OnCreate() override;  // takes the shadow added before it
    // The object's shadow of this text, or nullptr.
    const TextShadow* shadow() const { return shadow_; }

private:
    friend class TextShadow;  // a shadow added after the text announces itself
    const TextShadow* shadow_ = nullptr;
    std::string text_;
    float size_ = 32;
    bool bold_ = true;
};

}  // namespace tessellon::engine
