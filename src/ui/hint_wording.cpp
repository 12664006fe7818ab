/*
 * Turns the coach's reason into translated text: the kind of reason picks a pattern, counts and
 * values fill its placeholders, and a chain, if there is one, is added after a line break.
 */
#include "ui/hint_wording.h"

#include <cstdint>
#include <string_view>

#include "engine/translations.h"

namespace tessellon {
namespace {

// A count as a word of the language ("four"), digits from ten on. The words stand with the plural
// form of their count, so each language chooses the word that fits its sentence.
std::string Count(int32_t n) {
    // N_ only marks the words for translation. The table keeps the untranslated keys and Tr looks
    // them up at each call, so the static array does not fix the language.
    static const char* const words[] = {N_("no"),   N_("one"),  N_("two"),   N_("three"), N_("four"),
                                        N_("five"), N_("six"),  N_("seven"), N_("eight"), N_("nine")};
    // 4 gives "four" and 10 gives "10"; a negative count also goes out as digits, never into the
    // table.
    return n >= 0 && n < 10 ? std::string(Tr(words[n])) : std::to_string(n);
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    return engine::Translations::Format(pattern, args);
}

}  // namespace

std::string HintWording::Line(const Coach::Reason& reason) {
    using Kind = Coach::Reason::Kind;
    // The number chooses the plural form, while its word from Count fills {0}.
    const auto n = static_cast<uint64_t>(reason.cells);
    const std::string cells = Count(reason.cells), value = std::to_string(reason.value);
    std::string line;
    switch (reason.kind) {
        case Kind::Merges:
            line = Fill(TrPlural("Hint: merges {0} {1}s into a {2}", "Hint: merges {0} {1}s into a {2}", n),
                        {cells, value, std::to_string(reason.made)});
            break;
        case Kind::Bursts:
            line = Fill(TrPlural("Hint: bursts {0} {1}s", "Hint: bursts {0} {1}s", n), {cells, value});
            break;
        case Kind::Joins:
            // With 2 cells of value 5 and 2 lacking, the English line is "Hint: joins two 5s, two
            // short of a merge".
            line = Fill(TrPlural("Hint: joins {0} {1}s, {2} short of a merge", "Hint: joins {0} {1}s, {2} short of a merge", n),
                        {cells, value, Count(reason.lacking)});
            break;
        case Kind::Room: return std::string(Tr("Hint: keeps the most room to move"));
    }
    // Presence is tested apart from the value, since 0 has a meaning: unset adds nothing, 0 says
    // the chain bursts, 6 adds "then a chain up to a 6". Room has returned before this and gets no
    // chain.
    if (reason.chainEnd)
        line += *reason.chainEnd == 0 ? std::string(Tr(",\nthen a chain that bursts"))
                                      : Fill(Tr(",\nthen a chain up to a {0}"), {std::to_string(*reason.chainEnd)});
    return line;
}

}  // namespace tessellon
