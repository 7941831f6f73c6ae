// Characters placed as copies of their drawing alone from the origin,
// against the engine drawing every character where it stands: the same
// geometry within 1e-12 of the text's size, the same glyph records, boxes,
// advances and work, including after characters that leave the engine in
// another state (a scale not undone, a pushed position, the skip flag).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "text/glyph_cache.h"
#include "text/text_fixture.h"

namespace shxtest {
namespace {

using Vorn::SHX::Text::gPlaceGlyphCopies;

// The largest coordinate of r, at least 1.
double Extent(const text::Result& r) {
    double m = 1.0;
    auto take = [&m](const text::Point& p) { m = std::max({m, std::fabs(p.x), std::fabs(p.y)}); };
    for (const text::Segment& s : r.segments) {
        take(s.from);
        take(s.to);
    }
    for (const text::Arc& a : r.arcs) take(a.centre);
    for (const text::Circle& c : r.circles) take(c.centre);
    return m;
}

void ExpectNear(const text::Result& want, const text::Result& got) {
    const double tol = 1e-12 * Extent(want);
    auto near = [tol](const text::Point& a, const text::Point& b) {
        return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
    };
    auto nearBox = [&](const text::Box& a, const text::Box& b) {
        return a.empty() == b.empty() &&
               (a.empty() || (near({a.min_x, a.min_y}, {b.min_x, b.min_y}) && near({a.max_x, a.max_y}, {b.max_x, b.max_y})));
    };
    ASSERT_EQ(want.segments.size(), got.segments.size());
    ASSERT_EQ(want.arcs.size(), got.arcs.size());
    ASSERT_EQ(want.circles.size(), got.circles.size());
    ASSERT_EQ(want.glyphs.size(), got.glyphs.size());
    ASSERT_EQ(want.lines.size(), got.lines.size());
    for (std::size_t i = 0; i < want.segments.size(); ++i) {
        EXPECT_TRUE(near(want.segments[i].from, got.segments[i].from) && near(want.segments[i].to, got.segments[i].to))
            << "segment " << i;
    }
    for (std::size_t i = 0; i < want.arcs.size(); ++i) {
        const text::Arc &a = want.arcs[i], &b = got.arcs[i];
        EXPECT_TRUE(near(a.centre, b.centre) && near(a.axis_x, b.axis_x) && near(a.axis_y, b.axis_y)) << "arc " << i;
        // Angles come from points, so they carry their rounding too.
        EXPECT_NEAR(a.radius, b.radius, tol);
        EXPECT_NEAR(a.start, b.start, 1e-12 * (1 + std::fabs(a.start)));
        EXPECT_NEAR(a.end, b.end, 1e-12 * (1 + std::fabs(a.end)));
    }
    for (std::size_t i = 0; i < want.circles.size(); ++i) {
        EXPECT_TRUE(near(want.circles[i].centre, got.circles[i].centre)) << "circle " << i;
        EXPECT_NEAR(want.circles[i].radius, got.circles[i].radius, tol);
    }
    for (std::size_t i = 0; i < want.glyphs.size(); ++i) {
        const text::Glyph &a = want.glyphs[i], &b = got.glyphs[i];
        EXPECT_EQ(a.code, b.code);
        EXPECT_EQ(a.missing, b.missing);
        EXPECT_EQ(a.first_segment, b.first_segment);
        EXPECT_EQ(a.segment_count, b.segment_count);
        EXPECT_EQ(a.arc_count, b.arc_count);
        EXPECT_EQ(a.circle_count, b.circle_count);
        EXPECT_TRUE(near(a.origin, b.origin)) << "glyph " << i;
        EXPECT_NEAR(a.advance, b.advance, tol);
        EXPECT_TRUE(nearBox(a.ink, b.ink)) << "glyph " << i;
    }
    for (std::size_t i = 0; i < want.lines.size(); ++i) {
        EXPECT_TRUE(near(want.lines[i].origin, got.lines[i].origin));
        EXPECT_NEAR(want.lines[i].advance, got.lines[i].advance, tol);
        EXPECT_TRUE(nearBox(want.lines[i].ink, got.lines[i].ink));
    }
    EXPECT_TRUE(nearBox(want.ink, got.ink));
    EXPECT_TRUE(nearBox(want.advance_box, got.advance_box));
    EXPECT_NEAR(want.advance, got.advance, tol);
    EXPECT_EQ(want.missing, got.missing);
}

class GlyphCopies : public ::testing::Test {
protected:
    void TearDown() override { gPlaceGlyphCopies = true; }

    // Lays out with the engine drawing every character, then (in a font
    // opened anew, so that nothing is kept from before) with copies.
    void ExpectAsDrawn(const std::function<text::Font()>& open, const std::string& utf8, const text::Style& style,
                       const text::Options& options = {}) {
        SCOPED_TRACE(utf8);
        gPlaceGlyphCopies = false;
        const text::Expected<text::Result> drawn = text::Layout(open(), utf8, style, options);
        gPlaceGlyphCopies = true;
        const text::Font font = open();
        // Twice with the same font: the second call finds every character kept.
        for (int twice = 0; twice < 2; ++twice) {
            const text::Expected<text::Result> copied = text::Layout(font, utf8, style, options);
            ASSERT_EQ(drawn.ok(), copied.ok());
            if (!drawn.ok()) {
                EXPECT_EQ(drawn.error().code, copied.error().code);
                EXPECT_EQ(drawn.error().message, copied.error().message);
                continue;
            }
            ExpectNear(*drawn, *copied);
        }
    }

