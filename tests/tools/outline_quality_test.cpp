// The outline converter's quality, judged by pixels: for a sample of glyphs,
// FreeType's rendering of the outline and the library's drawing of the
// converted glyph, filled and rasterised at the same size, cover the same
// pixels except within the tolerance of the outline's edges.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include <shx/shx.h>

#include "support/font_builder.h"
#include "support/recording_sink.h"
#include "support/text_matrix_reset.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

namespace shx = Vorn::SHX;

const char kJapaneseSource[] = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";
const char kChineseSource[] = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
const char kLatinSource[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Font units per em of the converted fonts (the converter's default).
constexpr double kEmUnits = 30;
// The rendering size: large enough that a tolerance of 0.004 em is a third
// of a pixel, small enough to stay quick.
constexpr int kPixelsPerEm = 96;

struct Segment {
    double x0, y0, x1, y1;
};

// The nonzero winding number of the closed paths the segments make, at (x, y):
// the converter keeps the outline's contour directions, so overlapping
// contours fill as FreeType fills them.
int Winding(const std::vector<Segment>& segs, double x, double y) {
    int w = 0;
    for (const Segment& s : segs) {
        if (s.y0 <= y) {
            if (s.y1 > y && (s.x1 - s.x0) * (y - s.y0) - (x - s.x0) * (s.y1 - s.y0) > 0) ++w;
        } else if (s.y1 <= y && (s.x1 - s.x0) * (y - s.y0) - (x - s.x0) * (s.y1 - s.y0) < 0) {
            --w;
        }
    }
    return w;
}

double DistanceToEdges(const std::vector<Segment>& segs, double x, double y) {
    double best = 1e30;
    for (const Segment& s : segs) {
        const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
        const double len2 = dx * dx + dy * dy;
        const double t = len2 == 0 ? 0 : std::clamp(((x - s.x0) * dx + (y - s.y0) * dy) / len2, 0.0, 1.0);
        best = std::min(best, std::hypot(x - (s.x0 + t * dx), y - (s.y0 + t * dy)));
    }
    return best;
}

struct Coverage {
    int ink = 0;         ///< pixels either side covers
    int mismatched = 0;  ///< pixels one side covers and the other does not
    int far = 0;         ///< mismatched pixels farther from the edges than the tolerance allows
};

// Compares FreeType's unhinted rendering of c with the segments (pixels,
// y up, origin on the baseline at the pen's start).
Coverage Compare(FT_Face face, char32_t c, const std::vector<Segment>& segs, double allowedPixels) {
    Coverage cov;
    if (FT_Set_Pixel_Sizes(face, 0, kPixelsPerEm) != 0 ||
        FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
        cov.far = -1;
        return cov;
    }
    const FT_Bitmap& bm = face->glyph->bitmap;
    const int left = face->glyph->bitmap_left, top = face->glyph->bitmap_top;
    for (int py = -kPixelsPerEm; py < 2 * kPixelsPerEm; ++py) {
        for (int px = -kPixelsPerEm / 2; px < 2 * kPixelsPerEm; ++px) {
            const int col = px - left, row = top - 1 - py;
            const bool outline = col >= 0 && row >= 0 && col < static_cast<int>(bm.width) &&
                                 row < static_cast<int>(bm.rows) && bm.buffer[row * bm.pitch + col] >= 128;
            const bool drawn = Winding(segs, px + 0.5, py + 0.5) != 0;
            if (!outline && !drawn) continue;
            ++cov.ink;
            if (outline == drawn) continue;
            ++cov.mismatched;
            if (DistanceToEdges(segs, px + 0.5, py + 0.5) > allowedPixels) ++cov.far;
        }
    }
    return cov;
}

// The vectors a drawing sends, scaled from font units to pixels.
std::vector<Segment> Pixels(const shxtest::RecordingSink& sink) {
    std::vector<Segment> out;
    const double k = kPixelsPerEm / kEmUnits;
    for (const shxtest::SinkCall& c : sink.calls) {
        if (c.kind == shxtest::SinkCall::kVector) out.push_back({c.a.x * k, c.a.y * k, c.b.x * k, c.b.y * k});
    }
    return out;
}

class FreeTypeFace {
public:
    explicit FreeTypeFace(const char* path) {
        if (FT_Init_FreeType(&lib_) == 0 && FT_New_Face(lib_, path, 0, &face_) != 0) face_ = nullptr;
    }
    ~FreeTypeFace() {
        if (face_ != nullptr) FT_Done_Face(face_);
        if (lib_ != nullptr) FT_Done_FreeType(lib_);
    }
    FT_Face get() const { return face_; }

private:
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
};

// Each glyph of the sample drawn by the library beside FreeType's rendering.
void ExpectSampleCoverage(FT_Face face, const std::u32string& sample,
                          const std::function<void(char32_t, shxtest::RecordingSink&)>& draw, double tolerance) {
    // The tolerance in pixels, and half a pixel for the pixel grid itself.
    const double allowed = tolerance * kPixelsPerEm + std::sqrt(0.5);
    for (char32_t c : sample) {
        shxtest::RecordingSink sink;
        draw(c, sink);
        const std::vector<Segment> segs = Pixels(sink);
        ASSERT_FALSE(segs.empty()) << "U+" << std::hex << static_cast<unsigned>(c);
        const Coverage cov = Compare(face, c, segs, allowed);
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c) << std::dec << ": " << cov.ink
                                        << " pixels, " << cov.mismatched << " differ, " << cov.far << " beyond "
                                        << allowed << " px of an edge");
        ASSERT_GT(cov.ink, 100);
        EXPECT_EQ(cov.far, 0);
        // The edge pixels that differ are few beside the ink.
        EXPECT_LT(cov.mismatched, cov.ink / 10);
    }
}

