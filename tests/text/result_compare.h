// Comparing two results field by field, exactly: a failure names the field.
#ifndef SHX_TESTS_TEXT_RESULT_COMPARE_H
#define SHX_TESTS_TEXT_RESULT_COMPARE_H

#include <gtest/gtest.h>

#include <shx/text.h>

namespace shxtest {

namespace text = Vorn::SHX::Text;

// Exact comparison is the basis of all these helpers: EXPECT_EQ on doubles allows no tolerance, so
// a last-bit difference fails and a NaN fails even against another NaN. The box and point helpers
// carry a label into the failure message. The measures check builds on them, and the full result
// check builds on that and adds the geometry.
inline void ExpectSameBox(const text::Box& a, const text::Box& b, const char* what) {
    EXPECT_EQ(a.min_x, b.min_x) << what;
    EXPECT_EQ(a.min_y, b.min_y) << what;
    EXPECT_EQ(a.max_x, b.max_x) << what;
    EXPECT_EQ(a.max_y, b.max_y) << what;
}

inline void ExpectSamePoint(const text::Point& a, const text::Point& b, const char* what) {
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
}

// Everything but the geometry, which a measured result leaves out.
inline void ExpectSameMeasures(const text::Result& want, const text::Result& got, bool measured) {
    ExpectSameBox(want.ink, got.ink, "ink");
    ExpectSameBox(want.advance_box, got.advance_box, "advance box");
    EXPECT_EQ(want.advance, got.advance);
    EXPECT_EQ(want.missing, got.missing);
    // A failed ASSERT_EQ returns from this helper only, not from the test that called it. It must
    // stay ahead of the loop, which indexes both vectors by the size of want.
    ASSERT_EQ(want.lines.size(), got.lines.size());
    for (std::size_t i = 0; i < want.lines.size(); ++i) {
        const text::Line &w = want.lines[i], &g = got.lines[i];
        ExpectSamePoint(w.origin, g.origin, "line origin");
        EXPECT_EQ(w.advance, g.advance);
        ExpectSameBox(w.ink, g.ink, "line ink");
        ExpectSameBox(w.advance_box, g.advance_box, "line advance box");
        // Glyph ranges are compared for measured results too, since those still hold their glyphs.
        EXPECT_EQ(w.first_glyph, g.first_glyph);
        EXPECT_EQ(w.glyph_count, g.glyph_count);
    }
    ASSERT_EQ(want.glyphs.size(), got.glyphs.size());
    for (std::size_t i = 0; i < want.glyphs.size(); ++i) {
        const text::Glyph &w = want.glyphs[i], &g = got.glyphs[i];
        EXPECT_EQ(w.code, g.code);
        EXPECT_EQ(w.line, g.line);
        EXPECT_EQ(w.missing, g.missing);
        ExpectSamePoint(w.origin, g.origin, "glyph origin");
        EXPECT_EQ(w.advance, g.advance);
        ExpectSameBox(w.ink, g.ink, "glyph ink");
        // The piece counts must match even when the pieces themselves are left out.
        EXPECT_EQ(w.segment_count, g.segment_count);
        EXPECT_EQ(w.arc_count, g.arc_count);
        EXPECT_EQ(w.circle_count, g.circle_count);
        // With no geometry to index, a measured glyph must have 0 here: a laid out glyph with
        // first_segment 7 and segment_count 2 is matched by 0 and 2.
        EXPECT_EQ(measured ? 0u : w.first_segment, g.first_segment);
        EXPECT_EQ(measured ? 0u : w.first_arc, g.first_arc);
        EXPECT_EQ(measured ? 0u : w.first_circle, g.first_circle);
    }
}

inline void ExpectSameResult(const text::Result& want, const text::Result& got) {
    // Passing false makes the start indices count as well. If this call stops early, the geometry
    // checks below still run, each behind its own size check.
    ExpectSameMeasures(want, got, false);
    ASSERT_EQ(want.segments.size(), got.segments.size());
    for (std::size_t i = 0; i < want.segments.size(); ++i) {
        ExpectSamePoint(want.segments[i].from, got.segments[i].from, "segment start");
        ExpectSamePoint(want.segments[i].to, got.segments[i].to, "segment end");
    }
    ASSERT_EQ(want.arcs.size(), got.arcs.size());
    for (std::size_t i = 0; i < want.arcs.size(); ++i) {
        const text::Arc &w = want.arcs[i], &g = got.arcs[i];
        ExpectSamePoint(w.centre, g.centre, "arc centre");
        EXPECT_EQ(w.radius, g.radius);
        // Angles are compared as stored, so equal directions a full turn apart do not match.
        EXPECT_EQ(w.start, g.start);
        EXPECT_EQ(w.end, g.end);
        ExpectSamePoint(w.axis_x, g.axis_x, "arc axis");
        ExpectSamePoint(w.axis_y, g.axis_y, "arc axis");
    }
    ASSERT_EQ(want.circles.size(), got.circles.size());
    for (std::size_t i = 0; i < want.circles.size(); ++i) {
        ExpectSamePoint(want.circles[i].centre, got.circles[i].centre, "circle centre");
        EXPECT_EQ(want.circles[i].radius, got.circles[i].radius);
        ExpectSamePoint(want.circles[i].axis_x, got.circles[i].axis_x, "circle axis");
    }
}

}  // namespace shxtest

#endif
