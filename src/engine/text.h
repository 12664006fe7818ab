#pragma once
// A label: one line (or several, split at '\n') of text in the object's rectangle. Its text is
// either set as it is, or a message of the catalogue, or composed by a function (a translated
// pattern filled in): those two are made anew when the language changes, the next time the text
// is read.
#include <cstdint>
#include <functional>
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

    const std::string& text() const;
    // Shown as it is.
    void SetText(std::string t);
    // The catalogue's translation of msgid, following the language.
    void SetMessage(std::string msgid);
    // compose(), made anew when the language changes and at each Recompose.
    void Compose(std::function<std::string()> compose);
    void Recompose();
    // The designed size, or less where a line would be wider than the rectangle: as much less as
    // it takes, but never below the smallest size given to FitWidth (none: the designed size).
    float fontSize() const;
    void SetFontSize(float s) { size_ = s; }
    void FitWidth(float smallest) { smallest_ = smallest; }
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
    mutable std::string text_;
    std::function<std::string()> compose_;
    mutable uint64_t composedFor_ = 0;  // the language generation text_ was composed in
    float size_ = 32;
    float smallest_ = 0;
    mutable std::string fittedText_;  // what the fitted size was measured for
    mutable float fittedWidth_ = -1, fitted_ = 0;
    bool bold_ = true;
};

}  // namespace tessellon::engine
