#pragma once
// The player's language, a choice of the settings (stored setting "language"): 0 the system's
// default (the environment's, as the desktop reads it), k the k-th shipped language (1 English,
// 2 German, ... in the order of engine::Translations::languages). Chosen, it is used at once.
#include <cstdint>

#include "engine/translations.h"

namespace tessellon {

class LanguageChoice {
public:
    static constexpr const char* settingKey = "language";
    static constexpr int32_t systemDefault = 0;

    // The stored choice; an unknown number reads as the system's default.
    static int32_t Stored();
    // The next choice in the settings' cycle: the system's default, then every language, then back.
    static int32_t Next(int32_t choice);
    // The language of a choice; nullptr for the system's default.
    static const engine::Translations::Language* Shipped(int32_t choice);
    // Stores the choice and uses its language.
    static void Choose(int32_t choice);
    // Uses the language of the stored choice (at start).
    static void Apply();
};

}  // namespace tessellon
