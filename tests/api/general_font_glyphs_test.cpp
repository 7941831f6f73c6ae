// Whether the pair has a glyph for a character: the answer agrees with what
// drawing the character does, for every 16-bit code and every kind of pair;
// and values beyond 16 bits are characters without a glyph.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using namespace shxtest;
namespace shx = Vorn::SHX;

// Every glyph draws one vector that no other glyph draws.
std::vector<Glyph> NormalGlyphs() {
    return {
        {' ', "", Program().Vec(6, 0).End()},   {'A', "", Program().Vec(1, 0).End()},
        {'?', "", Program().Vec(2, 0).End()},   {256, "", Program().Vec(3, 0).End()},
        {257, "", Program().Vec(4, 0).End()},   {0xC4, "", Program().Vec(7, 0).End()},
    };
}

std::vector<Glyph> BigGlyphs() {
    return {
        {0x93FA, "", Program().Vec(1, 4).End()},  // U+65E5 in code page 932
        {0xD6D0, "", Program().Vec(4, 4).End()},  // U+4E2D in code page 936
        {'B', "", Program().Vec(5, 4).End()},
    };
}

Bytes UnicodeNormal() {
    UnifontRecipe r;
    r.glyphs = {{0, "", UnifontInfo(10, 2)},
                {' ', "", Program().Vec(6, 0).End()},
                {'?', "", Program().Vec(2, 0).End()},
                {0x00B0, "", Program().Vec(3, 4).End()},
                {0x0416, "", Program().Vec(5, 4).End()}};
    return BuildUnifont(r);
}

class PairGlyphs : public EngineFixture {
protected:
    // What drawing ch from the origin sends.
    std::string Drawn(unsigned ch) {
        sink.Clear();
        font.SetCursorPos(shx::shpoint3(), handler);
        font.DrawChar(static_cast<wchar_t>(ch), handler);
        return sink.Text();
    }
    // The fallback: what dispatch draws for a character without a glyph.
    std::string Fallback() {
        sink.Clear();
        font.SetCursorPos(shx::shpoint3(), handler);
        handler->state->workLeft = 1000;
        shx::DrawShape(handler->state, '?', 0);
        return sink.Text();
    }
    void ExpectAgreementOverEveryCode(bool privateUseReachesShapeZero) {
        const std::string fallback = Fallback();
        int withGlyph = 0;
        for (unsigned ch = 1; ch <= 0xFFFF; ++ch) {
            // With a big font these reach shape 0, which prints and draws nothing.
            if (privateUseReachesShapeZero && ch >= 0xE800 && ch <= 0xE8FF) {
                EXPECT_FALSE(font.HasGlyph(static_cast<wchar_t>(ch)));
                continue;
            }
            const bool has = font.HasGlyph(static_cast<wchar_t>(ch));
            const std::string drawn = Drawn(ch);
            if (ch == '?') {
                EXPECT_TRUE(has);
                continue;
            }
            if (has) ++withGlyph;
            ASSERT_EQ(has, drawn != fallback) << "U+" << std::hex << ch << ": " << drawn;
        }
        EXPECT_GE(withGlyph, 2);
        EXPECT_FALSE(font.HasGlyph(0));
    }
};

TEST_F(PairGlyphs, ShapesFontAlone) {
    ASSERT_TRUE(Load(NormalGlyphs()));
    ExpectAgreementOverEveryCode(false);
}

TEST_F(PairGlyphs, ShapesFontWithJapaneseBigFont) {
    ASSERT_TRUE(Load(NormalGlyphs(), "nippa1.shx", BigGlyphs()));
    EXPECT_TRUE(font.HasGlyph(static_cast<wchar_t>(0x65E5)));
    EXPECT_FALSE(font.HasGlyph(static_cast<wchar_t>(0x4E2D)));
    ExpectAgreementOverEveryCode(true);
}

TEST_F(PairGlyphs, ShapesFontWithChineseBigFont) {
    ASSERT_TRUE(Load(NormalGlyphs(), "hanzs1.shx", BigGlyphs()));
    EXPECT_TRUE(font.HasGlyph(static_cast<wchar_t>(0x4E2D)));
    ExpectAgreementOverEveryCode(true);
}

TEST_F(PairGlyphs, UnicodeNormalFont) {
    ASSERT_TRUE(LoadBytes(UnicodeNormal()));
    EXPECT_TRUE(font.HasGlyph(static_cast<wchar_t>(0x0416)));
    ExpectAgreementOverEveryCode(false);
}

// The space goes to the Unicode font through the shape lookup's failure.
TEST_F(PairGlyphs, UnicodeNormalFontWithBigFont) {
    ASSERT_TRUE(LoadBytes(UnicodeNormal(), "nippa1.shx", BigFontOf(BigGlyphs())));
    EXPECT_TRUE(font.HasGlyph(L' '));
    EXPECT_TRUE(font.HasGlyph(static_cast<wchar_t>(0x65E5)));
    ExpectAgreementOverEveryCode(true);
}

// With a question mark in the big font the lookup's failure stops there: the
// space draws the big font's question mark, and so it has no glyph.
TEST_F(PairGlyphs, UnicodeNormalFontWithBigFontHoldingAQuestionMark) {
    std::vector<Glyph> big = BigGlyphs();
    big.push_back({'?', "", Program().Vec(9, 4).End()});
    ASSERT_TRUE(LoadBytes(UnicodeNormal(), "nippa1.shx", BigFontOf(big)));
    EXPECT_FALSE(font.HasGlyph(L' '));
    EXPECT_EQ(Fallback(), Drawn(' '));
    ExpectAgreementOverEveryCode(true);
}

TEST_F(PairGlyphs, NothingLoadedHasNoGlyph) {
    EXPECT_FALSE(font.HasGlyph(L'A'));
}

TEST_F(PairGlyphs, ValuesBeyondSixteenBitsAreCharactersWithoutAGlyph) {
    if (sizeof(wchar_t) < 4) GTEST_SKIP() << "wchar_t holds 16 bits here";
    for (bool big : {false, true}) {
        SCOPED_TRACE(big);
        ASSERT_TRUE(big ? Load(NormalGlyphs(), "nippa1.shx", BigGlyphs()) : Load(NormalGlyphs()));
        const std::string fallback = Fallback();
        for (long wide : {0x10041L, 0x10020L, 0x1FFFFL, -1L}) {
            EXPECT_EQ(fallback, Drawn(static_cast<unsigned>(wide))) << std::hex << wide;
            EXPECT_FALSE(font.HasGlyph(static_cast<wchar_t>(wide)));
        }
        for (shx::SHDrawHandler* h : handlers) h->Delete();
        handlers.clear();
    }
}

}  // namespace