// The bundled outline big fonts are the converter's output at its default tolerance.
TEST(OutlineQuality, BundledBigFontsCoverTheirOutlinesPixels) {
    if (!ToolHasCairoAndFreeType()) GTEST_SKIP() << kNoCairoOrFreeType;
    const struct {
        const char* source;
        const char* bigFont;
        std::u32string sample;
    } fonts[] = {
        {kJapaneseSource, "outline/nippa1.shx", U"日本語のテキスト鬱"},
        {kChineseSource, "outline/hanzs1.shx", U"简体中文字龙"},
        {kChineseSource, "outline/korea1.shx", U"한국어텍"},
    };
    for (const auto& f : fonts) {
        if (!std::filesystem::exists(f.source)) continue;
        SCOPED_TRACE(f.bigFont);
        FreeTypeFace face(f.source);
        ASSERT_NE(face.get(), nullptr);
        shx::SHGeneralFont font;
        const std::wstring normal = shxtest::Widen(BundledFont("linea.shx"));
        const std::wstring big = shxtest::Widen(BundledFont(f.bigFont));
        font.SetNormalFont(normal.c_str());
        font.SetExtFont(big.c_str());
        ASSERT_TRUE(font.LoadFont());
        shxtest::ResetTextMatrix();
        font.SetFontMetrics(0, 1, shx::shpoint3(), 1, 0, 0, nullptr, 0.0, nullptr, nullptr);
        shx::SHDrawHandler* handler = font.AcquireSHDrawHandler();
        ASSERT_NE(handler, nullptr);
        ExpectSampleCoverage(
            face.get(), f.sample,
            [&](char32_t c, shxtest::RecordingSink& sink) {
                handler->TextDraw(&sink);
                font.SetCursorPos(shx::shpoint3(), handler);
                font.DrawChar(static_cast<wchar_t>(c), handler);
            },
            0.004);
        handler->Delete();
        shxtest::ResetTextMatrix();
    }
}

// A Unicode font made here, with curves (Latin letters) and a coarser tolerance.
TEST(OutlineQuality, ConvertedUnicodeFontCoversItsOutlinesPixels) {
    if (!ToolHasCairoAndFreeType()) GTEST_SKIP() << kNoCairoOrFreeType;
    ASSERT_TRUE(std::filesystem::exists(kLatinSource));
    shxtest::TempDir dir;
    const double tolerance = 0.01;
    const RunResult r = RunTool({"convert-outline", kLatinSource, "--range", "U+0021-U+007E", "--range", "U+00DF",
                                 "--tolerance", "0.01", "-o", dir.Path("latin.shx")});
    ASSERT_EQ(r.status, 0) << r.err;
    FILE* file = std::fopen(dir.Path("latin.shx").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    shx::SHFont font;
    const bool loaded = font.LoadFont(file);
    std::fclose(file);
    ASSERT_TRUE(loaded);
    shxtest::ResetTextMatrix();
    font.SetFontMetrics(0, 1, shx::shpoint3(), 1, 0, 0, nullptr, 0.0, nullptr, nullptr);
    FreeTypeFace face(kLatinSource);
    ASSERT_NE(face.get(), nullptr);
    ExpectSampleCoverage(
        face.get(), U"AgQ@&8S\u00DF",
        [&](char32_t c, shxtest::RecordingSink& sink) {
            font.SetCursorPos(shx::shpoint3());
            font.DrawUCChar(static_cast<int>(c), &sink);
        },
        tolerance);
    shxtest::ResetTextMatrix();
}

}  // namespace
}  // namespace shxtool
