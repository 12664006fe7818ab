/*
 * Builds the basic pieces of the interface, each as a new child of the given parent with its
 * components attached. Button uses Label for its caption, and DarkCaption later finds that caption
 * by its name. DarkCaption and CoinMark restyle what was built before, so they come after it.
 */
#include "scene/widgets.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/text_shadow.h"
#include "presentation/single_button_sfx.h"
#include "scene/palette.h"
#include "ui/price_label.h"

namespace tessellon {

engine::SceneObject& Widgets::Image(engine::SceneObject& parent, const std::string& name, engine::Vec2 position,
                                    engine::Vec2 size, engine::SpriteShape shape, engine::Color color) {
    engine::SceneObject& o = parent.AddChild(name);
    o.SetAnchoredPosition(position);
    o.SetSizeDelta(size);
    o.AddComponent<engine::Image>(engine::Sprite::Shared(shape), color).raycastTarget = false;
    return o;
}

engine::SceneObject& Widgets::Label(engine::SceneObject& parent, const std::string& name, engine::Vec2 position,
                                    const std::string& text, float size, engine::Color color) {
    engine::SceneObject& o = parent.AddChild(name);
    o.SetAnchoredPosition(position);
    o.SetSizeDelta({620, size * 1.4f});
    engine::Text& label = o.AddComponent<engine::Text>("", size, color);
    // The lower limit for fitting never exceeds the starting size, even for a label smaller than
    // smallestText.
    label.FitWidth(std::min(size, smallestText));
    if (!text.empty()) label.SetMessage(text);
    return o;
}

engine::Button& Widgets::Button(engine::SceneObject& parent, const std::string& name, engine::Vec2 position,
                                engine::Vec2 size, const std::string& caption, engine::Color color) {
    engine::SceneObject& o = parent.AddChild(name);
    o.SetAnchoredPosition(position);
    o.SetSizeDelta(size);
    // Unlike Image, this leaves raycastTarget as the component sets it, since the button has to
    // receive presses.
    o.AddComponent<engine::Image>(engine::Sprite::Shared(engine::SpriteShape::RoundedRectangle), color);
    auto& button = o.AddComponent<engine::Button>();
    o.AddComponent<SingleButtonSfx>();
    if (!caption.empty()) {
        // The caption takes 36% of the button's height but at least 28: a height of 100 gives 36,
        // a height of 70 gives 28 instead of 25.2. DarkCaption relies on this name.
        engine::SceneObject& label = Label(o, name + "Caption", {0, 0}, caption, std::max(28.f, size.y * 0.36f), Palette::Title());
        label.SetSizeDelta(size);
        label.AddComponent<engine::TextShadow>(Palette::Shadow(0.35f), engine::Vec2{0, -2});
    }
    return button;
}

// Does nothing for a button built without a caption. Renaming the button's object alone would
// break the lookup.
void Widgets::DarkCaption(engine::Button& button) {
    if (engine::SceneObject* caption = button.gameObject().FindInChildren(button.gameObject().name() + "Caption"))
        caption->GetComponent<engine::Text>()->SetColor(Palette::Ink());
}

// The object must carry a Text, as those made by Label do.
void Widgets::CoinMark(engine::SceneObject& label) {
    auto* text = label.GetComponent<engine::Text>();
    text->mark = std::string(PriceLabel::mark);
    text->markPicture = engine::Sprite::Shared(engine::SpriteShape::Circle);
    text->markColor = Palette::Coins();
}

// Stretches over the parent instead of taking a position and size, and leaves raycastTarget as the
// component sets it.
engine::SceneObject& Widgets::Cover(engine::SceneObject& parent, const std::string& name, engine::Color color) {
    engine::SceneObject& o = parent.AddChild(name);
    o.Stretch();
    o.AddComponent<engine::Image>(engine::Sprite::Shared(engine::SpriteShape::Rectangle), color);
    return o;
}

}  // namespace tessellon
