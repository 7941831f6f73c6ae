// After a load whose normal font is missing, the handler the font still
// gives out draws nothing: the earlier load's data is gone, never reused.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using namespace shxtest;
namespace shx = Vorn::SHX;

// Loads a font successfully, points the same object or a copy of it at a missing file, and loads
// again. A handler taken after that failed load is given a recording sink, and nothing may reach
// it. The three cases cover a shapes font, a Unicode font and a pair with a big font.
Bytes Unicode() {
    UnifontRecipe r;
    r.glyphs = {{0, "", UnifontInfo(10, 2)}, {'A', "", Program().Vec(3, 0).End()}, {'?', "", Program().Vec(2, 0).End()}};
    return BuildUnifont(r);
}

TEST(FailedReloadDrawing, AMissingNormalFontLeavesNothingToDraw) {
    const std::vector<Glyph> glyphs = {{'A', "", Program().Vec(1, 0).End()}, {'?', "", Program().Vec(2, 0).End()}};
    const struct {
        const char* what;
        Bytes normal;
        Bytes big;
    } cases[] = {
        {"shapes font", ShapesFontOf(glyphs), Bytes()},
        {"Unicode font", Unicode(), Bytes()},
        {"pair", ShapesFontOf(glyphs), BigFontOf({{'B', "", Program().Vec(5, 4).End()}})},
    };
    for (const auto& c : cases) {
        for (bool shared : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.what << (shared ? ", a copy reloads" : ""));
            ResetTextMatrix();
            TempDir dir;
            shx::SHGeneralFont font;
            ASSERT_TRUE(LoadFonts(font, dir, "normal.shx", c.normal, c.big.empty() ? "" : "nippa1.shx", c.big));
            shx::SHGeneralFont copy;
            if (shared) copy = font;
            shx::SHGeneralFont& reloaded = shared ? copy : font;
            reloaded.SetNormalFont(Widen(dir.Path("missing.shx")).c_str());
            ::testing::internal::CaptureStdout();
            EXPECT_FALSE(reloaded.LoadFont());
            ::testing::internal::GetCapturedStdout();

            // Handlers copy the template when acquired, so this one must be taken after the failed
            // load to see the new, empty records.
            shx::SHDrawHandler* h = reloaded.AcquireSHDrawHandler();
            ASSERT_NE(nullptr, h);
            RecordingSink sink;
            h->TextDraw(&sink);
            ::testing::internal::CaptureStdout();
            // A and ? had glyphs in the normal font and B has one in the pair's big font. The
            // other two had none and would show leftover data through the ? fallback.
            for (wchar_t ch : {L'A', L'B', L'?', L' ', static_cast<wchar_t>(0x65E5)}) reloaded.DrawChar(ch, h);
            ::testing::internal::GetCapturedStdout();
            EXPECT_EQ("", sink.Text());
            EXPECT_FALSE(reloaded.HasGlyph(L'A'));
            h->Delete();
        }
    }
    ResetTextMatrix();
}

}  // namespace
