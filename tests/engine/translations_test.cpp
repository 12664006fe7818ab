// The player's language: chosen from the environment as the desktop does, read from the compiled
// catalogues, followed by the labels; and the shipped catalogues themselves, each with every
// message of the template, every plural form and the same placeholders.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/file_system.h"
#include "engine/message_catalog.h"
#include "engine/text.h"
#include "engine/translations.h"

namespace tessellon::engine {
namespace {

// A variable left out of the map counts as unset. One mapped to "" is set but empty, and the two
// reach the chooser differently, as null and as an empty string.
struct EnvironmentCase {
    const char* name;
    std::map<std::string, std::string> variables;
    const char* language;
};

// GoogleTest finds this by its name and argument type, and shows the case's name in a failure
// rather than the raw bytes of the struct.
void PrintTo(const EnvironmentCase& c, std::ostream* os) { *os << c.name; }

class LanguageFromEnvironment : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(LanguageFromEnvironment, IsTheOneTheDesktopWouldShow) {
    // The lambda takes the place of getenv, so the result doesn't depend on the machine's own
    // locale. The pointers it gives out point into the parameter's map, which outlives the call.
    const auto& variables = GetParam().variables;
    const auto language = Translations::FromEnvironment([&](const char* name) -> const char* {
        const auto it = variables.find(name);
        return it == variables.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(language, GetParam().language);
}

// The cases fix an order: LC_ALL, then LC_MESSAGES, then LANG give the locale, and the LANGUAGE
// list goes ahead of it unless the locale is C or POSIX. With "nl:sv:fr_FR" the first two are
// passed over and fr_FR gives fr. With "nl:sv" the answer is en, not the de of LANG. The case
// names become part of the test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Variables, LanguageFromEnvironment,
    ::testing::Values(
        EnvironmentCase{"NothingSet", {}, "en"},
        EnvironmentCase{"Lang", {{"LANG", "de_DE.UTF-8"}}, "de"},
        EnvironmentCase{"CountryOfItsOwn", {{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
        EnvironmentCase{"AnotherCountry", {{"LANG", "fr_CA.UTF-8"}}, "fr"},
        EnvironmentCase{"LanguageAloneFindsItsCountry", {{"LANG", "pt_PT.UTF-8"}}, "pt_BR"},
        EnvironmentCase{"Modifier", {{"LANG", "ru_RU.UTF-8@latin"}}, "ru"},
        EnvironmentCase{"MessagesBeforeLang", {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "pl_PL.UTF-8"}}, "pl"},
        EnvironmentCase{"AllBeforeMessages", {{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "pl_PL.UTF-8"}}, "es"},
        EnvironmentCase{"LanguageListFirst", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "it:fr"}}, "it"},
        EnvironmentCase{"LanguageListSkipsWhatIsNotShipped", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "nl:sv:fr_FR"}}, "fr"},
        EnvironmentCase{"LanguageListWithEnglish", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en_GB:de"}}, "en"},
        EnvironmentCase{"NothingOfTheListShipped", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "nl:sv"}}, "en"},
        EnvironmentCase{"TheCLocaleIgnoresTheList", {{"LC_ALL", "C"}, {"LANGUAGE", "de"}}, "en"},
        EnvironmentCase{"PosixToo", {{"LANG", "POSIX"}, {"LANGUAGE", "de"}}, "en"},
        EnvironmentCase{"CUtf8Too", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "ru"}}, "en"},
        EnvironmentCase{"EmptyValuesAreUnset", {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "it_IT"}, {"LANGUAGE", ""}}, "it"},
        EnvironmentCase{"UnknownLocale", {{"LANG", "xx_YY"}}, "en"}),
    [](const auto& info) { return info.param.name; });

class UsedLanguage : public ::testing::Test {
protected:
    // The language in use is static state shared by the whole process. Resetting it here works
    // even when an ASSERT leaves a test early, so the next test doesn't start in German or
    // Russian.
    void TearDown() override { Translations::Reset(); }
};

