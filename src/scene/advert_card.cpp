/*
 * Builds an advert card once, hidden, and reuses it for every showing. Open keeps the caller's
 * callback, fills in the texts, shows the card and, if it has a length, starts the count-down. A
 * button press, a key or the last second then leads to End, which hides the card and tells the
 * callback whether the count ran out.
 */
#include "scene/advert_card.h"

#include <SDL_keycode.h>

#include <utility>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/translations.h"
#include "scene/palette.h"
#include "scene/widgets.h"

namespace tessellon {

AdvertCard& AdvertCard::Build(engine::SceneObject& layer, const std::string& name, const std::string& buttonName,
                              const std::string& buttonCaption) {
    engine::SceneObject& cover = Widgets::Cover(layer, name, Palette::Shade(0.97f));
    engine::SceneObject& panel = Widgets::Image(cover, name + "Panel", {0, 20}, {620, 720}, engine::SpriteShape::RoundedRectangle,
                                                Palette::Panel());
    Widgets::Image(panel, name + "Glow", {0, 180}, {420, 420}, engine::SpriteShape::SoftGlow, Palette::Glow());
    Widgets::Label(panel, name + "Badge", {0, 312}, N_("A WORD FROM TESSELLON"), 28, Palette::Caption());
    // The component sits on the cover itself, so switching its object on or off shows or hides the
    // panel and everything on it.
    auto& card = cover.AddComponent<AdvertCard>();
    card.title = Widgets::Label(panel, name + "Title", {0, 180}, "", 44, Palette::Coins()).GetComponent<engine::Text>();
    engine::SceneObject& text = Widgets::Label(panel, name + "Text", {0, 20}, "", 28, Palette::Title());
    text.SetSizeDelta({580, 200});
    card.message = text.GetComponent<engine::Text>();
    card.countdown = Widgets::Label(panel, name + "Countdown", {0, -150}, "", 28, Palette::Caption()).GetComponent<engine::Text>();
    Widgets::Button(panel, buttonName, {0, -270}, {360, 88}, buttonCaption, Palette::Slot())
        .onClick.Add(&card, &AdvertCard::Press);
    cover.SetActive(false);
    return card;
}

bool AdvertCard::Shown() const { return gameObject().activeSelf(); }

void AdvertCard::Open(const std::string& heading, const std::string& text, std::function<void(bool)> ended,
                      const std::string& fill) {
    ended_ = std::move(ended);
    title->SetMessage(heading);
    // The lambda holds copies of text and fill, so it stays valid after the caller's strings are
    // gone.
    message->Compose([text, fill] { return engine::Translations::Format(Tr(text), {Tr(fill)}); });
    countdown->SetText("");
    gameObject().SetActive(true);
    // With length 0 no count-down runs and only a press ends the card.
    if (length > 0) StartRoutine(CountDown());
}

// The back key, Enter and Space press the card's button; nothing under the card hears them.
void AdvertCard::OnUpdate() {
    bool pressed = engine::Input::GetButtonDown("Cancel");
    for (const engine::KeyPress& key : engine::Input::KeysDown())
        pressed = pressed || key.key == SDLK_RETURN || key.key == SDLK_KP_ENTER || key.key == SDLK_SPACE;
    if (pressed) Press();
}

void AdvertCard::Press() { End(false); }

engine::Routine AdvertCard::CountDown() {
    // A length of 3 shows 3, 2 and 1 for a second each, then ends as finished.
    for (int32_t left = length; left > 0; --left) {
        countdown->SetText(engine::Translations::Format(Tr("Your reward in {0}"), {std::to_string(left)}));
        co_await engine::WaitSeconds{1};
    }
    End(true);
}

void AdvertCard::End(bool finished) {
    // A second press finds the card hidden and does nothing.
    if (!Shown()) return;
    gameObject().SetActive(false);  // stops the count-down
    // ended_ is emptied before the call, so the callback runs once and may itself open the card
    // again with a new callback.
    if (auto ended = std::exchange(ended_, nullptr)) ended(finished);
}

}  // namespace tessellon
