// Writes the manual page of one language: the English page with its name line, its synopsis and
// its section headings taken from that language's compiled catalogue (the rest stays English).
// Usage: translate_man TEMPLATE CATALOGUE.mo OUTPUT
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/message_catalog.h"
#include "engine/translations.h"

namespace {

using tessellon::N_;
using tessellon::engine::MessageCatalog;

// The page's own texts, as the catalogue has them.
constexpr const char* nameLine = N_("merge numbered cells on a field of hexagons");
constexpr const char* optionsWord = N_("options");
constexpr const char* headings[] = {N_("NAME"),  N_("SYNOPSIS"), N_("DESCRIPTION"), N_("KEYS"),
                                    N_("OPTIONS"), N_("FILES"),  N_("EXIT STATUS")};

std::string Translated(const MessageCatalog& catalog, const char* msgid) {
    const std::string* found = catalog.Find(msgid);
    return found ? *found : msgid;
}

std::string TranslateLine(const MessageCatalog& catalog, const std::string& line) {
    const std::string nameStart = "tessellon \\- ";
    if (line == nameStart + nameLine) return nameStart + Translated(catalog, nameLine);
    if (line == std::string(".RI [ ") + optionsWord + " ]") return ".RI [ " + Translated(catalog, optionsWord) + " ]";
    for (const char* heading : headings)
        if (line == std::string(".SH ") + heading) return ".SH \"" + Translated(catalog, heading) + "\"";
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: translate_man TEMPLATE CATALOGUE.mo OUTPUT\n");
        return 2;
    }
    std::ifstream page(argv[1]), compiled(argv[2], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(compiled), std::istreambuf_iterator<char>()};
    std::string error;
    const auto catalog = MessageCatalog::Parse(bytes, &error);
    if (!page || !catalog) {
        std::fprintf(stderr, "translate_man: cannot read %s or %s%s%s\n", argv[1], argv[2], error.empty() ? "" : ": ",
                     error.c_str());
        return 1;
    }
    std::ostringstream out;
    for (std::string line; std::getline(page, line);) out << TranslateLine(*catalog, line) << '\n';
    std::ofstream(argv[3]) << out.str();
    return 0;
}
