#pragma once
// One language's compiled message catalogue (a gettext .mo file) read by our own small reader:
// the translations by message (a context, if any, before the message and a 0x04), their plural
// forms, and the plural rule of the header's Plural-Forms.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/plural_rule.h"

namespace tessellon::engine {

class MessageCatalog {
public:
    // The catalogue in the bytes of a .mo file (either byte order); nullopt, with the reason in
    // *error, when they are not one (cut short, a string outside the file, a broken plural rule).
    static std::optional<MessageCatalog> Parse(std::string_view bytes, std::string* error = nullptr);

    // The translation of msgid (in context, when not empty); nullptr when the catalogue has none.
    const std::string* Find(std::string_view msgid, std::string_view context = {}) const;
    // The plural form for n of msgid; nullptr when the catalogue has none.
    const std::string* FindPlural(std::string_view msgid, uint64_t n, std::string_view context = {}) const;

    size_t size() const { return messages_.size(); }
    const PluralRule& pluralRule() const { return plural_; }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const std::vector<std::string>* Forms(std::string_view msgid, std::string_view context) const;

    // Keyed by the catalogue's own key: context, 0x04, msgid (the plural msgid is left out).
    std::unordered_map<std::string, std::vector<std::string>, Hash, std::equal_to<>> messages_;
    PluralRule plural_;
};

}  // namespace tessellon::engine
