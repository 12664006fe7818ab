/*
 * Keeps the language choice as one number in the settings and hands the matching language to the
 * translations. Choose stores first because Apply reads the setting back, so a number out of range
 * ends as the environment's language.
 */
#include "flow/language_choice.h"

#include "engine/settings.h"

namespace tessellon {
namespace {
constexpr auto languageCount = static_cast<int32_t>(engine::Translations::languages.size());
}

int32_t LanguageChoice::Stored() {
    const int32_t stored = engine::Settings::GetInt(settingKey, systemDefault);
    return stored >= 0 && stored <= languageCount ? stored : systemDefault;
}

int32_t LanguageChoice::Next(int32_t choice) { return choice >= languageCount ? systemDefault : choice + 1; }

const engine::Translations::Language* LanguageChoice::Shipped(int32_t choice) {
    // Choice 1 is index 0; the range check keeps choice 0 from becoming index -1.
    return choice > 0 && choice <= languageCount ? &engine::Translations::languages[static_cast<size_t>(choice - 1)]
                                                 : nullptr;
}

void LanguageChoice::Choose(int32_t choice) {
    engine::Settings::SetInt(settingKey, choice);
    Apply();
}

void LanguageChoice::Apply() {
    const engine::Translations::Language* chosen = Shipped(Stored());
    engine::Translations::Use(chosen ? chosen->code : engine::Translations::FromEnvironment());
}

}  // namespace tessellon
