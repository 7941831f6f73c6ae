// Where the Unicode engine's geometry goes: the sink in kDraw, the measured box otherwise.
#include <shx/unicode_font.h>

#include <cmath>
#include "unifont/font_engine.h"

namespace Vorn {
namespace SHX {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
const shpoint3 kNormal(0.0, 0.0, 1.0);

}  // namespace

void SHFont::TextExt(const shpoint3& a, const shpoint3& b) {
    const double loX = a.x < b.x ? a.x : b.x;
    const double hiX = a.x < b.x ? b.x : a.x;
    const double loY = a.y < b.y ? a.y : b.y;
    const double hiY = a.y < b.y ? b.y : a.y;
    if (extMinX > loX) extMinX = loX;
    if (hiX > extMaxX) extMaxX = hiX;
    if (extMinY > loY) extMinY = loY;
    if (hiY > extMaxY) extMaxY = hiY;
}

void SHFont::DoTracking() {
    if (drawMode > 1) TextExt(cursor, target);
}

void SHFont::AcVector(shpoint3 pts[2], ASHDraw* sink) {
    if (sink != nullptr) sink->Vector(pts[0], pts[1]);
}

void SHFont::AcCircle(const shpoint3& c, double r, ASHDraw* sink) {
    if (sink != nullptr) sink->Circle(c, r, kNormal);
}

void SHFont::AcArc(const shpoint3& c, double r, double a, double b, ASHDraw* sink) {
    if (sink == nullptr) return;
    const shpoint3 ref(c.x + 1.0, c.y, c.z);
    sink->Arc(c, ref, kNormal, r, a, b);
}

void SHFont::DrawVector(shpoint3 pts[2], ASHDraw* sink) {
    if (drawMode != 0) {
        TextExt(pts[0], pts[1]);
    } else {
        AcVector(pts, sink);
    }
}

void SHFont::DrawVector(ASHDraw* sink) {
    shpoint3 pts[2] = {cursor, target};
    DrawVector(pts, sink);
}

// The path of every straight move, so kept to one call: DrawVector(sink)
// written out, the sink given copies of the two points as there.
void SHFont::DrawVector(bool pen, ASHDraw* sink) { SHFontEngine::StraightMove(*this, pen, sink); }

void SHFont::DrawCircle(const shpoint3& c, double r, ASHDraw* sink) {
    if (drawMode == 0) {
        AcCircle(c, r, sink);
        return;
    }
    TextExt(shpoint3(c.x - r, c.y - r, c.z), shpoint3(c.x + r, c.y + r, c.z));
}

void SHFont::DrawArc(const shpoint3& c, double r, double a, double b, ASHDraw* sink) {
    if (drawMode == 0) {
        AcArc(c, r, a, b, sink);
        return;
    }
    shpoint3 out[4];
    CaExt(out, false, c, r, 0.0, a, b);
    TextExt(out[0], out[1]);
    TextExt(out[2], out[3]);
}

// Up to a half circle, the rectangle between the chord and the tangent at the
// arc's middle holds the arc; anything larger is measured by the circle's square.
void SHFont::CaExt(shpoint3 out[4], bool full, shpoint3 c, double r, double z, double a, double b) {
    const double end = b >= a ? b : b + kTwoPi;
    double ux[4];
    double uy[4];
    if (full || end - a > kPi) {
        const double sx[4] = {-1.0, 1.0, 1.0, -1.0};
        const double sy[4] = {-1.0, -1.0, 1.0, 1.0};
        for (int i = 0; i < 4; ++i) {
            ux[i] = sx[i];
            uy[i] = sy[i];
        }
    } else {
        const double p0x = std::cos(a), p0y = std::sin(a);
        const double p1x = std::cos(end), p1y = std::sin(end);
        const double m = (a + end) / 2.0;
        const double hx = std::cos(m) - (p0x + p1x) / 2.0;
        const double hy = std::sin(m) - (p0y + p1y) / 2.0;
        const double px[4] = {p0x, p1x, p0x + hx, p1x + hx};
        const double py[4] = {p0y, p1y, p0y + hy, p1y + hy};
        for (int i = 0; i < 4; ++i) {
            ux[i] = px[i];
            uy[i] = py[i];
        }
    }
    for (int i = 0; i < 4; ++i) out[i] = shpoint3(c.x + r * ux[i], c.y + r * uy[i], z);
}

}  // namespace SHX
}  // namespace Vorn
