// G-code for plotters, engravers and lasers.
#include <shx/plot_output.h>

#include "text/plot_steps.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

// Text the user gave, each line ended.
void AddLines(std::string& out, const std::string& text) {
    if (text.empty()) return;
    out += text;
    if (text.back() != '\n') out += '\n';
}

}  // namespace

std::string WriteGcode(const StrokePaths& paths, const GcodeOptions& o) {
    const int d = o.decimals;
    auto num = [d](double v) { return PlotNumber(v, d); };
    MachineFrame frame;
    frame.scale = o.scale;
    frame.offset = o.offset;
    const std::string feed = " F" + num(o.feed);
    std::string up, down;
    switch (o.tool) {
        case GcodeOptions::Tool::kPenZ:
            up = "G0 Z" + num(o.z_up) + "\n";
            down = "G1 Z" + num(o.z_down) + " F" + num(o.z_feed) + "\n";
            break;
        case GcodeOptions::Tool::kPenServo: {
            const std::string pause = o.servo_pause > 0 ? "G4 P" + PlotNumber(o.servo_pause, 3) + "\n" : "";
            up = o.servo_up + "\n" + pause;
            down = o.servo_down + "\n" + pause;
            break;
        }
        case GcodeOptions::Tool::kLaser:
            up = "M5\n";
            down = std::string(o.laser_dynamic ? "M4" : "M3") + " S" + PlotNumber(o.laser_power, 0) + "\n";
            break;
    }

    std::string out = "; " + std::to_string(paths.paths.size()) + " pen-down paths\n";
    out += o.inches ? "G20\n" : "G21\n";
    out += "G90\nG17\n";
    AddLines(out, o.header);
    out += up;
    Point pen;
    PlotVisitor visit;
    visit.begin = [&](const Point& start) {
        out += "G0 X" + num(start.x) + " Y" + num(start.y) + "\n" + down;
        pen = start;
    };
    visit.line = [&](const Point& to) {
        out += "G1 X" + num(to.x) + " Y" + num(to.y) + feed + "\n";
        pen = to;
    };
    visit.arc = [&](const Point& centre, const Point& to, bool ccw, double) {
        out += std::string(ccw ? "G3" : "G2") + " X" + num(to.x) + " Y" + num(to.y) + " I" + num(centre.x - pen.x) +
               " J" + num(centre.y - pen.y) + feed + "\n";
        pen = to;
    };
    visit.end = [&]() { out += up; };
    WalkPlot(paths, frame, o.arcs, o.tolerance, visit);
    AddLines(out, o.footer);
    return out;
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
