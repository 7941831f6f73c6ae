// What a call may hold: a layout stops at its geometry limit, in memory that
// follows the limit, and measuring holds no geometry at all, whatever a
// hostile font makes each character draw.
#include "support/peak_memory.h"
#include "text/text_fixture.h"

namespace shxtest {
namespace {

using text::ErrorCode;

constexpr long kMiB = 1024 * 1024;

struct Hostile {
    TempDir dir;
    text::Font font = OpenOrFail(dir.Write("bulges.shx", HostileBulgeFont()));
};

TEST(TextGeometryLimit, AHostileFontStopsAtTheLimitInMemoryThatFollowsIt) {
    Hostile h;
    // 90 characters would make some 18 million arcs, 3 GB as results.
    const std::string text(90, 'B');
    text::Expected<text::Result> r = text::Result();
    const long peak = PeakGrowthDuring([&] { r = text::Layout(h.font, text, text::Style()); });
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(ErrorCode::kGeometryLimit, r.error().code);
    EXPECT_NE(std::string::npos, r.error().message.find("2000000")) << r.error().message;
    EXPECT_NE(std::string::npos, r.error().message.find("geometry limit")) << r.error().message;
    // Two million primitives are about 250 MB as raw and placed values.
    if (peak >= 0) {
        EXPECT_LT(peak, 600 * kMiB) << "peak growth " << peak / kMiB << " MiB";
    }

    // A streamed layout holds one line at a time, and each line is bounded.
    text::Options o;
    o.geometry_limit = 100000;
    const text::Expected<text::LayoutSummary> s =
        text::LayoutLines(h.font, "B", text::Style(), o, [](const text::Result&) { return true; });
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(ErrorCode::kGeometryLimit, s.error().code);
}

TEST(TextGeometryLimit, TheLimitCountsEverythingTheCallHolds) {
    Hostile h;
    text::Options none;
    none.geometry_limit = 0;
    const text::Result one = LayoutOrFail(h.font, "B", text::Style(), none);
    const std::uint64_t perB = one.segments.size() + one.arcs.size() + one.circles.size();
    ASSERT_GT(perB, 100000u);
    struct Case {
        const char* text;
        std::uint64_t limit;
        bool ok;
    };
    const Case cases[] = {
        {"B", perB, true},          // exactly at the limit
        {"B", perB - 1, false},     // one primitive over
        {"BB", perB, false},        // the second character has no room
        {"B\nB", 2 * perB, true},   // lines add up
        {"B\nB", 2 * perB - 1, false},
        {"AAAA", 4, true},          // ordinary text: one segment each
        {"AAAA", 3, false},
        {"BB", 0, true},            // no limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " within " + std::to_string(c.limit));
        text::Options o;
        o.geometry_limit = c.limit;
        const text::Expected<text::Result> r = text::Layout(h.font, c.text, text::Style(), o);
        EXPECT_EQ(c.ok, r.ok());
        if (!c.ok) {
            EXPECT_EQ(ErrorCode::kGeometryLimit, r.error().code);
        }
    }
    // A streamed layout counts each line on its own.
    text::Options o;
    o.geometry_limit = perB;
    std::size_t lines = 0;
    EXPECT_TRUE(text::LayoutLines(h.font, "B\nB\nB", text::Style(), o, [&](const text::Result&) {
                    ++lines;
                    return true;
                }).ok());
    EXPECT_EQ(3u, lines);
}

TEST(TextGeometryLimit, MeasureFoldsTheGeometryIntoBoxesAsItIsDrawn) {
    Hostile h;
    // Some 4 million arcs, beyond the geometry limit, within the work limit.
    const std::string text(20, 'B');
    text::Layouter measurer;
    text::Result measured;
    text::Error e;
    const long peak = PeakGrowthDuring([&] { e = measurer.Measure(h.font, text, text::Style(), text::Options(), measured); });
    ASSERT_EQ(ErrorCode::kNone, e.code) << e.message;
    ASSERT_EQ(20u, measured.glyphs.size());
    EXPECT_GT(measured.glyphs[0].arc_count, 100000u);
    EXPECT_TRUE(measured.arcs.empty());
    // Kept as raw arcs alone they would take 160 MB.
    if (peak >= 0) {
        EXPECT_LT(peak, 24 * kMiB) << "peak growth " << peak / kMiB << " MiB";
    }

    // The boxes are the layout's, also where the line's place depends on its
    // length (it is then drawn a second time to be folded).
    text::Options none;
    none.geometry_limit = 0;
    for (text::HAlign align : {text::HAlign::kLeft, text::HAlign::kRight, text::HAlign::kFit}) {
        SCOPED_TRACE(static_cast<int>(align));
        text::Style style;
        style.halign = align;
        style.rotation = 30;
        style.second = {40, 7};
        const text::Result laid = LayoutOrFail(h.font, "AB\nBA", style, none);
        ASSERT_EQ(ErrorCode::kNone, measurer.Measure(h.font, "AB\nBA", style, none, measured).code);
        ASSERT_EQ(laid.glyphs.size(), measured.glyphs.size());
        for (std::size_t i = 0; i < laid.glyphs.size(); ++i) {
            EXPECT_EQ(laid.glyphs[i].arc_count, measured.glyphs[i].arc_count);
            EXPECT_EQ(laid.glyphs[i].ink.min_x, measured.glyphs[i].ink.min_x);
            EXPECT_EQ(laid.glyphs[i].ink.max_y, measured.glyphs[i].ink.max_y);
            EXPECT_EQ(laid.glyphs[i].origin.x, measured.glyphs[i].origin.x);
        }
        EXPECT_EQ(laid.ink.min_x, measured.ink.min_x);
        EXPECT_EQ(laid.ink.max_x, measured.ink.max_x);
        EXPECT_EQ(laid.ink.min_y, measured.ink.min_y);
        EXPECT_EQ(laid.ink.max_y, measured.ink.max_y);
    }
}

}  // namespace
}  // namespace shxtest