TEST_F(UsedLanguage, LabelsFollowTheLanguageAndComposedTextsAreMadeAnew) {
    Text message, composed, plain;
    message.SetMessage("Quit");
    int made = 0;
    composed.Compose([&] {
        ++made;
        // The pattern is translated first and filled afterwards, so the catalogue needs one entry
        // for all values: "Language: {0}" becomes "Sprache: {0}", then "Sprache: Deutsch".
        return Translations::Format(Tr("Language: {0}"), {"Deutsch"});
    });
    // The same word as the message above, on purpose: the catalogue has a translation for it, so a
    // plain text that was looked up by mistake would turn into "Beenden".
    plain.SetText("Quit");
    EXPECT_EQ(message.text(), "Quit");
    ASSERT_TRUE(Translations::Use("de"));
    EXPECT_EQ(Translations::current(), "de");
    EXPECT_EQ(message.text(), "Beenden");
    EXPECT_EQ(composed.text(), "Sprache: Deutsch");
    EXPECT_EQ(composed.text(), "Sprache: Deutsch");
    EXPECT_EQ(made, 2) << "once at first, once for the new language";
    EXPECT_EQ(plain.text(), "Quit") << "a text set as it is stays";
    // Going back works only if the label keeps its message and not just the last translation,
    // since "Beenden" could not be looked up to find "Quit".
    ASSERT_TRUE(Translations::Use("en"));
    EXPECT_EQ(message.text(), "Quit");
}

TEST_F(UsedLanguage, AMissingMessageOrCatalogueReadsInEnglish) {
    ASSERT_TRUE(Translations::Use("ru"));
    EXPECT_EQ(Tr("no such message"), "no such message");
    // Without an entry the English rule decides between the two texts given, 1 for the first and 5
    // for the second, whatever the plural rule of the language in use. The placeholder stays,
    // because choosing a form doesn't fill it.
    EXPECT_EQ(TrPlural("{0} cell", "{0} cells", 1), "{0} cell");
    EXPECT_EQ(TrPlural("{0} cell", "{0} cells", 5), "{0} cells");
    // A failed switch doesn't keep the language used before: Russian was in use, and English is
    // afterwards.
    EXPECT_FALSE(Translations::Use("nl")) << "not shipped";
    EXPECT_EQ(Translations::current(), "en");
    EXPECT_EQ(Tr("Quit"), "Quit");
}

TEST(Format, FillsEachPlaceholderAndLeavesTheRest) {
    EXPECT_EQ(Translations::Format("{1} after {0}", {"a", "b"}), "b after a");
    // One value is given, so {0} is filled both times, {2} has no value and stays as written, and
    // the brace that ends the text without closing is copied.
    EXPECT_EQ(Translations::Format("{0}{0} {2} {", {"x"}), "xx {2} {");
    EXPECT_EQ(Translations::Format("", {"x"}), "");
}

// The template's messages: each with its plural, in the order of the file.
struct TemplateMessage {
    // An empty plural marks a message with a single form; the catalogue test chooses between Find
    // and FindPlural by it.
    std::string context, msgid, plural;
};

// Takes what lies between the first and the last quote, so a keyword before it, as in msgid
// "Quit", falls away. An escaped n or t becomes a newline or tab, and any other escaped character
// stands for itself, such as a quote or a backslash.
std::string Unquote(const std::string& line) {
    const size_t open = line.find('"'), close = line.rfind('"');
    std::string out;
    for (size_t k = open + 1; k < close; ++k) {
        if (line[k] != '\\' || k + 1 >= close) {
            out += line[k];
            continue;
        }
        const char e = line[++k];
        out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
    }
    return out;
}