    static std::vector<text::Style> Styles() {
        text::Style plain;
        text::Style turned;
        turned.height = 2.5;
        turned.rotation = 17;
        turned.width_factor = 0.8;
        turned.oblique = 12;
        turned.halign = text::HAlign::kCenter;
        turned.valign = text::VAlign::kMiddle;
        turned.position = {1e4, -3e3};
        text::Style fit;
        fit.halign = text::HAlign::kFit;
        fit.position = {-5, 2};
        fit.second = {40, 9};
        fit.backward = true;
        return {plain, turned, fit};
    }

    TempDir dir;
};

TEST_F(GlyphCopies, FixtureCharactersThatChangeTheEngineStateDrawAsTheEngineDraws) {
    const std::string path = dir.Write("state.shx", SmallShapesFont({
        {'B', "", Program().Down().Octant(2, 0x14).Octant(1, 0x00).Bulge(4, 0, 90).Up().Vec(3, 0).End()},
        // A scale left divided for the characters after it.
        {'C', "", Program().Div(2).Down().Vec(3, 2).Up().Vec(4, 0).End()},
        // A position pushed and never popped; one popped without a push.
        {'D', "", Program().Push().Down().Vec(2, 6).Up().Vec(3, 0).End()},
        {'E', "", Program().Down().Vec(1, 4).Pop().Vec(2, 0).End()},
        // A scale that does not come back bit for bit.
        {'F', "", Program().Mul(3).Down().Vec(1, 1).Div(3).Up().Vec(5, 0).End()},
        // A sub-shape, and the skip flag left set at the end.
        {'G', "", Program().Sub('A').Down().Vec(2, 3).End()},
        {'H', "", Program().Down().Vec(2, 0).VerticalOnly().End()},
        {'I', "", Program().Down().Disps({{3, 1}, {-1, 2}, {5, -4}}).Up().Disp(7, 0).End()},
    }));
    const auto open = [&] { return OpenOrFail(path); };
    for (const text::Style& style : Styles()) {
        for (const char* t : {"ABIBA", "ACABAC", "DAADA\nAEA", "AFAFA", "GAGHAIA", "A\tB%%uIA%%u A?xA", "ZZA"}) {
            ExpectAsDrawn(open, t, style);
        }
    }
    // The work a kept character costs is the engine's: limits stop the text alike.
    for (std::uint64_t limit : {1, 5, 12, 40, 90}) {
        text::Options o;
        o.work_limit = limit;
        ExpectAsDrawn(open, "AIBAIBAIB", text::Style(), o);
    }
}

TEST_F(GlyphCopies, BundledFontsAndABigFontDrawAsTheEngineDraws) {
    const std::string latin = "Sphinx of black quartz, judge my vow: 0123456789 %%d %%p %%c ()[]{}!?";
    for (const char* name : {"linea", "serifa", "scripta", "fraktura", "polyglot"}) {
        SCOPED_TRACE(name);
        for (const text::Style& style : Styles()) ExpectAsDrawn([&] { return Bundled(name); }, latin, style);
    }
    const auto pair = [] {
        text::Expected<text::Font> f = text::Font::OpenBundled("linea", "nippa1");
        EXPECT_TRUE(f.ok());
        return f.ok() ? *f : text::Font();
    };
    ExpectAsDrawn(pair, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E A \xE6\x97\xA5\xE3\x81\x82\xE3\x82\xA2", Styles()[1]);
}

// What a layout gives never depends on the characters laid out before it,
// also for characters that are never kept (they change the engine's state,
// or have more pieces than a kept character may have).
TEST_F(GlyphCopies, ALayoutIsTheSameWhateverWasLaidOutBefore) {
    Program many;
    many.Down();
    for (int k = 0; k < 4200; ++k) many.Vec(1, k % 2 == 0 ? 2 : 14);
    const std::string path = dir.Write("history.shx", SmallShapesFont({
        {'C', "", Program().Div(2).Down().Vec(3, 2).Up().Vec(4, 0).End()},
        {'M', "", many.End()},
    }));
    const struct {
        std::function<text::Font()> open;
        std::string text;
    } cases[] = {
        {[] { return Bundled("serifa"); }, "Quick brown fox, 42."},
        {[&] { return OpenOrFail(path); }, "AMA ACA\nMAAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const text::Style style = Styles()[1];
        const text::Result alone = LayoutOrFail(c.open(), c.text, style);
        const text::Font font = c.open();
        text::Style elsewhere = style;
        elsewhere.position = {-7e5, 3e5};
        LayoutOrFail(font, "fox, MC brown Quick 24. " + c.text + c.text, elsewhere);
        const text::Result after = LayoutOrFail(font, c.text, style);
        ASSERT_EQ(alone.segments.size(), after.segments.size());
        EXPECT_EQ(0, std::memcmp(alone.segments.data(), after.segments.data(),
                                 alone.segments.size() * sizeof(text::Segment)));
    }
}

}  // namespace
}  // namespace shxtest
