#include "output/canvas_sink.h"

#include <cmath>

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Connected segments continue one piece of a path when their ends meet this closely.
constexpr double kJoin = 1e-7;

}  // namespace

void EllipseShape::At(double t, double& x, double& y) const {
    x = cx + ax * std::cos(t) + bx * std::sin(t);
    y = cy + ay * std::cos(t) + by * std::sin(t);
}

void AddEllipseBounds(Extents& box, const EllipseShape& e, double t0, double t1) {
    auto add = [&](double t) {
        double x, y;
        e.At(t, x, y);
        box.Add(x, y);
    };
    add(t0);
    add(t1);
    // x(t) and y(t) are extreme where their derivatives vanish.
    const double roots[2] = {std::atan2(e.bx, e.ax), std::atan2(e.by, e.ay)};
    for (double root : roots) {
        for (int k = -4; k <= 4; ++k) {
            const double t = root + k * (kTwoPi / 2);
            if (t > t0 && t < t1) add(t);
        }
    }
}

bool CanvasSink::Joins(double x, double y) const {
    return open_ && std::fabs(x - lastX_) <= kJoin && std::fabs(y - lastY_) <= kJoin;
}

void CanvasSink::MoveOrContinue(double x, double y) {
    if (Joins(x, y)) return;
    if (canvas_ != nullptr) canvas_->MoveTo(x, y);
    open_ = true;
}

void CanvasSink::EndPath() {
    if (open_ && canvas_ != nullptr) canvas_->EndPath();
    open_ = false;
}

void CanvasSink::BeginGroup(const std::string& attributes) {
    EndPath();
    if (canvas_ != nullptr) canvas_->BeginGroup(attributes);
}

void CanvasSink::EndGroup() {
    EndPath();
    if (canvas_ != nullptr) canvas_->EndGroup();
}

EllipseShape CanvasSink::Placed(const shpoint3& centre, double radius) const {
    EllipseShape e;
    arcFrame_.Apply(centre.x, centre.y, e.cx, e.cy);
    const Linear2& a = arcFrame_.m;
    e.ax = a.m00 * radius;
    e.ay = a.m10 * radius;
    e.bx = a.m01 * radius;
    e.by = a.m11 * radius;
    return e;
}

void CanvasSink::Vector(const shpoint3& from, const shpoint3& to) {
    if (++calls_ > maxCalls_) return;
    double x0, y0, x1, y1;
    segmentFrame_.Apply(from.x, from.y, x0, y0);
    segmentFrame_.Apply(to.x, to.y, x1, y1);
    MoveOrContinue(x0, y0);
    if (canvas_ != nullptr) canvas_->LineTo(x1, y1);
    lastX_ = x1;
    lastY_ = y1;
    ink_.Add(x0, y0);
    ink_.Add(x1, y1);
}

void CanvasSink::Circle(const shpoint3& centre, double radius, const shpoint3&) {
    if (++calls_ > maxCalls_) return;
    EndPath();
    const EllipseShape e = Placed(centre, radius);
    if (canvas_ != nullptr) canvas_->Ellipse(e);
    const double hx = std::hypot(e.ax, e.bx), hy = std::hypot(e.ay, e.by);
    ink_.Add(e.cx - hx, e.cy - hy);
    ink_.Add(e.cx + hx, e.cy + hy);
}

void CanvasSink::Arc(const shpoint3& centre, const shpoint3&, const shpoint3&, double radius, double startAngle,
                     double endAngle) {
    if (++calls_ > maxCalls_) return;
    // Every arc runs counter-clockwise from start to end; an end below the
    // start means the arc passes angle 0.
    double sweep = endAngle - startAngle;
    if (sweep <= 0) sweep += kTwoPi;
    if (sweep > kTwoPi) sweep = kTwoPi;
    if (!(sweep > 1e-12) || !(radius > 0) || !std::isfinite(radius)) return;
    const EllipseShape e = Placed(centre, radius);
    const double t0 = startAngle, t1 = startAngle + sweep;
    double x0, y0, x1, y1;
    e.At(t0, x0, y0);
    e.At(t1, x1, y1);
    // A clockwise arc of the font arrives with its ends exchanged; drawn from
    // its end it continues the stroke that led to it.
    const bool reversed = open_ && !Joins(x0, y0) && Joins(x1, y1);
    MoveOrContinue(reversed ? x1 : x0, reversed ? y1 : y0);
    if (canvas_ != nullptr) canvas_->ArcTo(e, reversed ? t1 : t0, reversed ? t0 : t1);
    lastX_ = reversed ? x0 : x1;
    lastY_ = reversed ? y0 : y1;
    AddEllipseBounds(ink_, e, t0, t1);
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
