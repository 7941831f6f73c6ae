/*
 * Places arcs and circles in drawing coordinates and widens boxes by the results. Both shapes come
 * out as a centre and two axis vectors, the point at parameter t being centre + axis_x * cos(t) +
 * axis_y * sin(t), so one form covers circles and slanted ellipses alike. The box functions work
 * from that form and not from the radius.
 */
#include "text/placement.h"

#include <algorithm>
#include <cmath>

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Whether parameter t lies on the arc from start to end.
bool OnArc(double t, double start, double end) {
    // fmod keeps the sign of its first operand, so a negative remainder gets a turn added: with
    // start 3pi/2 and t = 0, -3pi/2 becomes pi/2.
    double d = std::fmod(t - start, kTwoPi);
    if (d < 0) d += kTwoPi;
    return d <= end - start;
}

void AddEllipsePoint(Box& b, const Point& c, const Point& ax, const Point& ay, double t) {
    AddPoint(b, c.x + ax.x * std::cos(t) + ay.x * std::sin(t), c.y + ax.y * std::cos(t) + ay.y * std::sin(t));
}

}  // namespace

Arc PlaceArc(const LineFrame& f, double cx, double cy, double r, double start, double end) {
    Arc a;
    a.centre = f.map.Apply(cx, cy);
    if (f.round) {
        const double rr = r * f.scale;
        a.radius = rr;
        a.axis_x = Point{rr, 0.0};
        a.axis_y = Point{0.0, rr};
        // Mirroring negates the angles, so the ends swap too and start stays below end: 0 to 1
        // with no turn becomes -1 to 0.
        if (f.mirrored) {
            a.start = f.turn - end;
            a.end = f.turn - start;
        } else {
            a.start = start + f.turn;
            a.end = end + f.turn;
        }
        return a;
    }
    a.axis_x = f.map.Linear(r, 0.0);
    a.axis_y = f.map.Linear(0.0, r);
    // Unchanged, since t now runs along the mapped axes and is no longer a direction in the
    // drawing.
    a.start = start;
    a.end = end;
    return a;
}

Circle PlaceCircle(const LineFrame& f, double cx, double cy, double r) {
    Circle c;
    c.centre = f.map.Apply(cx, cy);
    if (f.round) {
        c.radius = r * f.scale;
        c.axis_x = Point{c.radius, 0.0};
        c.axis_y = Point{0.0, c.radius};
    } else {
        c.axis_x = f.map.Linear(r, 0.0);
        c.axis_y = f.map.Linear(0.0, r);
    }
    return c;
}

bool IsFinite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool IsFinite(const Segment& s) { return IsFinite(s.from) && IsFinite(s.to); }

bool IsFinite(const Arc& a) {
    return IsFinite(a.centre) && IsFinite(a.axis_x) && IsFinite(a.axis_y) && std::isfinite(a.radius) &&
           std::isfinite(a.start) && std::isfinite(a.end);
}

bool IsFinite(const Circle& c) {
    return IsFinite(c.centre) && IsFinite(c.axis_x) && IsFinite(c.axis_y) && std::isfinite(c.radius);
}

void AddBox(Box& b, const Box& other) {
    if (other.empty()) return;
    AddPoint(b, other.min_x, other.min_y);
    AddPoint(b, other.max_x, other.max_y);
}

void AddArc(Box& b, const Arc& a) {
    AddEllipsePoint(b, a.centre, a.axis_x, a.axis_y, a.start);
    AddEllipsePoint(b, a.centre, a.axis_x, a.axis_y, a.end);
    // Where x and y are extreme: the derivatives of both coordinates vanish.
    const double tx = std::atan2(a.axis_y.x, a.axis_x.x);
    const double ty = std::atan2(a.axis_y.y, a.axis_x.y);
    // atan2 yields one of two opposite extremes and half a turn further is the other; those off
    // the arc must not widen the box.
    for (double t : {tx, tx + kTwoPi / 2, ty, ty + kTwoPi / 2}) {
        if (OnArc(t, a.start, a.end)) AddEllipsePoint(b, a.centre, a.axis_x, a.axis_y, t);
    }
}

void AddCircle(Box& b, const Circle& c) {
    // The largest value of p * cos(t) + q * sin(t) is hypot(p, q): x parts 3 and 4 reach 5 either
    // side of the centre.
    const double rx = std::hypot(c.axis_x.x, c.axis_y.x);
    const double ry = std::hypot(c.axis_x.y, c.axis_y.y);
    AddPoint(b, c.centre.x - rx, c.centre.y - ry);
    AddPoint(b, c.centre.x + rx, c.centre.y + ry);
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
