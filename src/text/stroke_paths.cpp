// Pen-down paths from a result's pieces, their flattening and their travel.
#include <shx/stroke_paths.h>

#include <algorithm>
#include <cmath>

#include "text/path_geometry.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Chords an arc may be cut into, whatever tolerance is asked: a bound on the
// memory a tiny tolerance could otherwise claim.
constexpr double kMaxChordsPerArc = 100000.0;

// The longer side of the ink box, from which PathsOf takes its joining distance: ink 200 wide and
// 10 high at the origin gives 200, so ends within 0.0002 join. Far from the origin coordinates
// round more coarsely, hence the floor of a millionth of the farthest coordinate; 1e-300 keeps the
// result above zero for a single point at the origin.
double TextSize(const Result& r) {
    if (r.ink.empty()) return 1.0;
    const double size = std::max(r.ink.max_x - r.ink.min_x, r.ink.max_y - r.ink.min_y);
    const double reach = std::max({std::fabs(r.ink.min_x), std::fabs(r.ink.max_x), std::fabs(r.ink.min_y),
                                   std::fabs(r.ink.max_y)});
    return std::max({size, reach * 1e-6, 1e-300});
}

PathStep ArcStep(const Point& centre, const Point& ax, const Point& ay, double fromT, double toT) {
    PathStep s;
    s.kind = PathStep::Kind::kArc;
    s.centre = centre;
    s.axis_x = ax;
    s.axis_y = ay;
    s.from_t = fromT;
    s.to_t = toT;
    s.to = ArcPoint(centre, ax, ay, toT);
    return s;
}

// Builds paths piece by piece.
class PathBuilder {
public:
    PathBuilder(StrokePaths& out, double near) : out_(out), near_(near) {}

    void Line(std::uint32_t glyph, const Point& from, const Point& to) {
        if (!Continues(from)) Open(glyph, from);
        PathStep s;
        s.to = to;
        Append(s);
    }

    // The arc joins the open path by whichever end touches it, its start being tried first. Joined
    // by its end, it is stored with from_t above to_t and so runs backwards.
    void Arc(std::uint32_t glyph, const Text::Arc& a) {
        const Point p0 = ArcPoint(a.centre, a.axis_x, a.axis_y, a.start);
        const Point p1 = ArcPoint(a.centre, a.axis_x, a.axis_y, a.end);
        if (Continues(p0)) {
            Append(ArcStep(a.centre, a.axis_x, a.axis_y, a.start, a.end));
        } else if (Continues(p1)) {
            Append(ArcStep(a.centre, a.axis_x, a.axis_y, a.end, a.start));
        } else {
            // Which way the pen went is known only from what follows: counter-
            // clockwise unless the next piece starts where this one began.
            Open(glyph, p0);
            Append(ArcStep(a.centre, a.axis_x, a.axis_y, a.start, a.end));
            loneArc_ = true;
        }
    }

    // Closed before and after, so a circle is a path of its own even when a neighbouring piece
    // touches it.
    void Circle(std::uint32_t glyph, const Text::Circle& c) {
        Close();
        Open(glyph, ArcPoint(c.centre, c.axis_x, c.axis_y, 0.0));
        Append(ArcStep(c.centre, c.axis_x, c.axis_y, 0.0, kTwoPi));
        Close();
    }

    void Close() {
        open_ = false;
        loneArc_ = false;
    }

private:
    bool Near(const Point& a, const Point& b) const { return std::hypot(a.x - b.x, a.y - b.y) <= near_; }

    // Tells whether a piece starting at this point carries on the open path. A true answer may
    // turn a lone arc round and clears loneArc_, so ask only for a piece that is appended next; a
    // false one changes nothing, which lets Arc ask about both of its ends.
    bool Continues(const Point& from) {
        if (!open_) return false;
        if (Near(end_, from)) {
            loneArc_ = false;
            return true;
        }
        if (loneArc_ && Near(out_.paths.back().start, from)) {
            // The path's only step was an arc drawn clockwise: turn it round.
            PathRange& path = out_.paths.back();
            PathStep& arc = out_.steps.back();
            std::swap(arc.from_t, arc.to_t);
            // One swap mends both ends: an arc stored from (1,0) to (0,1) now starts at (0,1) and
            // ends at (1,0), where the next piece begins.
            std::swap(path.start, arc.to);
            end_ = arc.to;
            loneArc_ = false;
            return true;
        }
        return false;
    }

    // Steps are appended to the last path only, so first_step and step_count describe one unbroken
    // run in the shared steps array.
    void Open(std::uint32_t glyph, const Point& start) {
        PathRange p;
        p.glyph = glyph;
        p.start = start;
        p.first_step = static_cast<std::uint32_t>(out_.steps.size());
        out_.paths.push_back(p);
        end_ = start;
        open_ = true;
        loneArc_ = false;
    }

    void Append(const PathStep& s) {
        out_.steps.push_back(s);
        ++out_.paths.back().step_count;
        end_ = s.to;
    }

    StrokePaths& out_;
    double near_;
    Point end_;
    bool open_ = false;
    bool loneArc_ = false;
};

}  // namespace

