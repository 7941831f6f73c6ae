// A general font loaded from fixture fonts, with one handler drawing into a
// recording sink: the common ground of the general engine's tests.
#ifndef SHX_TESTS_SUPPORT_ENGINE_FIXTURE_H
#define SHX_TESTS_SUPPORT_ENGINE_FIXTURE_H

#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include <shx/shx.h>
#include "engine/draw_state.h"
#include "engine/engine.h"
#include "geometry/xform.h"
#include "support/font_builder.h"
#include "support/font_loading.h"
#include "support/recording_sink.h"
#include "support/text_matrix_reset.h"

namespace shxtest {

/// Font-information shape 0 of a shapes font: above 10, below 2.
inline Glyph InfoGlyph() { return Glyph{0, "", ShapesInfo(10, 2)}; }

/// A shapes font over codes 0 to 258 with shape 0 added in front.
inline Bytes ShapesFontOf(std::vector<Glyph> glyphs) {
    ShapesFontRecipe layout;
    layout.lastCode = 258;
    bool hasInfo = false;
    for (const Glyph& g : glyphs) hasInfo = hasInfo || g.code == 0;
    if (!hasInfo) layout.glyphs.push_back(InfoGlyph());
    for (Glyph& g : glyphs) layout.glyphs.push_back(g);
    return BuildShapesFont(layout);
}

/// A big font with its font information (height 1, below 0) added in front.
inline Bytes BigFontOf(std::vector<Glyph> glyphs, int indexSize = 0) {
    BigFontRecipe layout;
    layout.indexSize = indexSize;
    layout.glyphs.push_back(Glyph{0, "info", ShapesInfo(1, 0)});
    for (Glyph& g : glyphs) layout.glyphs.push_back(g);
    return BuildBigFont(layout);
}

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetTextMatrix(); }
    void TearDown() override {
        for (Vorn::SHX::SHDrawHandler* h : handlers) h->Delete();
        handlers.clear();
        ResetTextMatrix();
    }

    /// Loads the shapes font (and the big font under bigName), places text with
    /// the identity and acquires the handler; false when loading failed.
    bool Load(std::vector<Glyph> glyphs, const std::string& bigName = std::string(),
              std::vector<Glyph> bigGlyphs = {}) {
        const Bytes big = bigName.empty() ? Bytes() : BigFontOf(bigGlyphs);
        if (!LoadFonts(font, dir, "normal.shx", ShapesFontOf(glyphs), bigName, big)) return false;
        Place();
        handler = Acquire();
        return handler != nullptr;
    }

    /// As Load, from font files already built.
    bool LoadBytes(const Bytes& normal, const std::string& bigName = std::string(), const Bytes& big = Bytes()) {
        if (!LoadFonts(font, dir, "normal.shx", normal, bigName, big)) return false;
        Place();
        handler = Acquire();
        return handler != nullptr;
    }

    void Place(double rotation = 0, double height = 1, Vorn::SHX::shpoint3 insert = {}, double width = 1,
               double oblique = 0, int flags = 0) {
        font.SetFontMetrics(rotation, height, insert, width, oblique, flags, nullptr, 0.0, nullptr, nullptr);
    }

    /// A new handler drawing into sink, deleted at the end of the test.
    Vorn::SHX::SHDrawHandler* Acquire() {
        Vorn::SHX::SHDrawHandler* h = font.AcquireSHDrawHandler();
        if (h == nullptr) return nullptr;
        h->TextDraw(&sink);
        handlers.push_back(h);
        return h;
    }

    Vorn::SHX::SHDrawState& State() { return *handler->state; }

    /// Draws ch with the handler from its current pen; the dispatch's result.
    int Draw(wchar_t ch) { return Vorn::SHX::DispatchChar(handler->state, ch); }

    /// The sink's lines for ch drawn from the origin.
    std::string Lines(wchar_t ch) {
        sink.Clear();
        font.SetCursorPos(Vorn::SHX::shpoint3(), handler);
        Draw(ch);
        return sink.Text();
    }

    /// sink.Text() with values within 1e-9 of a whole number printed as that
    /// number, so that rotations by exact right angles read cleanly.
    std::string SnappedText() const {
        RecordingSink copy;
        for (SinkCall c : sink.calls) {
            for (Vorn::SHX::shpoint3* p : {&c.a, &c.b, &c.normal}) *p = {Snap(p->x), Snap(p->y), Snap(p->z)};
            c.radius = Snap(c.radius);
            c.start = Snap(c.start);
            c.end = Snap(c.end);
            copy.calls.push_back(c);
        }
        return copy.Text();
    }
    static double Snap(double v) {
        const double r = std::round(v);
        return std::fabs(v - r) < 1e-9 ? r : v;
    }

    TempDir dir;
    Vorn::SHX::SHGeneralFont font;
    RecordingSink sink;
    Vorn::SHX::SHDrawHandler* handler = nullptr;
    std::vector<Vorn::SHX::SHDrawHandler*> handlers;
};

}  // namespace shxtest

#endif
