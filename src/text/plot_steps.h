// Walks stroke paths in machine units for the plot writers: straight moves,
// round arcs kept whole (up to half a turn each), everything else as chords.
#ifndef SHX_TEXT_PLOT_STEPS_H
#define SHX_TEXT_PLOT_STEPS_H

#include <functional>
#include <string>

#include <shx/stroke_paths.h>

namespace Vorn {
namespace SHX {
namespace Text {

/// A machine's frame: scale then offset.
struct MachineFrame {
    double scale = 1.0;
    Point offset;
    Point Apply(const Point& p) const { return Point{p.x * scale + offset.x, p.y * scale + offset.y}; }
};

struct PlotVisitor {
    /// A new path begins at `start` (the pen is up and travels there).
    std::function<void(const Point& start)> begin;
    std::function<void(const Point& to)> line;
    /// A round arc from the pen to `to` about `centre`, counter-clockwise or
    /// not, through `sweep` radians (at most pi).
    std::function<void(const Point& centre, const Point& to, bool ccw, double sweep)> arc;
    std::function<void()> end;
};

/// Calls the visitor for every path in machine units; arcs are kept as arcs
/// when `arcs` and they are round, otherwise cut into chords within
/// `tolerance` machine units.
void WalkPlot(const StrokePaths& paths, const MachineFrame& frame, bool arcs, double tolerance,
              const PlotVisitor& visit);

/// A number as the writers print it (shx/output.h's AppendNumber).
std::string PlotNumber(double value, int decimals);

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
