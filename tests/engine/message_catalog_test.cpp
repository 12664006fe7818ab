// Our reader of compiled message catalogues (.mo) and of their plural rules: the forms of the
// shipped languages' rules, rules that must be refused, files in both byte orders, and files cut
// short or pointing outside themselves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/message_catalog.h"
#include "engine/plural_rule.h"

namespace tessellon::engine {
namespace {

struct RuleCase {
    // Becomes part of the test's name, so it may hold only letters and digits and must differ
    // between cases.
    const char* name;
    const char* forms;
    std::vector<std::pair<uint64_t, int>> expected;  // n, form
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a parameter; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class PluralRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PluralRules, PickTheFormOfEachNumber) {
    const auto rule = PluralRule::Parse(GetParam().forms);
    // Ends the test here when the rule was refused, since the loop below dereferences it.
    ASSERT_TRUE(rule);
    for (const auto& [n, form] : GetParam().expected) EXPECT_EQ(rule->FormFor(n), form) << "n = " << n;
}

// The numbers sit where the rules change. In the Russian rule 11 ends in 1 but is excluded by
// n%100, so it takes form 2; 22 ends in 2 and is at least 20, so it takes form 1, while 12 takes
// form 2. In NotAndArithmetic, 4 gives 9, which is not above 9, and 5 gives 11. In the last case n
// = 2 asks for a third form out of two and gets form 0.
INSTANTIATE_TEST_SUITE_P(
    Languages, PluralRules,
    ::testing::Values(
        RuleCase{"German", "nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {100, 1}}},
        RuleCase{"French", " nplurals = 2 ; plural = (n > 1) ; ", {{0, 0}, {1, 0}, {2, 1}, {1000000, 1}}},
        RuleCase{"Russian",
                 "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
                 {{1, 0}, {21, 0}, {11, 2}, {2, 1}, {4, 1}, {22, 1}, {12, 2}, {14, 2}, {5, 2}, {0, 2}, {111, 2}, {101, 0}}},
        RuleCase{"Polish",
                 "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
                 {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {21, 2}, {22, 1}, {0, 2}, {104, 1}}},
        RuleCase{"OneForm", "nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
        RuleCase{"NotAndArithmetic", "nplurals=3; plural=!(n - 1) ? 0 : n * 2 + 1 > 9 ? 2 : 1;", {{1, 0}, {2, 1}, {4, 1}, {5, 2}}},
        RuleCase{"DivisionByZeroIsZero", "nplurals=2; plural=n / 0 + n % 0;", {{5, 0}}},
        RuleCase{"AnAnswerOutsideTheFormsPicksTheFirst", "nplurals=2; plural=n;", {{1, 1}, {2, 0}, {9, 0}}}),
    [](const auto& info) { return info.param.name; });

TEST(PluralRule, RefusesWhatIsNotARule) {
    // Covers a missing half of the header, form counts of 0 and 7, unfinished expressions, names
    // other than n, and a number too large for 32 bits.
    for (const char* forms : {"", "nplurals=2;", "plural=(n != 1);", "nplurals=0; plural=0;", "nplurals=7; plural=0;",
                              "nplurals=2; plural=(n != 1;", "nplurals=2; plural=n ? 1;", "nplurals=2; plural=m;",
                              "nplurals=2; plural=n 1;", "nplurals=2; plural=system(\"rm\");", "nplurals=2; plural=n != ;",
                              "nplurals=2; plural=99999999999;"})
        EXPECT_FALSE(PluralRule::Parse(forms)) << forms;
    // Deep nesting is refused rather than exhausting the stack.
    EXPECT_FALSE(PluralRule::Parse("nplurals=2; plural=" + std::string(5000, '(') + "n" + std::string(5000, ')') + ";"));
    // A chain of unary operators nests as deeply as brackets do, so the depth limit has to count
    // it too.
    EXPECT_FALSE(PluralRule::Parse("nplurals=2; plural=" + std::string(5000, '!') + "n;"));
}

// A .mo file of these (key, translation) pairs, keys sorted, in either byte order.
std::string MoFile(std::vector<std::pair<std::string, std::string>> entries, bool bigEndian = false) {
    // The format wants the keys in order so that readers can use binary search. The list is taken
    // by value, so the caller's order stays as it was.
    std::sort(entries.begin(), entries.end());
    std::string out;
    const auto word = [&](uint32_t w) {
        // Writes the highest byte first for big-endian and the lowest first otherwise: 0x950412de
        // becomes 95 04 12 de or de 12 04 95.
        for (int k = 0; k < 4; ++k) out += static_cast<char>(bigEndian ? w >> (24 - 8 * k) : w >> (8 * k));
    };
    const auto n = static_cast<uint32_t>(entries.size());
    // The header is seven words of 4 bytes, and each table holds a length and an offset per entry.
    // With five entries the originals start at 28, the translations at 68 and the strings at 108.
    const uint32_t originals = 28, translations = originals + 8 * n;
    uint32_t at = translations + 8 * n;
    std::string strings;
    std::vector<uint32_t> table;
    // All keys come first and then all translations, so the one list forms both tables back to
    // back in the order the header promises.
    for (int side = 0; side < 2; ++side)
        for (const auto& entry : entries) {
            const std::string& s = side == 0 ? entry.first : entry.second;
            // The length leaves out the closing zero byte, which is still written after the
            // string. The offset counts from the start of the file.
            table.push_back(static_cast<uint32_t>(s.size()));
            table.push_back(at + static_cast<uint32_t>(strings.size()));
            strings += s;
            strings += '\0';
        }
    // The two zeros at the end are the size and offset of the optional hash table, which this file
    // does not have.
    for (uint32_t w : {0x950412deu, 0u, n, originals, translations, 0u, 0u}) word(w);
    for (uint32_t w : table) word(w);
    return out + strings;
}

// The entry with the empty key is the catalogue's header and carries the plural rule. A zero byte
// separates singular from plural and one plural form from the next, and byte 4 separates a context
// from its message. Strings with zero bytes inside need an explicit length, or they would end at
// the first one.
const std::vector<std::pair<std::string, std::string>> kEntries{
    {"", "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"},
    {"Quit", "Zakończ"},
    {"{0} coins" + std::string(1, '\0') + "{0} coins", std::string("{0} moneta\0{0} monety\0{0} monet", 32)},
    {"count\x04one", "jedna"},
    {"Untranslated", ""}};

TEST(MessageCatalog, ReadsMessagesPluralsAndContextsInEitherByteOrder) {
    for (bool bigEndian : {false, true}) {
        std::string error;
        const auto catalog = MessageCatalog::Parse(MoFile(kEntries, bigEndian), &error);
        ASSERT_TRUE(catalog) << error;
        ASSERT_NE(catalog->Find("Quit"), nullptr);
        EXPECT_EQ(*catalog->Find("Quit"), "Zakończ");
        EXPECT_EQ(catalog->Find("Missing"), nullptr);
        EXPECT_EQ(catalog->Find("Untranslated"), nullptr) << "an empty translation is none";
        EXPECT_EQ(catalog->Find("one"), nullptr) << "only in its context";
        ASSERT_NE(catalog->Find("one", "count"), nullptr);
        EXPECT_EQ(*catalog->Find("one", "count"), "jedna");
        // By the rule in the header, 3 and 22 take the second form, while 5 and 12 take the third:
        // 12 ends in 2, but its last two digits lie between 10 and 19.
        for (const auto& [n, text] : std::vector<std::pair<uint64_t, std::string>>{
                 {1, "{0} moneta"}, {3, "{0} monety"}, {5, "{0} monet"}, {22, "{0} monety"}, {12, "{0} monet"}})
            EXPECT_EQ(*catalog->FindPlural("{0} coins", n), text) << n;
    }
}

TEST(MessageCatalog, RefusesDamagedFiles) {
    const std::string whole = MoFile(kEntries);
    std::string error;
    // The cuts at 0, 10 and 27 fall inside the 28-byte header and the one at 40 inside the table
    // of originals. The last removes just the closing zero of the final string, which must be
    // refused as well.
    for (size_t cut : {size_t{0}, size_t{10}, size_t{27}, size_t{40}, whole.size() - 1}) {
        EXPECT_FALSE(MessageCatalog::Parse(std::string_view(whole).substr(0, cut), &error)) << cut;
        EXPECT_FALSE(error.empty());
    }
    std::string wrongMagic = whole;
    // Changes the first byte of the magic number, so it matches in neither byte order.
    wrongMagic[0] = 'x';
    EXPECT_FALSE(MessageCatalog::Parse(wrongMagic));
    std::string farOffset = whole;
    // The table of originals starts at 28 and its first word is the length, so the offset takes
    // bytes 32 to 35. Four equal bytes read the same in either order and give a place far beyond
    // the end.
    for (int k = 0; k < 4; ++k) farOffset[28 + 4 + static_cast<size_t>(k)] = '\x7f';  // the first message's offset
    EXPECT_FALSE(MessageCatalog::Parse(farOffset, &error));
    EXPECT_NE(error.find("outside"), std::string::npos) << error;
    auto badRule = kEntries;
    // The bracket is never closed. The tables and strings are intact, so the rule alone must get
    // the whole catalogue refused.
    badRule[0].second = "Plural-Forms: nplurals=2; plural=(n;\n";
    EXPECT_FALSE(MessageCatalog::Parse(MoFile(badRule), &error));
    EXPECT_NE(error.find("plural rule"), std::string::npos) << error;
}

}  // namespace
}  // namespace tessellon::engine
