#include "text/path_geometry.h"

#include <algorithm>
#include <cmath>

namespace Vorn {
namespace SHX {
namespace Text {

double Distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

double LargerSemiAxis(const Point& ax, const Point& ay) {
    // Singular values of [ax ay]: sqrt((s +- sqrt(s^2 - 4 det^2)) / 2), s the sum of squares.
    const double s = ax.x * ax.x + ax.y * ax.y + ay.x * ay.x + ay.y * ay.y;
    const double det = ax.x * ay.y - ay.x * ax.y;
    const double d = std::sqrt(std::max(s * s - 4.0 * det * det, 0.0));
    return std::sqrt((s + d) / 2.0);
}

double ArcLength(const PathStep& arc) {
    const double sweep = arc.to_t - arc.from_t;
    const double rx = std::hypot(arc.axis_x.x, arc.axis_x.y), ry = std::hypot(arc.axis_y.x, arc.axis_y.y);
    const double dot = arc.axis_x.x * arc.axis_y.x + arc.axis_x.y * arc.axis_y.y;
    if (std::fabs(rx - ry) <= 1e-12 * std::max(rx, ry) && std::fabs(dot) <= 1e-12 * rx * ry) {
        return rx * std::fabs(sweep);
    }
    // An ellipse's arc: Simpson's rule over the speed |-ax sin t + ay cos t|.
    const int n = 256;
    const double h = sweep / n;
    double sum = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double t = arc.from_t + h * i;
        const double c = std::cos(t), s = std::sin(t);
        const double speed = std::hypot(-arc.axis_x.x * s + arc.axis_y.x * c, -arc.axis_x.y * s + arc.axis_y.y * c);
        sum += speed * (i == 0 || i == n ? 1.0 : (i % 2 ? 4.0 : 2.0));
    }
    return std::fabs(sum * h / 3.0);
}

Point PathEnd(const StrokePaths& paths, const PathRange& p) {
    return p.step_count == 0 ? p.start : paths.steps[p.first_step + p.step_count - 1].to;
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
