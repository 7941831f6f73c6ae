/*
 * Flattens laid-out text and its boxes into doubles. AppendLayout follows index ranges from line
 * to glyph to segments, arcs and circles. Both functions only append, so emptying `out` is the
 * caller's job. Records carry no length: a reader steps by kind, 2 doubles for a line, 5 for a
 * segment, 9 for an arc or circle.
 */
#include "geometry_records.h"

#include <cmath>

namespace Vorn {
namespace SHX {
namespace Web {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The axes are the matrix's columns but go out row by row: ax (1, 2) and ay (3, 4) become 1 3 2 4.
void PutArc(RecordKind kind, const Text::Point& c, const Text::Point& ax, const Text::Point& ay, double t0,
            double sweep, std::vector<double>& out) {
    out.insert(out.end(), {double(kind), c.x, c.y, ax.x, ay.x, ax.y, ay.y, t0, sweep});
}

}  // namespace

void AppendLayout(const Text::Result& r, std::vector<double>& out) {
    for (std::size_t li = 0; li < r.lines.size(); ++li) {
        const Text::Line& line = r.lines[li];
        out.insert(out.end(), {double(kLineRecord), double(li)});
        for (std::uint32_t gi = line.first_glyph; gi < line.first_glyph + line.glyph_count; ++gi) {
            const Text::Glyph& g = r.glyphs[gi];
            for (std::uint32_t i = g.first_segment; i < g.first_segment + g.segment_count; ++i) {
                const Text::Segment& s = r.segments[i];
                out.insert(out.end(), {double(kSegmentRecord), s.from.x, s.from.y, s.to.x, s.to.y});
            }
            for (std::uint32_t i = g.first_arc; i < g.first_arc + g.arc_count; ++i) {
                const Text::Arc& a = r.arcs[i];
                PutArc(kArcRecord, a.centre, a.axis_x, a.axis_y, a.start, a.end - a.start, out);
            }
            for (std::uint32_t i = g.first_circle; i < g.first_circle + g.circle_count; ++i) {
                const Text::Circle& c = r.circles[i];
                PutArc(kCircleRecord, c.centre, c.axis_x, c.axis_y, 0.0, kTwoPi, out);
            }
        }
    }
}

void AppendBox(const Text::Box& b, std::vector<double>& out) {
    if (b.empty()) {
        // An empty box still takes four places, so box n starts at 4n.
        out.insert(out.end(), {NAN, NAN, NAN, NAN});
    } else {
        out.insert(out.end(), {b.min_x, b.max_x, b.min_y, b.max_y});
    }
}

}  // namespace Web
}  // namespace SHX
}  // namespace Vorn
