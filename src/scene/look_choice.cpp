/*
 * Turns the stored setting into a Look and hands that look's colour pairs to the colour swap.
 * Shown resolves the choice from Current, asking the desktop where the choice leaves it open, and
 * Apply builds on the result. Set only stores the number, so Apply must follow for the picture to
 * change.
 */
#include "scene/look_choice.h"

#include "engine/color_scheme.h"
#include "engine/color_swap.h"
#include "engine/settings.h"
#include "engine/translations.h"

namespace tessellon {

LookChoice::Choice LookChoice::Current() {
    const int32_t stored = engine::Settings::GetInt(settingKey, 0);
    // The check comes before the cast so that a number outside 0 to 3, say 7, does not become a
    // Choice; a choice added after HIGH_CONTRAST must raise this bound.
    if (stored < 0 || stored > static_cast<int32_t>(Choice::HIGH_CONTRAST)) return Choice::DESKTOP;
    return static_cast<Choice>(stored);
}

void LookChoice::Set(Choice choice) { engine::Settings::SetInt(settingKey, static_cast<int32_t>(choice)); }

LookChoice::Choice LookChoice::Next(Choice choice) {
    switch (choice) {
        case Choice::DESKTOP: return Choice::DARK;
        case Choice::DARK: return Choice::LIGHT;
        case Choice::LIGHT: return Choice::HIGH_CONTRAST;
        case Choice::HIGH_CONTRAST: break;
    }
    return Choice::DESKTOP;
}

const char* LookChoice::Name(Choice choice) {
    switch (choice) {
        case Choice::DARK: return Name(Look::DARK);
        case Choice::LIGHT: return Name(Look::LIGHT);
        case Choice::HIGH_CONTRAST: return Name(Look::HIGH_CONTRAST);
        case Choice::DESKTOP: break;
    }
    return N_("desktop");
}

const char* LookChoice::Name(Look look) {
    switch (look) {
        case Look::LIGHT: return N_("light");
        case Look::HIGH_CONTRAST: return N_("high contrast");
        case Look::DARK: break;
    }
    return N_("dark");
}

Look LookChoice::Shown() {
    switch (Current()) {
        case Choice::DARK: return Look::DARK;
        case Choice::LIGHT: return Look::LIGHT;
        case Choice::HIGH_CONTRAST: return Look::HIGH_CONTRAST;
        case Choice::DESKTOP: break;
    }
    // The first answer is kept in desktop_, so a preference changed later is not followed until
    // Reset.
    if (desktop_ < 0) {
        const bool light = engine::ColorScheme::Read() == engine::ColorScheme::Preference::LIGHT;
        desktop_ = static_cast<int32_t>(light ? Look::LIGHT : Look::DARK);
    }
    return static_cast<Look>(desktop_);
}

// Dark is the look the pairs start from, so for it Swap returns an empty list.
void LookChoice::Apply() { engine::ColorSwap::Use(Palette::Swap(Shown())); }

std::string LookChoice::Caption() {
    const Choice choice = Current();
    if (choice == Choice::DESKTOP)
        return engine::Translations::Format(Tr("Look: desktop ({0})"), {Tr(Name(Shown()))});
    return engine::Translations::Format(Tr("Look: {0}"), {Tr(Name(choice))});
}

}  // namespace tessellon
