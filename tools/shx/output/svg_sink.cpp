#include "output/svg_sink.h"

#include <cmath>

#include "output/number_format.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Connected segments are chained into one path when their ends meet this closely.
constexpr double kJoin = 1e-7;

// The ellipse that the 2x2 matrix g makes of the unit circle: semi-axes and
// the direction of the first one, from the closed-form singular values.
void EllipseOf(double a, double b, double c, double d, double& rx, double& ry, double& angle) {
    const double e = (a + d) / 2, f = (a - d) / 2, g = (c + b) / 2, h = (c - b) / 2;
    const double q = std::hypot(e, h), r = std::hypot(f, g);
    rx = q + r;
    ry = std::fabs(q - r);
    angle = (std::atan2(g, f) + std::atan2(h, e)) / 2;
    // A circle has no axis direction of its own: the angle would only come
    // from rounding noise.
    if (rx - ry <= 1e-9 * rx) {
        rx = ry = (rx + ry) / 2;
        angle = 0;
    }
}

// Adds to box the extreme points of x(t) = c0 + p cos t + q sin t (and the
// same for y) over [t0, t1].
void AddArcBounds(Extents& box, double cx, double cy, const double m[4], double t0, double t1) {
    auto add = [&](double t) {
        box.Add(cx + m[0] * std::cos(t) + m[1] * std::sin(t), cy + m[2] * std::cos(t) + m[3] * std::sin(t));
    };
    add(t0);
    add(t1);
    const double roots[2] = {std::atan2(m[1], m[0]), std::atan2(m[3], m[2])};
    for (double root : roots) {
        for (int k = -4; k <= 4; ++k) {
            const double t = root + k * (kTwoPi / 2);
            if (t > t0 && t < t1) add(t);
        }
    }
}

}  // namespace

std::string SvgPoint(double x, double y) {
    return FormatNumber(x) + "," + FormatNumber(-y);
}

void SvgSink::Flush() {
    if (!open_) return;
    body_ += "<path d=\"" + path_ + "\"/>\n";
    path_.clear();
    open_ = false;
}

bool SvgSink::Joins(double x, double y) const {
    return open_ && std::fabs(x - lastX_) <= kJoin && std::fabs(y - lastY_) <= kJoin;
}

void SvgSink::MoveOrContinue(double x, double y) {
    if (Joins(x, y)) return;
    Flush();
    path_ = "M" + SvgPoint(x, y);
    open_ = true;
}

void SvgSink::Vector(const shpoint3& from, const shpoint3& to) {
    ++calls_;
    double x0, y0, x1, y1;
    segmentFrame_.Apply(from.x, from.y, x0, y0);
    segmentFrame_.Apply(to.x, to.y, x1, y1);
    MoveOrContinue(x0, y0);
    path_ += " L" + SvgPoint(x1, y1);
    lastX_ = x1;
    lastY_ = y1;
    ink_.Add(x0, y0);
    ink_.Add(x1, y1);
}

void SvgSink::Circle(const shpoint3& centre, double radius, const shpoint3&) {
    ++calls_;
    Flush();
    double cx, cy;
    arcFrame_.Apply(centre.x, centre.y, cx, cy);
    const Linear2& a = arcFrame_.m;
    const double m[4] = {a.m00 * radius, a.m01 * radius, a.m10 * radius, a.m11 * radius};
    double rx, ry, angle;
    // In SVG coordinates the second row is negated.
    EllipseOf(m[0], m[1], -m[2], -m[3], rx, ry, angle);
    if (std::fabs(rx - ry) <= 1e-9 * std::max(1.0, rx)) {
        body_ += "<circle cx=\"" + FormatNumber(cx) + "\" cy=\"" + FormatNumber(-cy) + "\" r=\"" + FormatNumber(rx) +
                 "\"/>\n";
    } else {
        const std::string deg = FormatNumber(angle * 180.0 / (kTwoPi / 2));
        body_ += "<ellipse cx=\"" + FormatNumber(cx) + "\" cy=\"" + FormatNumber(-cy) + "\" rx=\"" + FormatNumber(rx) +
                 "\" ry=\"" + FormatNumber(ry) + "\" transform=\"rotate(" + deg + " " + FormatNumber(cx) + " " +
                 FormatNumber(-cy) + ")\"/>\n";
    }
    ink_.Add(cx - std::hypot(m[0], m[1]), cy - std::hypot(m[2], m[3]));
    ink_.Add(cx + std::hypot(m[0], m[1]), cy + std::hypot(m[2], m[3]));
}

