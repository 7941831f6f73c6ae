#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linebreak/line_break_cases.h"
#include "text/line_break.h"

namespace Vorn {
namespace SHX {
namespace Text {
namespace {

std::string Hex(const std::u32string& text) {
    std::string s;
    char buffer[16];
    for (char32_t c : text) {
        std::snprintf(buffer, sizeof buffer, "%s%04X", s.empty() ? "" : " ", static_cast<unsigned>(c));
        s += buffer;
    }
    return s;
}

// Where ICU's iterator goes beyond the rules of Unicode 15.0, and so do we
// (see line_break.cpp): the test data's answer differs at these places only.
// Each is the text and the indices of the places that differ (0: none).
struct Exception {
    const char* text;
    std::size_t place;
    std::size_t place2 = 0;
};
constexpr Exception kIcuExceptions[] = {
    // A word-initial hyphen stays with its word.
    {"002D 0023", 1}, {"002D 0308 0023", 2}, {"002D 00A7", 1}, {"002D 0308 00A7", 2},
    {"002D 50005", 1}, {"002D 0308 50005", 2}, {"002D 0E01", 1}, {"002D 0308 0E01", 2},
    // A separator keeps the digit after it.
    {"002C 0030", 1}, {"002C 0308 0030", 2},
    {"0061 002E 0032 0020", 2}, {"0061 002E 0032 0020 0915", 2}, {"0061 002E 0032 0020 672C", 2},
    {"0061 002E 0032 3000 672C", 2}, {"0061 002E 0032 3000 307E", 2}, {"0061 002E 0032 3000 0033", 2},
    {"0041 002E 0031 0020 BABB", 2}, {"BD24 C5B4 002E 0020 0041 002E 0032 0020 BCFC", 6},
    {"BD10 C694 002E 0020 0041 002E 0033 0020 BABB", 6}, {"C694 002E 0020 0041 002E 0034 0020 BABB", 5},
    {"0061 002E 0032 3000 300C", 2},
    // A space may end a line before a decimal point that starts a number.
    {"0065 0071 0075 0061 006C 0073 0020 002E 0033 0035 0020 0063 0065 006E 0074 0073", 7, 8},
};

// Every case of the Unicode test data, each break and each place kept, but
// for the listed places where we answer as ICU does.
TEST(LineBreakTest, FollowsTheUnicodeTestData) {
    const std::vector<LineBreakCase> cases = ReadLineBreakCases(SHX_LINE_BREAK_TEST_FILE);
    if (cases.empty()) GTEST_SKIP() << "no " << SHX_LINE_BREAK_TEST_FILE << " (apt-get install unicode-data)";
    std::vector<BreakKind> breaks;
    std::size_t passed = 0, excepted = 0;
    for (const LineBreakCase& c : cases) {
        FindLineBreaks(c.text, breaks);
        ASSERT_EQ(breaks.size(), c.text.size());
        EXPECT_EQ(breaks[0], BreakKind::kNone);
        const std::string hex = Hex(c.text);
        const Exception* exception = nullptr;
        for (const Exception& e : kIcuExceptions) {
            if (hex == e.text) exception = &e;
        }
        bool same = true;
        for (std::size_t i = 1; i < c.text.size(); ++i) {
            const bool expected = c.breakBefore[i] != (exception != nullptr && (exception->place == i || exception->place2 == i));
            if ((breaks[i] != BreakKind::kNone) != expected) {
                ADD_FAILURE() << "line " << c.lineNumber << ": " << hex << " at " << i;
                same = false;
            }
        }
        if (same) ++(exception ? excepted : passed);
    }
    EXPECT_EQ(excepted, sizeof kIcuExceptions / sizeof kIcuExceptions[0]);
    std::printf("%zu cases: %zu as the test data says, %zu as ICU answers instead\n", cases.size(), passed, excepted);
}

// The mandatory breaks, and the breaks a paragraph of drafting text meets.
TEST(LineBreakTest, BreaksWhereParagraphsNeedThem) {
    struct Case {
        const char32_t* text;
        const char* marks;  // per place after the first character: '.' none, '/' allowed, '!' mandatory
    } cases[] = {
        {U"ab cd", "../."},                                     // after a space, before the next word
        {U"well-known", "..../...."},                         // after a hyphen
        {U"a\r\nb\nc\u2028d", "..!.!.!"},                // CR LF is one break; LS is mandatory
        {U"\u56F3\u9762\u3067\u3059\u3002", "///."},    // between ideographs and kana, not before the full stop
        {U"\u300C\u6CE8\u300D\u3092", "../"},            // not after an opening bracket, not before a closing one
        {U"\u30B9\u30FC\u30C3", ".."},                    // not before the long-vowel mark or a small kana
        {U"-0.2 +0.1", "..../..."},                           // numbers with signs stay whole
        {U"(12.5%) $3", "......./."},
        {U"a\u00A0b", ".."},                                 // no break at a no-break space
    };
    std::vector<BreakKind> breaks;
    for (const Case& c : cases) {
        const std::u32string text(c.text);
        FindLineBreaks(text, breaks);
        std::string marks;
        for (std::size_t i = 1; i < text.size(); ++i) marks += ".!/"[breaks[i] == BreakKind::kNone ? 0 : breaks[i] == BreakKind::kMandatory ? 1 : 2];
        EXPECT_EQ(marks, c.marks) << Hex(text);
    }
}

}  // namespace
}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
