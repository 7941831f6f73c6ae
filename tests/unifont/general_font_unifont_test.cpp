// A Unicode font as the normal font of a general font: loading, forwarding of
// characters with the handler's pen, measuring through the Unicode engine,
// ascent and descent, alone and beside a big font.
#include "unifont/unifont_fixture.h"

namespace unitest {
namespace {

using Vorn::SHX::SHDrawHandler;
using Vorn::SHX::SHGeneralFont;
using Lines = std::vector<std::string>;

Bytes Unifont(int encoding = 0, bool withHeader = true) {
    shxtest::UnifontRecipe recipe;
    if (withHeader) recipe.glyphs.push_back(Header(encoding));
    recipe.glyphs.push_back(Glyph{0x41, "A", Program().Down().Vec(2, 4).Up().Vec(2, 12).Vec(3, 0).End()});
    recipe.glyphs.push_back(Glyph{0x3F, "", Program().Down().Vec(1, 0).End()});
    recipe.glyphs.push_back(Glyph{0x2205, "", Program().Down().Vec(1, 2).End()});
    return shxtest::BuildUnifont(recipe);
}

class GeneralUnifontTest : public UnifontTest {
protected:
    void TearDown() override {
        if (handler_ != nullptr) handler_->Delete();
        handler_ = nullptr;
        UnifontTest::TearDown();
    }
    /// Loads the pair, places it with height 2 and takes a handler with the sink.
    void Open(SHGeneralFont& font, const Bytes& normal, const Bytes* big = nullptr) {
        font.SetNormalFont(shxtest::Widen(dir_.Write("uni.shx", normal)).c_str());
        if (big != nullptr) font.SetExtFont(shxtest::Widen(dir_.Write("nippa1.shx", *big)).c_str());
        ASSERT_TRUE(font.LoadFont());
        font.SetFontMetrics(0.0, 2.0, shpoint3(50, 60, 0), 1.0, 0.0, 0, nullptr, 0.0, nullptr, nullptr);
        handler_ = font.AcquireSHDrawHandler();
        ASSERT_NE(handler_, nullptr);
        handler_->TextDraw(&sink_);
    }
    SHDrawHandler* handler_ = nullptr;
    shxtest::RecordingSink sink_;
};

TEST_F(GeneralUnifontTest, CharactersGoToTheUnicodeEngine) {
    SHGeneralFont font;
    Open(font, Unifont());
    ASSERT_NE(font.uniFont, nullptr);
    EXPECT_NE(font.loadedKinds & 0x10u, 0u);
    // The pen is the Unicode engine's own, not the insertion point.
    font.SetCursorPos(shpoint3(1, 0, 0), handler_);
    font.DrawChar(L'A', handler_);
    font.DrawChar(L'q', handler_);       // no glyph: "?"
    font.DrawChar(0x2300, handler_);     // the diameter sign maps to U+2205
    EXPECT_EQ(sink_.Lines(), (Lines{"V 1,0 -> 1,4", "V 7,0 -> 9,0", "V 9,0 -> 11,2"}));
    // The handler's pen follows the engine's.
    shpoint3 pos;
    font.uniFont->GetCursorPos(pos);
    EXPECT_EQ(pos.x, 11.0);
    font.DrawChar(L'?', handler_);
    EXPECT_EQ(sink_.Lines().back(), "V 11,2 -> 13,2");
}

// A character the Unicode font lacks is replaced by "?" and nothing else,
// through the general font as through the font's own calls; a glyph at the
// last code, 0xFFFF, is a glyph like any other.
TEST_F(GeneralUnifontTest, MissingCharactersDrawTheQuestionMarkAlone) {
    shxtest::UnifontRecipe recipe;
    recipe.glyphs = {Header(), Glyph{0x3E, "", Program().Down().Vec(7, 0).End()},
                     Glyph{0x3F, "", Program().Down().Vec(2, 0).End()},
                     Glyph{0x40, "", Program().Down().Vec(8, 0).End()},
                     Glyph{0xFFFF, "", Program().Down().Vec(3, 4).End()}};
    const Bytes file = shxtest::BuildUnifont(recipe);
    {
        SHGeneralFont font;
        Open(font, file);
        font.SetCursorPos(shpoint3(), handler_);
        font.DrawChar(L'Z', handler_);
        EXPECT_EQ(sink_.Lines(), (Lines{"V 0,0 -> 4,0"}));  // height 2
        sink_.Clear();
        font.SetCursorPos(shpoint3(), handler_);
        font.DrawChar(static_cast<wchar_t>(0xFFFF), handler_);
        EXPECT_EQ(sink_.Lines(), (Lines{"V 0,0 -> 0,6"}));
    }
    SHFont font;
    ASSERT_TRUE(LoadBytes(font, file));
    ResetTextMatrix();  // the general font's placement stays on the shared matrix
    Place(font);
    const struct {
        const wchar_t* text;
        Lines lines;
    } cases[] = {
        {L"Z", {"V 0,0 -> 2,0"}},
        {L"\xFFFF", {"V 0,0 -> 0,3"}},
        {L"%%dZ", {"V 0,0 -> 2,0", "V 2,0 -> 4,0"}},  // the degree sign is missing too
    };
    for (const auto& c : cases) {
        font.SetCursorPos(shpoint3());
        shxtest::RecordingSink sink;
        font.DrawUCText(c.text, true, false, &sink);
        EXPECT_EQ(sink.Lines(), c.lines) << static_cast<unsigned>(c.text[0]);
    }
    EXPECT_TRUE(font.HasUCGlyph(0xFFFF));
    shxtest::RecordingSink sink;
    font.SetCursorPos(shpoint3());
    EXPECT_EQ(font.DrawUCChar(0xFFFF, &sink), 0);
    EXPECT_EQ(sink.Lines(), (Lines{"V 0,0 -> 0,3"}));
}

TEST_F(GeneralUnifontTest, MeasuringUsesTheEngineBox) {
    SHGeneralFont font;
    Open(font, Unifont());
    font.SetTexExMode(Vorn::SHX::kMeasureStrokes, handler_);
    EXPECT_EQ(font.uniFont->GetTexExMode(), 1);
    font.InitTextExt(handler_);
    font.SetCursorPos(shpoint3(), handler_);
    font.DrawChar(L'A', handler_);
    font.DrawChar(L'A', handler_);
    EXPECT_TRUE(sink_.calls.empty());
    double minX = 1e10, maxX = -1e10, minY = 1e10, maxY = -1e10;
    font.GetExtents(minX, maxX, minY, maxY, handler_);
    EXPECT_EQ(minX, 0.0);
    EXPECT_EQ(maxX, 6.0);  // the second stroke at x 6
    EXPECT_EQ(minY, 0.0);
    EXPECT_EQ(maxY, 4.0);
    // The caller's values are widened, not overwritten.
    minX = -5;
    font.GetExtents(minX, maxX, minY, maxY, nullptr);
    EXPECT_EQ(minX, -5.0);
}

TEST_F(GeneralUnifontTest, AscentAndDescentFromTheHeaderGlyph) {
    SHGeneralFont font;
    Open(font, Unifont());
    EXPECT_EQ(font.GetFontAscent(), 8);
    EXPECT_EQ(font.GetFontDescent(), 2);
    SHGeneralFont bare;
    bare.SetNormalFont(shxtest::Widen(dir_.Write("bare.shx", Unifont(0, false))).c_str());
    ASSERT_TRUE(bare.LoadFont());
    EXPECT_EQ(bare.GetFontAscent(), 0);
    EXPECT_EQ(bare.GetFontDescent(), 0);
}

TEST_F(GeneralUnifontTest, ShapeCollectionIsRefusedAsNormalFont) {
    SHGeneralFont font;
    font.SetNormalFont(shxtest::Widen(dir_.Write("shapes.shx", Unifont(2))).c_str());
    EXPECT_FALSE(font.LoadFont());
}

// Beside a big font: a character the big font has is drawn by the general
// engine with the template's directions; the others go to the Unicode font.
TEST_F(GeneralUnifontTest, BesideABigFont) {
    shxtest::BigFontRecipe big;
    big.escapeRanges = {{0x81, 0x9F}};
    big.glyphs = {Glyph{0, "big", shxtest::ShapesInfo(8, 2)},
                  Glyph{0x889F, "", Program().Down().Vec(1, 4).Vec(1, 0).End()}};  // U+4E9C in code page 932
    const Bytes bigFont = shxtest::BuildBigFont(big);
    SHGeneralFont font;
    Open(font, Unifont(), &bigFont);
    font.SetCursorPos(shpoint3(), handler_);
    font.DrawChar(L'A', handler_);
    font.DrawChar(0x4E9C, handler_);
    EXPECT_EQ(sink_.Lines(), (Lines{"V 0,0 -> 0,4", "V 6,0 -> 6,2", "V 6,2 -> 8,2"}));
}

}  // namespace
}  // namespace unitest