StrokePaths PathsOf(const Result& result) {
    StrokePaths out;
    out.steps.reserve(result.segments.size() + result.arcs.size() + result.circles.size());
    PathBuilder builder(out, TextSize(result) * 1e-6);
    std::size_t order = 0;
    // The builder is not closed between glyphs: a path that runs on into the next glyph keeps the
    // index of the glyph it began in.
    for (std::size_t gi = 0; gi < result.glyphs.size(); ++gi) {
        const Glyph& g = result.glyphs[gi];
        const std::uint32_t glyph = static_cast<std::uint32_t>(gi);
        std::uint32_t s = g.first_segment, a = g.first_arc, c = g.first_circle;
        const std::uint32_t pieces = g.segment_count + g.arc_count + g.circle_count;
        for (std::uint32_t k = 0; k < pieces; ++k, ++order) {
            // Without an order (a result made by hand), segments, then arcs, then circles.
            std::uint8_t kind = order < result.drawing_order.size() ? result.drawing_order[order]
                                : (s < g.first_segment + g.segment_count ? 0 : a < g.first_arc + g.arc_count ? 1 : 2);
            // The kinds are 0 segment, 1 arc, 2 circle. A slot whose kind is used up in this
            // glyph, or whose index lies past the array, draws nothing, yet order still advances,
            // so later glyphs stay in step with drawing_order.
            if (kind == 0 && s < g.first_segment + g.segment_count && s < result.segments.size()) {
                const Segment& q = result.segments[s++];
                builder.Line(glyph, q.from, q.to);
            } else if (kind == 1 && a < g.first_arc + g.arc_count && a < result.arcs.size()) {
                builder.Arc(glyph, result.arcs[a++]);
            } else if (kind == 2 && c < g.first_circle + g.circle_count && c < result.circles.size()) {
                builder.Circle(glyph, result.circles[c++]);
            }
        }
    }
    return out;
}

Polylines FlattenPaths(const StrokePaths& paths, double tolerance) {
    Polylines out;
    out.offsets.reserve(paths.paths.size() + 1);
    out.offsets.push_back(0);
    double size = 0.0;
    for (const PathRange& p : paths.paths) size = std::max({size, std::fabs(p.start.x), std::fabs(p.start.y)});
    // A tolerance that is negative, zero or not finite falls back to a billionth of the drawing's
    // reach, which keeps tol above zero for the division into chords below.
    const double tol = std::max(std::isfinite(tolerance) ? tolerance : 0.0, std::max(size, 1.0) * 1e-9);
    for (const PathRange& p : paths.paths) {
        out.points.push_back(p.start);
        for (std::uint32_t k = 0; k < p.step_count; ++k) {
            const PathStep& s = paths.steps[p.first_step + k];
            if (s.kind == PathStep::Kind::kArc) {
                // The arc is the affine image of a unit circle's: its chords'
                // distance from it is at most (1 - cos(dt / 2)) times the
                // larger semi-axis.
                const double r = LargerSemiAxis(s.axis_x, s.axis_y);
                const double sweep = std::fabs(s.to_t - s.from_t);
                double chords = 1.0;
                // Solves that bound for dt: with r = 10 and tol = 0.1, acos(0.99) is about 0.1415,
                // so a chord spans 0.283 and a full circle takes 23. An arc no larger than the
                // tolerance stays one chord.
                if (r > tol) chords = std::ceil(sweep / (2.0 * std::acos(1.0 - tol / r)));
                chords = std::min(std::max(chords, 1.0), kMaxChordsPerArc);
                const int n = static_cast<int>(chords);
                for (int i = 1; i < n; ++i) {
                    const double t = s.from_t + (s.to_t - s.from_t) * i / n;
                    out.points.push_back(ArcPoint(s.centre, s.axis_x, s.axis_y, t));
                }
            }
            // The loop stops one short so that the stored end point is used exactly and
            // consecutive steps meet without rounding error.
            out.points.push_back(s.to);
        }
        // With the leading 0, path i owns the points from offsets[i] up to but not including
        // offsets[i + 1].
        out.offsets.push_back(static_cast<std::uint32_t>(out.points.size()));
        out.glyphs.push_back(p.glyph);
    }
    return out;
}

PenStats PenStatsOf(const StrokePaths& paths, Point home) {
    PenStats stats;
    stats.paths = paths.paths.size();
    // Lifts count the gaps between paths, while pen_up also includes the trip from home to the
    // first path: three paths give 2 lifts but 3 travels. The way back home is not counted.
    stats.lifts = stats.paths > 0 ? stats.paths - 1 : 0;
    Point pen = home;
    for (const PathRange& p : paths.paths) {
        stats.pen_up += Distance(pen, p.start);
        pen = p.start;
        for (std::uint32_t k = 0; k < p.step_count; ++k) {
            const PathStep& s = paths.steps[p.first_step + k];
            stats.pen_down += s.kind == PathStep::Kind::kArc ? ArcLength(s) : Distance(pen, s.to);
            pen = s.to;
        }
    }
    return stats;
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
