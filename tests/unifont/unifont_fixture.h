// Shared pieces of the Unicode-font tests: loading fixture fonts into an
// SHFont, and a placement with the standard direction table.
#ifndef SHX_TESTS_UNIFONT_UNIFONT_FIXTURE_H
#define SHX_TESTS_UNIFONT_UNIFONT_FIXTURE_H

#include <gtest/gtest.h>
#include <shx/shx.h>

#include <cstdio>
#include <string>
#include <vector>

#include "geometry/xform.h"
#include "support/text_matrix_reset.h"
#include "support/font_builder.h"
#include "support/recording_sink.h"

namespace unitest {

using Vorn::SHX::SHFont;
using Vorn::SHX::shpoint3;
using shxtest::Bytes;
using shxtest::Glyph;
using shxtest::Program;

using shxtest::ResetTextMatrix;

/// The font-information record (code 0) with ascent 8, descent 2 and the given encoding.
inline Glyph Header(int encoding = 0) { return Glyph{0, "info", shxtest::UnifontInfo(8, 2, 0, encoding, 0)}; }

/// A glyph that says which code it is: one full arc of radius `code` units
/// around a centre left of the pen (the pen does not move), then a pen-up
/// advance of one unit along x.
inline Glyph Tagged(int code) {
    return Glyph{code, "", Program().Fraction(0, 0, (code >> 8) & 0xFF, code & 0xFF, 0x00).Up().Vec(1, 0).End()};
}

class UnifontTest : public ::testing::Test {
protected:
    void SetUp() override { ResetTextMatrix(); }
    void TearDown() override { ResetTextMatrix(); }

    /// Writes the file bytes to disk and loads them with SHFont::LoadFont.
    bool LoadBytes(SHFont& font, const Bytes& file, const std::string& name = "font.shx") {
        const std::string path = dir_.Write(name, file);
        FILE* f = std::fopen(path.c_str(), "rb");
        if (f == nullptr) return false;
        const bool ok = font.LoadFont(f);
        std::fclose(f);
        return ok;
    }
    /// Loads a font built from glyphs; the test fails if it does not load.
    void Load(SHFont& font, std::vector<Glyph> glyphs) {
        shxtest::UnifontRecipe recipe;
        recipe.glyphs = std::move(glyphs);
        ASSERT_TRUE(LoadBytes(font, shxtest::BuildUnifont(recipe)));
    }
    /// Unit height, no rotation: with the identity text matrix the direction
    /// table becomes the standard one, and the box is emptied.
    static void Place(SHFont& font) { font.SetFontMetrics(0.0, 1.0, shpoint3(), 1.0, 0.0, 0, nullptr, 0.0, nullptr, nullptr); }

    shxtest::TempDir dir_;
};

/// Sink calls as text: an arc becomes the character of its radius (the tag of
/// a Tagged glyph at unit scale), a segment "|", a circle "o".
inline std::wstring Trace(const shxtest::RecordingSink& sink) {
    std::wstring out;
    for (const shxtest::SinkCall& c : sink.calls) {
        if (c.kind == shxtest::SinkCall::kArc) out.push_back(static_cast<wchar_t>(c.radius + 0.5));
        if (c.kind == shxtest::SinkCall::kVector) out.push_back(L'|');
        if (c.kind == shxtest::SinkCall::kCircle) out.push_back(L'o');
    }
    return out;
}

/// The segments among the sink's lines.
inline std::vector<std::string> Segments(const shxtest::RecordingSink& sink) {
    std::vector<std::string> out;
    for (const std::string& l : sink.Lines()) {
        if (l[0] == 'V') out.push_back(l);
    }
    return out;
}

/// The measured box, read from an empty start.
struct Box {
    double minX = 1e10, maxX = -1e10, minY = 1e10, maxY = -1e10;
};
inline Box Extents(SHFont& font) {
    Box b;
    font.GetExtents(b.minX, b.maxX, b.minY, b.maxY);
    return b;
}

}  // namespace unitest

#endif