std::vector<TemplateMessage> ReadTemplate(const std::string& path) {
    std::ifstream in(path);
    std::vector<TemplateMessage> messages;
    TemplateMessage current;
    // The string that quoted text is added to. It makes long messages work, as a line that starts
    // with a quote continues the field named last; null drops the text.
    std::string* field = nullptr;
    // A message is complete only when the next one starts or the file ends. One with an empty
    // msgid, such as the header entry of the file, is not kept.
    const auto finish = [&] {
        if (!current.msgid.empty()) messages.push_back(current);
        current = {};
    };
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 tests how the line starts. The space in "msgid " keeps
        // "msgid_plural" out of that branch, while "msgstr" without one also takes in "msgstr[0]".
        // Template translations are not wanted, so that branch clears the field and their
        // continuation lines are dropped too.
        if (line.rfind("msgctxt ", 0) == 0) { finish(); field = &current.context; }
        else if (line.rfind("msgid ", 0) == 0) { if (current.context.empty()) finish(); field = &current.msgid; }
        else if (line.rfind("msgid_plural ", 0) == 0) field = &current.plural;
        else if (line.rfind("msgstr", 0) == 0) { field = nullptr; continue; }
        else if (line.empty() || line[0] != '"') continue;
        if (field) *field += Unquote(line);
    }
    // No keyword follows the last message, so it would be lost without this call.
    finish();
    return messages;
}

// A multiset ignores the order, which a translation may change, but counts repeats: a text with
// {0} twice doesn't match one that has it once.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder("\\{[0-9]\\}");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

class ShippedCatalogue : public ::testing::TestWithParam<std::string_view> {};

TEST_P(ShippedCatalogue, HasEveryMessageWithItsPluralFormsAndPlaceholders) {
    const std::vector<TemplateMessage> messages = ReadTemplate(TESSELLON_POT);
    // An empty or misread template would leave the loop below with nothing to check, and the test
    // would pass.
    ASSERT_GT(messages.size(), 50u) << TESSELLON_POT;
    const FileText file = FileSystem::Read(Translations::CatalogPath(GetParam()));
    ASSERT_TRUE(file) << Translations::CatalogPath(GetParam()) << ": " << file.problem;
    std::string error;
    const auto catalog = MessageCatalog::Parse(file.text, &error);
    ASSERT_TRUE(catalog) << error;
    EXPECT_GE(catalog->pluralRule().count(), 2);
    for (const TemplateMessage& m : messages) {
        if (m.plural.empty()) {
            const std::string* found = catalog->Find(m.msgid, m.context);
            if (!found) {
                // A failure that doesn't end the test, so one run lists all the messages a
                // catalogue lacks.
                ADD_FAILURE() << GetParam() << " lacks \"" << m.msgid << "\"";
                continue;
            }
            EXPECT_EQ(Placeholders(*found), Placeholders(m.msgid)) << GetParam() << ": \"" << *found << "\"";
            continue;
        }
        // Every form the language's rule can pick, up to 200.
        std::set<const std::string*> forms;
        // The set holds addresses, not texts, so two forms that happen to read alike still count
        // as two. Its size must equal the number of forms the rule declares, which shows that each
        // of them is reached.
        for (uint64_t n = 0; n <= 200; ++n) {
            const std::string* found = catalog->FindPlural(m.msgid, n, m.context);
            if (!found) {
                ADD_FAILURE() << GetParam() << " lacks the form for " << n << " of \"" << m.msgid << "\"";
                // One missing form is enough to report; going on could repeat the failure for up
                // to 200 more numbers.
                break;
            }
            forms.insert(found);
        }
        EXPECT_EQ(static_cast<int>(forms.size()), catalog->pluralRule().count()) << GetParam() << ": \"" << m.msgid << "\"";
        // Each form is compared with the singular text, so where that has {0}, the form for one
        // must keep it as well.
        for (const std::string* form : forms)
            EXPECT_EQ(Placeholders(*form), Placeholders(m.msgid)) << GetParam() << ": \"" << *form << "\"";
    }
}

std::vector<std::string_view> Catalogued() {
    std::vector<std::string_view> codes;
    // English is left out because the messages in the code are themselves the English texts. A
    // language added to the list is tested without a change here.
    for (const auto& language : Translations::languages)
        if (language.code != Translations::english) codes.push_back(language.code);
    return codes;
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedCatalogue, ::testing::ValuesIn(Catalogued()),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tessellon::engine
