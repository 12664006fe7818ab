#pragma once
// The texts the player reads, in the player's language: the shipped languages, the one the
// desktop's environment asks for (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as gettext reads them), and
// the catalogue in use, compiled from po/<code>.po into <locale>/<code>/LC_MESSAGES/tessellon.mo
// beside the program (<program folder>/locale in a build folder and the browser,
// <program folder>/../share/locale installed). The English texts are the messages themselves, so
// English needs no catalogue and a missing message or catalogue reads in English. Log lines stay
// in English: they never pass through here.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/message_catalog.h"

namespace tessellon::engine {

class Translations {
public:
    struct Language {
        std::string_view code;  // the catalogue's name, as in a locale ("pt_BR")
        std::string_view name;  // in its own language
    };
    // Their order is the settings' cycle.
    static constexpr std::array<Language, 8> languages{{{"en", "English"},
                                                        {"de", "Deutsch"},
                                                        {"fr", "Français"},
                                                        {"es", "Español"},
                                                        {"it", "Italiano"},
                                                        {"pt_BR", "Português (Brasil)"},
                                                        {"pl", "Polski"},
                                                        {"ru", "Русский"}}};
    static constexpr std::string_view english = "en";

    // The shipped language the environment asks for, English when none: the locale of LC_ALL,
    // else LC_MESSAGES, else LANG; in the C locale English, else the first of LANGUAGE's list (or
    // the locale) that is shipped, by language and country ("pt_BR"), then by language alone
    // ("de_AT" reads German, "pt" Brazilian Portuguese). Codesets and modifiers are ignored.
    using Environment = std::function<const char*(const char*)>;
    static std::string_view FromEnvironment(const Environment& variable);
    static std::string_view FromEnvironment();

    // Reads the catalogue of a shipped language and uses it. An unknown code, or a catalogue that
    // cannot be read (logged), leaves the texts in English and returns false.
    static bool Use(std::string_view code);
    static std::string_view current() { return current_; }
    // Changes each time the language in use changes, so that texts follow.
    static uint64_t generation() { return generation_; }

    static std::string_view Get(std::string_view msgid);
    static std::string_view GetPlural(std::string_view msgid, std::string_view plural, uint64_t n);
    // The pattern with each "{k}" replaced by args[k].
    static std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);

    static std::string CatalogPath(std::string_view code);
    // English again (a fresh start of the application).
    static void Reset();

private:
    static inline std::optional<MessageCatalog> catalog_;
    static inline std::string current_{english};
    static inline uint64_t generation_ = 1;
};

}  // namespace tessellon::engine

namespace tessellon {

// The game's texts are marked for the catalogue (po/tessellon.pot) by these calls:
// N_ marks a message translated later, where it is shown (a label follows the language);
// Tr translates now; TrPlural picks the plural form for n.
constexpr const char* N_(const char* msgid) { return msgid; }
inline std::string_view Tr(std::string_view msgid) { return engine::Translations::Get(msgid); }
inline std::string_view TrPlural(std::string_view one, std::string_view many, uint64_t n) {
    return engine::Translations::GetPlural(one, many, n);
}

}  // namespace tessellon