void SvgSink::Arc(const shpoint3& centre, const shpoint3&, const shpoint3&, double radius, double startAngle,
                  double endAngle) {
    ++calls_;
    // Every arc runs counter-clockwise from start to end; an end below the
    // start means the arc passes angle 0.
    double sweep = endAngle - startAngle;
    if (sweep <= 0) sweep += kTwoPi;
    if (sweep > kTwoPi) sweep = kTwoPi;
    if (!(sweep > 1e-12) || !(radius > 0) || !std::isfinite(radius)) return;
    double cx, cy;
    arcFrame_.Apply(centre.x, centre.y, cx, cy);
    const Linear2& a = arcFrame_.m;
    const double m[4] = {a.m00 * radius, a.m01 * radius, a.m10 * radius, a.m11 * radius};
    auto at = [&](double t, double& x, double& y) {
        x = cx + m[0] * std::cos(t) + m[1] * std::sin(t);
        y = cy + m[2] * std::cos(t) + m[3] * std::sin(t);
    };
    double rx, ry, angle;
    EllipseOf(m[0], m[1], -m[2], -m[3], rx, ry, angle);
    const std::string head =
        " A" + FormatNumber(rx) + "," + FormatNumber(ry) + " " + FormatNumber(angle * 180.0 / (kTwoPi / 2)) + " 0 ";
    // A counter-clockwise turn in drawing coordinates is a positive-angle
    // sweep in SVG's flipped coordinates exactly when the map keeps its
    // orientation through the flip, that is when det(flip * frame) > 0.
    const std::string sweepFlag = (-a.Det()) > 0 ? "1 " : "0 ";
    const std::string otherFlag = (-a.Det()) > 0 ? "0 " : "1 ";
    double x0, y0, x1, y1;
    at(startAngle, x0, y0);
    at(startAngle + sweep, x1, y1);
    // A clockwise arc of the font arrives with its ends exchanged; drawn from
    // its end it continues the stroke that led to it.
    const bool reversed = open_ && !Joins(x0, y0) && Joins(x1, y1);
    MoveOrContinue(reversed ? x1 : x0, reversed ? y1 : y0);
    // Pieces of at most 120 degrees: every piece is a small arc, and a full
    // turn (whose ends coincide) still draws.
    const int pieces = static_cast<int>(std::ceil(sweep / (kTwoPi / 3) - 1e-9));
    for (int i = 1; i <= pieces; ++i) {
        double x, y;
        at(startAngle + sweep * (reversed ? pieces - i : i) / pieces, x, y);
        path_ += head + (reversed ? otherFlag : sweepFlag) + SvgPoint(x, y);
        lastX_ = x;
        lastY_ = y;
    }
    AddArcBounds(ink_, cx, cy, m, startAngle, startAngle + sweep);
}

void SvgSink::BeginGroup(const std::string& attributes) {
    Flush();
    body_ += attributes.empty() ? "<g>\n" : "<g " + attributes + ">\n";
}

void SvgSink::EndGroup() {
    Flush();
    body_ += "</g>\n";
}

void SvgSink::Element(const std::string& element) {
    Flush();
    body_ += element;
    if (!element.empty() && element.back() != '\n') body_ += "\n";
}

const std::string& SvgSink::Body() {
    Flush();
    return body_;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
