// The work budget of the Unicode engine: a font whose glyphs fan out through
// code 7 costs a bounded amount per character, whichever way the character
// is reached (a text, an escape, the question mark, the general font object),
// and a text costs at most one budget per character it draws.
#include <string>
#include <vector>
#include "engine/draw_state.h"
#include "shx_limits.h"
#include "support/counting_sink.h"
#include "unifont/unifont_fixture.h"

namespace unitest {
namespace {

using shxtest::CountingSink;

using Vorn::SHX::kMaxCommandsPerChar;

/// Glyph `code` and eleven more levels below it, each calling the next eight
/// times; the last one is `leaf`. 8^12 leaves without a budget.
std::vector<Glyph> FanOut(int code, const Bytes& leaf) {
    std::vector<Glyph> glyphs;
    const int levels = 12;
    for (int level = 0; level < levels; ++level) {
        Program p;
        for (int k = 0; k < 8; ++k) p.SubUC(0x2000 + level + 1);
        glyphs.push_back(Glyph{level == 0 ? code : 0x2000 + level, "", p.End()});
    }
    glyphs.push_back(Glyph{0x2000 + levels, "", leaf});
    return glyphs;
}

Bytes Stroke() { return Program().Down().Vec(1, 0).End(); }

/// A leaf that skips a long displacement list behind a vertical-only prefix
/// (horizontal text), then draws one stroke.
Bytes SkippedListThenStroke(int pairs) {
    Program p;
    p.VerticalOnly().Raw({9});
    for (int i = 0; i < pairs; ++i) p.Raw({1, 1});
    return p.Raw({0, 0}).Down().Vec(1, 0).End();
}

struct TextCase {
    const char* what;
    std::vector<Glyph> glyphs;
    std::wstring text;
    int drawn;       // what DrawUCText returns
    long maxCalls;   // sink calls the whole text may make
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.what; }

std::vector<Glyph> Plus(std::vector<Glyph> glyphs, const Glyph& more) {
    glyphs.push_back(more);
    return glyphs;
}

std::vector<TextCase> TextCases() {
    const long budget = kMaxCommandsPerChar;
    return {
        {"one fanning character", FanOut('A', Stroke()), L"A", 1, budget},
        {"three fanning characters: a budget each", FanOut('A', Stroke()), L"AAA", 3, 3 * budget},
        {"a fanning character emitted by an escape", FanOut('A', Stroke()), L"%%065", 1, budget},
        {"a fanning question mark stands in for missing codes",
         Plus(FanOut('?', Stroke()), Glyph{'B', "", Stroke()}), L"xyB", 3, 2 * budget + 1},
        // Each skipped pair costs a unit too: 2000 of them per leaf leave room
        // for fewer than budget / 2000 leaves.
        {"long lists skipped behind vertical-only prefixes", FanOut('A', SkippedListThenStroke(2000)), L"A", 1,
         budget / 2000},
    };
}

class TextBound : public UnifontTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextBound, EachCharacterStopsAtTheBudget) {
    const TextCase& c = GetParam();
    SHFont font;
    Load(font, c.glyphs);
    Place(font);
    CountingSink sink;
    EXPECT_EQ(c.drawn, font.DrawUCText(c.text.c_str(), true, false, &sink));
    EXPECT_GT(sink.calls, 0);
    EXPECT_LE(sink.calls, c.maxCalls);
    // Drawn again, the text costs the same: every character starts afresh.
    const long first = sink.calls;
    sink.calls = 0;
    EXPECT_EQ(c.drawn, font.DrawUCText(c.text.c_str(), true, false, &sink));
    EXPECT_EQ(first, sink.calls);
}

INSTANTIATE_TEST_SUITE_P(Fonts, TextBound, ::testing::ValuesIn(TextCases()));

// A text's cost grows with its length and no faster: n fanning characters
// cost n times one, through the plain path and through DrawText's count.
TEST_F(UnifontTest, ATextCostsOneBudgetPerCharacter) {
    SHFont font;
    Load(font, FanOut('A', Stroke()));
    Place(font);
    CountingSink sink;
    ASSERT_EQ(0, font.DrawUCChar('A', &sink));
    const long one = sink.calls;
    sink.calls = 0;
    EXPECT_EQ(5, font.DrawText(L"AAAAAAA", true, 5, false, &sink));
    EXPECT_EQ(5 * one, sink.calls);
}

// Through the general font object the Unicode normal font's characters have
// the same bound, and the handler's pen still follows the engine's.
TEST_F(UnifontTest, TheGeneralFontDrawsAFanningCharacterWithinTheBudget) {
    shxtest::UnifontRecipe recipe;
    recipe.glyphs = FanOut('A', Program().Down().Vec(1, 0).End());
    recipe.glyphs.push_back(Glyph{0, "", shxtest::UnifontInfo(8, 2)});
    Vorn::SHX::SHGeneralFont font;
    font.SetNormalFont(shxtest::Widen(dir_.Write("uni.shx", shxtest::BuildUnifont(recipe))).c_str());
    ASSERT_TRUE(font.LoadFont());
    font.SetFontMetrics(0.0, 1.0, shpoint3(), 1.0, 0.0, 0, nullptr, 0.0, nullptr, nullptr);
    Vorn::SHX::SHDrawHandler* handler = font.AcquireSHDrawHandler();
    ASSERT_NE(nullptr, handler);
    CountingSink sink;
    handler->TextDraw(&sink);
    font.DrawChar(L'A', handler);
    const long one = sink.calls;
    EXPECT_GT(one, 0);
    EXPECT_LE(one, kMaxCommandsPerChar);
    font.DrawChar(L'A', handler);
    EXPECT_EQ(2 * one, sink.calls);
    // Each stroke moved the pen one unit along x.
    EXPECT_DOUBLE_EQ(2.0 * one, handler->state->cursor.x);
    handler->Delete();
}

}  // namespace
}  // namespace unitest
