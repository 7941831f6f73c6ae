// Pen paths from laid-out text: the drawing order, ordering, flattening and travel.
#include <shx/stroke_paths.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "text/text_fixture.h"

namespace shxtest {
namespace {

using text::PathStep;

double Dist(const text::Point& a, const text::Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

text::Point StepPoint(const PathStep& s, double t) {
    return text::Point{s.centre.x + s.axis_x.x * std::cos(t) + s.axis_y.x * std::sin(t),
                       s.centre.y + s.axis_x.y * std::cos(t) + s.axis_y.y * std::sin(t)};
}

// Every path runs without a gap: each arc starts where the step before ended.
void ExpectContinuous(const text::StrokePaths& p) {
    for (const text::PathRange& r : p.paths) {
        text::Point pen = r.start;
        for (std::uint32_t k = 0; k < r.step_count; ++k) {
            const PathStep& s = p.steps[r.first_step + k];
            if (s.kind == PathStep::Kind::kArc) {
                EXPECT_LT(Dist(pen, StepPoint(s, s.from_t)), 1e-9);
                EXPECT_LT(Dist(s.to, StepPoint(s, s.to_t)), 1e-9);
            }
            pen = s.to;
        }
    }
}

// A glyph drawn in one pen-down run of a line, a semicircle and a line, then
// after a lift a second stroke; one that starts with a clockwise arc; and a
// full circle after a stroke.
Bytes PathFont() {
    return SmallShapesFont({
        {'B', "", Program().Down().Vec(4, 0).Bulge(0, 4, 127).Vec(4, 8).Up().Vec(2, 0).Down().Vec(2, 4).Up().End()},
        {'C', "", Program().Down().Bulge(0, 4, -127).Vec(3, 8).Up().End()},
        {'O', "", Program().Down().Vec(2, 0).Up().Octant(2, 0x00).Up().End()},
    });
}

TEST(StrokePaths, FollowTheDrawingOrderAndTheLifts) {
    TempDir dir;
    const text::Font font = OpenOrFail(dir.Write("paths.shx", PathFont()));
    text::Style st;
    st.height = 10;  // one drawing unit per font unit
    const text::Result r = LayoutOrFail(font, "B", st);
    ASSERT_EQ(1u, r.arcs.size());
    ASSERT_EQ(3u, r.segments.size());
    EXPECT_EQ((std::vector<std::uint8_t>{0, 1, 0, 0}), r.drawing_order);

    const text::StrokePaths p = text::PathsOf(r);
    ASSERT_EQ(2u, p.paths.size());
    EXPECT_EQ(3u, p.paths[0].step_count);
    EXPECT_EQ(1u, p.paths[1].step_count);
    EXPECT_EQ(PathStep::Kind::kLine, p.steps[0].kind);
    EXPECT_EQ(PathStep::Kind::kArc, p.steps[1].kind);
    EXPECT_NEAR(4.0, p.steps[1].to.y, 1e-12);
    EXPECT_NEAR(0.0, p.steps[2].to.x, 1e-12);
    ExpectContinuous(p);

    // Line 4, half a circle of radius 2, line 4; the lift from (0, 4) to (2, 4), a stroke of 2.
    const text::PenStats stats = text::PenStatsOf(p);
    EXPECT_NEAR(8.0 + 2.0 * M_PI + 2.0, stats.pen_down, 1e-9);
    EXPECT_NEAR(2.0, stats.pen_up, 1e-12);
    EXPECT_EQ(1u, stats.lifts);
    EXPECT_EQ(2u, stats.paths);
}

TEST(StrokePaths, AClockwiseArcAndACircleRunAsTheFontDrewThem) {
    TempDir dir;
    const text::Font font = OpenOrFail(dir.Write("paths.shx", PathFont()));
    text::Style st;
    st.height = 10;
    const text::Result c = LayoutOrFail(font, "C", st);
    text::StrokePaths p = text::PathsOf(c);
    ASSERT_EQ(1u, p.paths.size());
    ASSERT_EQ(2u, p.paths[0].step_count);
    // The arc goes clockwise from the pen at the origin to (0, 4), then the line west.
    EXPECT_NEAR(0.0, p.paths[0].start.x, 1e-12);
    EXPECT_NEAR(0.0, p.paths[0].start.y, 1e-12);
    EXPECT_GT(p.steps[0].from_t, p.steps[0].to_t);
    EXPECT_NEAR(-3.0, p.steps[1].to.x, 1e-12);
    ExpectContinuous(p);

    const text::Result o = LayoutOrFail(font, "O", st);
    p = text::PathsOf(o);
    ASSERT_EQ(2u, p.paths.size());
    EXPECT_EQ(PathStep::Kind::kArc, p.steps[1].kind);
    EXPECT_NEAR(2.0 * M_PI * 2.0, text::PenStatsOf(p).pen_down - 2.0, 1e-9);
}

// Wrapped and justified lines keep each glyph's drawing order, shifted with it.
TEST(StrokePaths, WrappedParagraphsKeepTheDrawingOrder) {
    TempDir dir;
    const text::Font font = OpenOrFail(dir.Write("paths.shx", PathFont()));
    text::Style st;
    st.height = 10;
    text::Paragraph para;
    para.width = 20;
    para.align = text::ParagraphAlign::kJustify;
    text::Expected<text::Result> r = text::Layout(font, std::string_view("%%uB B B B B"), st, para);
    ASSERT_TRUE(r.ok()) << r.error().message;
    ASSERT_GT(r->lines.size(), 1u);
    std::vector<std::uint8_t> expected;
    for (const text::Glyph& g : r->glyphs) {
        if (g.code == 'B') expected.insert(expected.end(), {0, 1, 0, 0});
        if (g.code == 0x0332) expected.insert(expected.end(), g.segment_count, 0);
    }
    EXPECT_EQ(expected, r->drawing_order);
    const text::StrokePaths p = text::PathsOf(*r);
    ExpectContinuous(p);
    EXPECT_EQ(r->segments.size() + r->arcs.size(), p.steps.size());
}

// Every piece of a real text lands in exactly one path step.
TEST(StrokePaths, ARealTextKeepsEveryPiece) {
    const text::Font font = Bundled("scripta");
    text::Style st;
    st.height = 2.5;
    st.rotation = 20;
    const text::Result r = LayoutOrFail(font, "Quick brown fox, 0123 %%c25", st);
    const text::StrokePaths p = text::PathsOf(r);
    EXPECT_EQ(r.segments.size() + r.arcs.size() + r.circles.size(), p.steps.size());
    EXPECT_LT(p.paths.size(), p.steps.size());  // strokes of several pieces run on
    ExpectContinuous(p);
    double down = 0.0;
    for (const text::Segment& s : r.segments) down += Dist(s.from, s.to);
    for (const text::Arc& a : r.arcs) down += a.radius * (a.end - a.start);
    for (const text::Circle& c : r.circles) down += 2.0 * M_PI * c.radius;
    EXPECT_NEAR(down, text::PenStatsOf(p).pen_down, 1e-9 * down);
}

// Random strokes: the order never travels further than the drawing order or
// than a plain nearest-neighbour tour, and keeps every stroke.
TEST(StrokePaths, OrderingShortensTheTravel) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(0.0, 100.0), step(-3.0, 3.0);
    text::StrokePaths p;
    for (std::uint32_t i = 0; i < 3000; ++i) {
        text::PathRange r;
        r.glyph = i;
        r.start = {at(random), at(random)};
        r.first_step = static_cast<std::uint32_t>(p.steps.size());
        r.step_count = 1;
        PathStep s;
        s.to = {r.start.x + step(random), r.start.y + step(random)};
        p.steps.push_back(s);
        p.paths.push_back(r);
    }
    // The reference: the nearest end each time, looked up among all.
    double nearest = 0.0;
    {
        std::vector<char> used(p.paths.size(), 0);
        text::Point pen;
        for (std::size_t n = 0; n < p.paths.size(); ++n) {
            double best = 1e300;
            std::size_t bi = 0;
            bool flip = false;
            for (std::size_t i = 0; i < p.paths.size(); ++i) {
                if (used[i]) continue;
                const double a = Dist(pen, p.paths[i].start), b = Dist(pen, p.steps[i].to);
                if (a < best) best = a, bi = i, flip = false;
                if (b < best) best = b, bi = i, flip = true;
            }
            used[bi] = 1;
            nearest += best;
            pen = flip ? p.paths[bi].start : p.steps[bi].to;
        }
    }
    const text::PenStats before = text::PenStatsOf(p);
    const text::StrokePaths nn = text::OrderPaths(p, text::OrderOptions{{}, true, 0});
    const text::StrokePaths ordered = text::OrderPaths(p);
    const text::PenStats plain = text::PenStatsOf(nn), after = text::PenStatsOf(ordered);
    EXPECT_NEAR(nearest, plain.pen_up, 1e-9 * nearest);
    EXPECT_LT(after.pen_up, plain.pen_up);
    EXPECT_LT(after.pen_up, before.pen_up / 10);
    EXPECT_NEAR(before.pen_down, after.pen_down, 1e-9 * before.pen_down);
    ASSERT_EQ(p.paths.size(), ordered.paths.size());
    // The same strokes, each once, either way round.
    std::vector<int> seen(p.paths.size(), 0);
    for (const text::PathRange& r : ordered.paths) {
        const text::PathRange& o = p.paths[r.glyph];
        const text::Point end = ordered.steps[r.first_step].to, oend = p.steps[o.first_step].to;
        const bool same = Dist(r.start, o.start) == 0 && Dist(end, oend) == 0;
        const bool turned = Dist(r.start, oend) == 0 && Dist(end, o.start) == 0;
        EXPECT_TRUE(same || turned);
        ++seen[r.glyph];
    }
    EXPECT_EQ(std::vector<int>(p.paths.size(), 1), seen);

    // Without reversal every stroke keeps its direction.
    text::OrderOptions keep;
    keep.reverse = false;
    for (const text::PathRange& r : text::OrderPaths(p, keep).paths) {
        EXPECT_EQ(0.0, Dist(r.start, p.paths[r.glyph].start));
    }
}

TEST(StrokePaths, ReversedArcsAndEmptyInput) {
    text::StrokePaths p;
    // Far from home: a line then a quarter circle, which ordering turns round
    // when home lies at its end.
    text::PathRange r;
    r.start = {10, 0};
    r.step_count = 2;
    PathStep line;
    line.to = {12, 0};
    PathStep arc;
    arc.kind = PathStep::Kind::kArc;
    arc.centre = {12, 2};
    arc.axis_x = {2, 0};
    arc.axis_y = {0, 2};
    arc.from_t = -M_PI / 2;
    arc.to_t = 0;
    arc.to = {14, 2};
    p.steps = {line, arc};
    p.paths = {r};
    text::OrderOptions o;
    o.home = {14, 3};
    const text::StrokePaths q = text::OrderPaths(p, o);
    ASSERT_EQ(1u, q.paths.size());
    EXPECT_NEAR(14.0, q.paths[0].start.x, 1e-12);
    EXPECT_EQ(PathStep::Kind::kArc, q.steps[0].kind);
    EXPECT_DOUBLE_EQ(0.0, q.steps[0].from_t);
    EXPECT_DOUBLE_EQ(-M_PI / 2, q.steps[0].to_t);
    EXPECT_NEAR(12.0, q.steps[0].to.x, 1e-12);
    EXPECT_NEAR(10.0, q.steps[1].to.x, 1e-12);
    ExpectContinuous(q);

    EXPECT_TRUE(text::OrderPaths(text::StrokePaths()).paths.empty());
    const text::PenStats none = text::PenStatsOf(text::StrokePaths());
    EXPECT_EQ(0u, none.lifts);
    EXPECT_EQ(0.0, none.pen_up);
    EXPECT_EQ(1u, text::FlattenPaths(text::StrokePaths(), 0.1).offsets.size());
}

double DistanceToChord(const text::Point& p, const text::Point& a, const text::Point& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return Dist(p, text::Point{a.x + t * dx, a.y + t * dy});
}

// Each chord stays within the tolerance of its piece of curve, for a round
// arc, an ellipse's arc run backwards and a slanted full circle, and no more
// chords are made than twice the fewest that would do.
TEST(StrokePaths, FlatteningStaysWithinTheTolerance) {
    struct Case {
        text::Point ax, ay;
        double from, to;
    };
    const Case cases[] = {
        {{10, 0}, {0, 10}, 0.3, 2.9},
        {{6, 0}, {0, 2}, 3.0, -1.0},
        {{5, 0}, {2, 4}, 0.0, 2 * M_PI},
    };
    for (const Case& c : cases) {
        for (double tol : {0.5, 0.01, 1e-5}) {
            text::StrokePaths p;
            PathStep s;
            s.kind = PathStep::Kind::kArc;
            s.centre = {1, 2};
            s.axis_x = c.ax;
            s.axis_y = c.ay;
            s.from_t = c.from;
            s.to_t = c.to;
            s.to = StepPoint(s, c.to);
            text::PathRange r;
            r.start = StepPoint(s, c.from);
            r.step_count = 1;
            p.steps = {s};
            p.paths = {r};
            const text::Polylines lines = text::FlattenPaths(p, tol);
            ASSERT_EQ((std::vector<std::uint32_t>{0, static_cast<std::uint32_t>(lines.points.size())}), lines.offsets);
            const std::size_t chords = lines.points.size() - 1;
            EXPECT_EQ(0.0, Dist(lines.points.front(), r.start));
            EXPECT_EQ(0.0, Dist(lines.points.back(), s.to));
            double worst = 0.0;
            for (std::size_t i = 0; i < chords; ++i) {
                for (int k = 0; k <= 20; ++k) {
                    const double t = c.from + (c.to - c.from) * (i + k / 20.0) / chords;
                    worst = std::max(worst, DistanceToChord(StepPoint(s, t), lines.points[i], lines.points[i + 1]));
                }
            }
            EXPECT_LE(worst, tol * (1 + 1e-9)) << chords << " chords";
            // Half as many chords would stray further than the tolerance (for a
            // round arc; an ellipse's flatter parts may be cut finer).
            if (c.ax.y == 0 && c.ay.x == 0 && c.ax.x == c.ay.y && chords > 1) {
                const double half = std::fabs(c.to - c.from) / (chords / 2.0);
                EXPECT_GT(c.ax.x * (1 - std::cos(half / 2)), tol);
            }
        }
    }
}

}  // namespace
}  // namespace shxtest
