/*
 * Feeds each stroke path to a visitor as begin, then its lines and arcs, then end, with points
 * scaled and shifted into machine units. A line step goes straight through; an arc step stays an
 * arc if the caller allows arcs and IsRound accepts it, otherwise FlattenPaths cuts it into
 * chords. The visitor is told where a move ends, not where it starts, so it must remember the pen
 * position itself.
 */
#include "text/plot_steps.h"

#include <algorithm>
#include <cmath>

#include <shx/output.h>

#include "text/path_geometry.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

constexpr double kPi = 3.141592653589793;

// Whether an arc is a circle's, and which way it turns as t grows.
bool IsRound(const PathStep& s, bool& ccwAsTGrows) {
    const double rx = std::hypot(s.axis_x.x, s.axis_x.y), ry = std::hypot(s.axis_y.x, s.axis_y.y);
    const double dot = s.axis_x.x * s.axis_y.x + s.axis_x.y * s.axis_y.y;
    const double det = s.axis_x.x * s.axis_y.y - s.axis_x.y * s.axis_y.x;
    // A negative determinant means the axes are mirrored, so growing t runs clockwise.
    ccwAsTGrows = det > 0;
    return rx > 0 && std::fabs(rx - ry) <= 1e-9 * rx && std::fabs(dot) <= 1e-9 * rx * ry;
}

}  // namespace

void WalkPlot(const StrokePaths& paths, const MachineFrame& frame, bool arcs, double tolerance,
              const PlotVisitor& visit) {
    // Flattening goes through the paths in drawing units.
    const double drawingTolerance = tolerance / (frame.scale > 0 ? frame.scale : 1.0);
    for (const PathRange& p : paths.paths) {
        visit.begin(frame.Apply(p.start));
        Point pen = p.start;
        for (std::uint32_t k = 0; k < p.step_count; ++k) {
            const PathStep& s = paths.steps[p.first_step + k];
            bool ccwAsTGrows = true;
            if (s.kind == PathStep::Kind::kLine) {
                visit.line(frame.Apply(s.to));
            } else if (arcs && IsRound(s, ccwAsTGrows)) {
                const bool ccw = (s.to_t > s.from_t) == ccwAsTGrows;
                const double sweep = std::fabs(s.to_t - s.from_t);
                // The 1e-12 keeps rounding from adding a part: a full circle gives 2 parts of pi,
                // a sweep of 4 gives 2 parts of 2.
                const int parts = std::max(1, static_cast<int>(std::ceil(sweep / kPi - 1e-12)));
                const Point centre = frame.Apply(s.centre);
                for (int i = 1; i <= parts; ++i) {
                    const Point to = i == parts ? s.to
                                                : ArcPoint(s.centre, s.axis_x, s.axis_y,
                                                               s.from_t + (s.to_t - s.from_t) * i / parts);
                    visit.arc(centre, frame.Apply(to), ccw, sweep / parts);
                }
            } else {
                // A path of one step that starts at the pen; its first flattened point is that
                // start, so the loop below skips it.
                StrokePaths one;
                PathRange r;
                r.start = pen;
                r.step_count = 1;
                one.paths.push_back(r);
                one.steps.push_back(s);
                const Polylines chords = FlattenPaths(one, drawingTolerance);
                for (std::size_t i = 1; i < chords.points.size(); ++i) visit.line(frame.Apply(chords.points[i]));
            }
            pen = s.to;
        }
        visit.end();
    }
}

std::string PlotNumber(double value, int decimals) {
    std::string s;
    AppendNumber(s, value, std::clamp(decimals, 0, 6));
    return s;
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
