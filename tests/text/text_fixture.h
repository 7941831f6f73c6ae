// Common ground of the text layer's tests: bundled and fixture fonts opened
// through the text API, and small readers of its results.
#ifndef SHX_TESTS_TEXT_TEXT_FIXTURE_H
#define SHX_TESTS_TEXT_TEXT_FIXTURE_H

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <shx/shx.h>
#include <shx/text.h>

#include "support/engine_fixture.h"
#include "support/font_builder.h"

namespace shxtest {

namespace text = Vorn::SHX::Text;

inline text::Font Bundled(const std::string& name) {
    text::Expected<text::Font> f = text::Font::OpenBundled(name);
    EXPECT_TRUE(f.ok()) << f.error().message;
    return f.ok() ? *f : text::Font();
}

inline text::Font BundledPair(const std::string& name, const std::string& bigName) {
    text::Expected<text::Font> f = text::Font::OpenBundled(name, bigName);
    EXPECT_TRUE(f.ok()) << f.error().message;
    return f.ok() ? *f : text::Font();
}

inline text::Font OpenOrFail(const std::string& path, const std::string& big = std::string()) {
    text::Expected<text::Font> f = text::Font::Open(path, big);
    EXPECT_TRUE(f.ok()) << f.error().message;
    return f.ok() ? *f : text::Font();
}

inline text::Result LayoutOrFail(const text::Font& font, std::string_view utf8, const text::Style& style = {},
                                 const text::Options& options = {}) {
    text::Expected<text::Result> r = text::Layout(font, utf8, style, options);
    EXPECT_TRUE(r.ok()) << r.error().message;
    return r.ok() ? *r : text::Result();
}

/// The segments of glyph g of r.
inline std::vector<text::Segment> SegmentsOf(const text::Result& r, const text::Glyph& g) {
    return std::vector<text::Segment>(r.segments.begin() + g.first_segment,
                                      r.segments.begin() + g.first_segment + g.segment_count);
}

/// A point of the text's own frame: along the baseline from the insertion
/// point, and up from it, for text turned by `degrees`.
inline text::Point InTextFrame(const text::Point& p, const text::Point& origin, double degrees) {
    const double a = degrees * 3.141592653589793 / 180.0;
    const double dx = p.x - origin.x, dy = p.y - origin.y;
    return text::Point{dx * std::cos(a) + dy * std::sin(a), -dx * std::sin(a) + dy * std::cos(a)};
}

/// A shapes font of fixture glyphs: info (above 10, below 2), "A" a vertical
/// stroke of 10 with advance 6, "?" a stroke of 4, a space of 5, and extras.
inline Bytes SmallShapesFont(std::vector<Glyph> extra = {}) {
    std::vector<Glyph> glyphs = {
        {'A', "", Program().Down().Vec(10, 4).Up().Vec(10, 12).Vec(6, 0).End()},
        {'?', "", Program().Down().Vec(4, 4).Up().Vec(4, 12).Vec(5, 0).End()},
        {' ', "", Program().Up().Vec(5, 0).End()},
    };
    for (Glyph& g : extra) glyphs.push_back(g);
    return ShapesFontOf(glyphs);
}

}  // namespace shxtest

#endif
