// A glyph's segments and arcs joined back into strokes.
#include <cmath>

#include <shx/output.h>

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

// Where the end of one stroke meets the start of the next, the path goes on.
constexpr double kJoin = 1e-7;

bool Near(const Point& a, const Point& b) { return std::fabs(a.x - b.x) <= kJoin && std::fabs(a.y - b.y) <= kJoin; }

}  // namespace

PathSink::~PathSink() = default;

Point ArcPoint(const Point& c, const Point& ax, const Point& ay, double t) {
    const double ct = std::cos(t), st = std::sin(t);
    return Point{c.x + ax.x * ct + ay.x * st, c.y + ax.y * ct + ay.y * st};
}

void DrawGlyphPaths(const Result& r, std::size_t index, PathSink& sink) {
    if (index >= r.glyphs.size()) return;
    const Glyph& g = r.glyphs[index];
    // A measured layout counts geometry it does not hold.
    if (std::size_t{g.first_segment} + g.segment_count > r.segments.size() ||
        std::size_t{g.first_arc} + g.arc_count > r.arcs.size() ||
        std::size_t{g.first_circle} + g.circle_count > r.circles.size()) {
        return;
    }
    // The layout keeps a glyph's segments and arcs apart, each in the order
    // drawn: they are merged back into strokes by taking next whichever of
    // the two continues at the pen.
    bool open = false;
    Point pen;
    std::uint32_t si = 0, ai = 0;
    while (si < g.segment_count || ai < g.arc_count) {
        const Segment* s = si < g.segment_count ? &r.segments[g.first_segment + si] : nullptr;
        const Arc* a = ai < g.arc_count ? &r.arcs[g.first_arc + ai] : nullptr;
        Point a0, a1;
        if (a != nullptr) {
            a0 = ArcPoint(a->centre, a->axis_x, a->axis_y, a->start);
            a1 = ArcPoint(a->centre, a->axis_x, a->axis_y, a->end);
        }
        const bool segmentJoins = s != nullptr && open && Near(s->from, pen);
        const bool arcJoins = a != nullptr && open && (Near(a0, pen) || Near(a1, pen));
        if (s != nullptr && (segmentJoins || !arcJoins)) {
            if (!segmentJoins) sink.MoveTo(s->from);
            sink.LineTo(s->to);
            pen = s->to;
            open = true;
            ++si;
            continue;
        }
        // An arc is drawn from whichever end continues the stroke.
        const bool reversed = open && !Near(a0, pen) && Near(a1, pen);
        if (!arcJoins) sink.MoveTo(a0);
        sink.ArcTo(*a, reversed ? a->end : a->start, reversed ? a->start : a->end);
        pen = reversed ? a0 : a1;
        open = true;
        ++ai;
    }
    if (open) sink.EndPath();
    for (std::uint32_t k = 0; k < g.circle_count; ++k) sink.FullCircle(r.circles[g.first_circle + k]);
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
