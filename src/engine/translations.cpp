/*
 * Picks a shipped language from the locale variables, loads its catalogue and answers message
 * lookups from it. FromEnvironment only names a language; Use makes it current, and the lookups
 * then read the catalogue held in static state, falling back on the message passed in. Use and
 * Reset raise the generation when the current language changes, which tells composed labels that
 * their text is stale.
 */
#include "engine/translations.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <filesystem>

#include "engine/file_system.h"
#include "engine/log.h"

namespace tessellon::engine {
namespace {

// "de_AT.UTF-8@euro" -> "de_AT".
std::string_view WithoutCodeset(std::string_view locale) { return locale.substr(0, locale.find_first_of(".@")); }

// The exact pass runs over the whole table before the looser one, so a full match wins over an
// earlier entry that shares only the language. The result views the static table, not wanted, and
// so outlives the caller's string.
std::optional<std::string_view> Shipped(std::string_view wanted) {
    wanted = WithoutCodeset(wanted);
    if (wanted.empty()) return std::nullopt;
    for (const auto& language : Translations::languages)
        if (language.code == wanted) return language.code;
    const std::string_view alone = wanted.substr(0, wanted.find('_'));
    for (const auto& language : Translations::languages)
        if (language.code.substr(0, language.code.find('_')) == alone) return language.code;
    return std::nullopt;
}

std::string LocaleFolder() {
    char* base = SDL_GetBasePath();
    const std::string program = base ? base : "./";
    SDL_free(base);
    std::error_code ignored;
    // The error_code overload does not throw: a folder that cannot be examined counts as absent.
    if (std::filesystem::is_directory(program + "locale", ignored)) return program + "locale";
    return program + "../share/locale";
}

}  // namespace

std::string_view Translations::FromEnvironment(const Environment& variable) {
    const auto set = [&](const char* name) -> std::string_view {
        const char* value = variable(name);
        return value ? value : "";
    };
    std::string_view locale = set("LC_ALL");
    if (locale.empty()) locale = set("LC_MESSAGES");
    if (locale.empty()) locale = set("LANG");
    const std::string_view base = WithoutCodeset(locale);
    // Tested before LANGUAGE is looked at, so LANG=C with LANGUAGE=de still gives English.
    if (base.empty() || base == "C" || base == "POSIX") return english;
    std::string_view list = set("LANGUAGE");
    if (list.empty()) list = locale;
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(':', start);
        if (end == std::string_view::npos) end = list.size();
        // For "xx:fr" the first entry is not shipped and the second gives "fr"; an empty entry
        // between two colons is passed over the same way.
        if (const auto code = Shipped(list.substr(start, end - start))) return *code;
        start = end + 1;
    }
    return english;
}

std::string_view Translations::FromEnvironment() {
    return FromEnvironment([](const char* name) { return std::getenv(name); });
}

std::string Translations::CatalogPath(std::string_view code) {
    return LocaleFolder() + "/" + std::string(code) + "/LC_MESSAGES/tessellon.mo";
}

bool Translations::Use(std::string_view code) {
    std::optional<MessageCatalog> catalog;
    // Shipped also accepts near matches, so the comparison lets only exact codes through: "de_AT"
    // yields "de" and is refused here.
    const bool known = Shipped(code) == code;
    if (known && code != english) {
        const std::string path = CatalogPath(code);
        const FileText file = FileSystem::Read(path);
        std::string error;
        if (file) catalog = MessageCatalog::Parse(file.text, &error);
        else error = file.problem;
        if (!catalog) Log::Warning("no texts in " + std::string(code) + " (" + path + ": " + error + "); English it is");
    }
    const std::string_view now = catalog ? code : english;
    // Compares what is really in use: a German catalogue that fails to load raises the generation
    // when French was current, but not when English was.
    if (now != current_) ++generation_;
    current_ = now;
    catalog_ = std::move(catalog);
    return catalog_.has_value() || code == english;
}

// Without a translation the result is a view of msgid itself, so the caller's string must live as
// long as the result is used.
std::string_view Translations::Get(std::string_view msgid) {
    const std::string* found = catalog_ ? catalog_->Find(msgid) : nullptr;
    return found ? std::string_view(*found) : msgid;
}

std::string_view Translations::GetPlural(std::string_view msgid, std::string_view plural, uint64_t n) {
    if (const std::string* found = catalog_ ? catalog_->FindPlural(msgid, n) : nullptr) return *found;
    return n == 1 ? msgid : plural;
}

std::string Translations::Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t k = 0; k < pattern.size(); ++k) {
        // A number without an argument, such as "{2}" when two are given, is copied as it stands.
        // Inserted arguments are not searched for placeholders.
        if (pattern[k] == '{' && k + 2 < pattern.size() && pattern[k + 2] == '}' && pattern[k + 1] >= '0' &&
            static_cast<size_t>(pattern[k + 1] - '0') < args.size()) {
            out.append(*(args.begin() + (pattern[k + 1] - '0')));
            k += 2;
            continue;
        }
        out.push_back(pattern[k]);
    }
    return out;
}

void Translations::Reset() {
    if (current_ != english) ++generation_;
    catalog_.reset();
    current_ = english;
}

}  // namespace tessellon::engine
