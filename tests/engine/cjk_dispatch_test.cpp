// Character dispatch on real text with the bundled big fonts: each character
// of Japanese, simplified Chinese and Korean text reaches the big font's
// glyph for its code in the font's code page, and characters of another
// script fall back to the question mark.
#include <gtest/gtest.h>

#include <shx/font_model.h>

#include <fstream>
#include <iterator>

#include "support/engine_fixture.h"

namespace {

using namespace shxtest;
namespace fm = Vorn::SHX::FontModel;

Bytes Bundled(const std::string& file) {
    std::ifstream in(std::string(SHX_FONTS_DIR) + "/" + file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The strokes a converted glyph draws: one per entry of its displacement lists.
std::size_t StrokesOf(const fm::Font& font, std::uint16_t code) {
    const fm::Shape* s = font.Find(code);
    if (s == nullptr) return 0;
    std::size_t n = 0;
    for (const fm::Command& c : fm::Disassemble(s->program, fm::Dialect::General)) {
        if (c.op == fm::Op::DisplacementList) n += c.operands.size() / 2;
    }
    return n;
}

std::size_t Strokes(const std::string& lines) {
    std::size_t n = 0;
    for (std::size_t at = lines.find("V "); at != std::string::npos; at = lines.find("\nV ", at + 1)) ++n;
    return n;
}

struct CjkCase {
    const char* bigFont;
    std::wstring text;
    std::vector<std::uint16_t> codes;  // each character's code in the font's code page
};

// Named by its font: GoogleTest would otherwise print the struct's raw bytes,
// padding included.
void PrintTo(const CjkCase& c, std::ostream* os) { *os << c.bigFont; }

class CjkDispatch : public EngineFixture, public ::testing::WithParamInterface<CjkCase> {};

TEST_P(CjkDispatch, EachCharacterDrawsItsBigFontGlyph) {
    const CjkCase& c = GetParam();
    const Bytes big = Bundled(c.bigFont);
    ASSERT_TRUE(LoadBytes(Bundled("linea.shx"), c.bigFont, big));
    const fm::Font model = *fm::ReadFont(big).font;
    const std::string question = Lines(L'?');
    ASSERT_EQ(c.text.size(), c.codes.size());
    for (std::size_t i = 0; i < c.text.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "character " << i << " of " << c.bigFont);
        const std::string drawn = Lines(c.text[i]);
        EXPECT_NE(drawn, question);
        ASSERT_GT(StrokesOf(model, c.codes[i]), 0u);
        EXPECT_EQ(Strokes(drawn), StrokesOf(model, c.codes[i]));
    }
    // Latin letters still come from the normal font.
    const std::string a = Lines(L'A');
    EXPECT_GT(Strokes(a), 0u);
    EXPECT_NE(a, question);
}

INSTANTIATE_TEST_SUITE_P(
    BundledBigFonts, CjkDispatch,
    ::testing::Values(
        // Shift_JIS: kanji, hiragana, katakana and the long vowel mark.
        CjkCase{"nippa1.shx", L"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8\u30FC",
                {0x93FA, 0x967B, 0x8CEA, 0x82CC, 0x8365, 0x834C, 0x8358, 0x8367, 0x815B}},
        // GB2312 in code page 936.
        CjkCase{"hanzs1.shx", L"\u7B80\u4F53\u4E2D\u6587", {0xBCF2, 0xCCE5, 0xD6D0, 0xCEC4}},
        // KS X 1001 hangul in code page 949.
        CjkCase{"korea1.shx", L"\uD55C\uAD6D\uC5B4", {0xC7D1, 0xB1B9, 0xBEEE}}),
    [](const ::testing::TestParamInfo<CjkCase>& info) {
        return std::string(info.param.bigFont).substr(0, 6);
    });

// A character the big font's code page has but its set leaves out, and one
// of another script, draw the question mark.
class CjkFallback : public EngineFixture {};

TEST_F(CjkFallback, CharactersOutsideTheBigFontDrawTheQuestionMark) {
    ASSERT_TRUE(LoadBytes(Bundled("linea.shx"), "nippa1.shx", Bundled("nippa1.shx")));
    const std::string question = Lines(L'?');
    EXPECT_EQ(Lines(L'\uD55C'), question);  // hangul: not in code page 932
    EXPECT_EQ(Lines(L'\u2460'), question);  // circled digit one: 932 has it, JIS X 0208 does not
}

}  // namespace
