// HPGL for pen plotters.
#include <shx/plot_output.h>

#include <algorithm>
#include <cmath>

#include "text/plot_steps.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

std::string Units(double v) { return PlotNumber(std::round(v), 0); }

}  // namespace

std::string WriteHpgl(const StrokePaths& paths, const HpglOptions& options) {
    // Plotter units are whole numbers: positions are kept in millimetres and
    // rounded only when written, so the rounding does not add up.
    MachineFrame frame;
    frame.scale = options.scale * options.units_per_mm;
    frame.offset = Point{options.offset.x * options.units_per_mm, options.offset.y * options.units_per_mm};
    const double tolerance = options.tolerance * options.units_per_mm;
    // Absolute coordinates (PA), the default after IN, said outright.
    std::string out = "IN;SP" + std::to_string(options.pen) + ";PA;";
    bool down = false;
    Point pen;
    PlotVisitor visit;
    visit.begin = [&](const Point& start) {
        out += "\nPU" + Units(start.x) + "," + Units(start.y) + ";";
        pen = start;
        down = false;
    };
    visit.line = [&](const Point& to) {
        out += down ? "," : "PD";
        out += Units(to.x) + "," + Units(to.y);
        down = true;
        pen = to;
    };
    visit.arc = [&](const Point& centre, const Point& to, bool ccw, double sweep) {
        if (down) out += ";";
        const double radius = std::hypot(pen.x - centre.x, pen.y - centre.y);
        // The chord angle that keeps the plotter's own chords within the tolerance.
        double chord = radius > tolerance ? 2.0 * std::acos(1.0 - tolerance / radius) * kDegreesPerRadian : 45.0;
        chord = std::clamp(chord, 0.5, 45.0);
        out += "PD;AA" + Units(centre.x) + "," + Units(centre.y) + "," +
               PlotNumber((ccw ? sweep : -sweep) * kDegreesPerRadian, 3) + "," + PlotNumber(chord, 1) + ";";
        down = false;  // the next line starts a PD of its own
        pen = to;
    };
    visit.end = [&]() {
        if (down) out += ";";
        down = false;
    };
    WalkPlot(paths, frame, options.arcs, tolerance, visit);
    out += "\nPU;SP0;\n";
    return out;
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
