// Displacements and the three arc codes of the Unicode engine.
#include "unifont/font_engine.h"

#include <cmath>
#include "geometry/xform.h"

namespace Vorn {
namespace SHX {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRadiansPerDegree = 0.017453292519943295;
// Arc offsets are stored in 45/256 of a degree.
constexpr double kDegreesPerOffset = 0.17578125;
constexpr double kBulgeDivisor = 127.0;
constexpr double kBulgeThreshold = 0.000001;

const double kOctantAngle[8] = {0.0,
                                0.7853981633974483,
                                1.5707963267948966,
                                2.356194490192345,
                                3.141592653589793,
                                3.9269908169872414,
                                4.71238898038469,
                                5.497787143782138};
// Exact octant sines, so that octant arcs close on the grid; cosine is index + 2.
const double kOctantSin[8] = {0.0, 0.70710678118655, 1.0, 0.70710678118655,
                              0.0, -0.70710678118655, -1.0, -0.70710678118655};

double OctantSin(int k) { return kOctantSin[k & 7]; }
double OctantCos(int k) { return kOctantSin[(k + 2) & 7]; }

shpoint3 Scaled(double f, const shpoint3& v) { return shpoint3(f * v.x, f * v.y, f * v.z); }

// Offsets count in whole degrees: 0, 1 and 2 all round to 0.
int WholeDegrees(int offset) { return static_cast<int>(offset * kDegreesPerOffset + 0.5); }

int Modulo8(int k) { return ((k % 8) + 8) % 8; }

struct OctantByte {
    int start;      // s, 0 to 7
    int count;      // n, 0 to 7
    int direction;  // +1 counter-clockwise, -1 clockwise
};

OctantByte DecodeOctant(int b) {
    return OctantByte{(b >> 4) & 7, b & 7, (b & 0x80) != 0 ? -1 : 1};
}

}  // namespace

double ReduceAngle(double angle) {
    if (angle - 1.0 == angle) return 0.0;
    const double q = angle / kTwoPi;
    double r = (q - std::trunc(q)) * kTwoPi;
    if (r < 0.0) r += kTwoPi;
    if (r >= kTwoPi) r -= kTwoPi;
    return r;
}

void SHFontEngine::GlyphDisplacement(SHFont& font, int dx, int dy, ASHDraw* sink) {
    const double x = dx * font.unitScale;
    const double y = dy * font.unitScale;
    shpoint3 d;
    if (dy == 0) {
        d = Scaled(x, font.dirVec[0]);
    } else if (dx == 0) {
        d = Scaled(y, font.dirVec[4]);
    } else {
        d = TextMatrixApply(shpoint3(x, y, 0.0));
    }
    font.target = font.cursor + d;
    font.DrawVector(font.penDown != 0, sink);
}

void SHFontEngine::GlyphOctantArc(SHFont& font, int r, int octant, ASHDraw* sink) {
    const OctantByte o = DecodeOctant(octant);
    const double radius = r * font.unitScale;
    const shpoint3 p = font.cursor;
    const shpoint3 centre(p.x - radius * OctantCos(o.start), p.y - radius * OctantSin(o.start), 0.0);
    if (o.count == 0) {
        font.DrawCircle(centre, radius, sink);
        return;
    }
    const int end = Modulo8(o.start + o.direction * o.count);
    const shpoint3 endPoint(centre.x + radius * OctantCos(end), centre.y + radius * OctantSin(end), p.z);
    int first = o.start;
    int last = end;
    if (o.direction < 0) {
        first = end;
        last = o.start;
    }
    const double a = kOctantAngle[first];
    double b = kOctantAngle[last];
    if (a >= b) b += kTwoPi;
    font.DrawArc(centre, radius, a, b, sink);
    font.cursor = endPoint;
}

void SHFontEngine::GlyphFractionalArc(SHFont& font, const int operands[5], ASHDraw* sink) {
    const int startDegrees = WholeDegrees(operands[0]);
    const int endDegrees = WholeDegrees(operands[1]);
    const double radius = (operands[2] * 256 + operands[3]) * font.unitScale;
    const OctantByte o = DecodeOctant(operands[4]);
    const int count = o.count == 0 ? 8 : o.count;
    const int end = Modulo8(o.start + o.direction * (endDegrees != 0 ? count - 1 : count));
    double a = kOctantAngle[o.start] + o.direction * (startDegrees * kRadiansPerDegree);
    double b = kOctantAngle[end] + o.direction * (endDegrees * kRadiansPerDegree);
    const shpoint3 p = font.cursor;
    const shpoint3 centre(p.x - radius * std::cos(a), p.y - radius * std::sin(a), p.z);
    const shpoint3 endPoint(centre.x + radius * std::cos(b), centre.y + radius * std::sin(b), p.z);
    if (o.direction < 0) {
        const double t = a;
        a = b;
        b = t;
    }
    if (a >= b) b += kTwoPi;
    font.DrawArc(centre, radius, a, b, sink);
    font.cursor = endPoint;
}

void SHFontEngine::GlyphBulgeArc(SHFont& font, int dx, int dy, int b, ASHDraw* sink) {
    const double h = b / kBulgeDivisor;
    if (h > -kBulgeThreshold && h < kBulgeThreshold) {
        GlyphDisplacement(font, dx, dy, sink);
        return;
    }
    const shpoint3 p = font.cursor;
    // Bulge end points go along the plain axes, not through the text matrix.
    const shpoint3 e(p.x + dx * font.unitScale, p.y + dy * font.unitScale, p.z);
    const double k = (1.0 / h - h) / 2.0;
    const shpoint3 centre(((e.x + p.x) - (e.y - p.y) * k) / 2.0, ((e.x - p.x) * k + (e.y + p.y)) / 2.0, 0.0);
    const double radius = std::sqrt((centre.x - p.x) * (centre.x - p.x) + (centre.y - p.y) * (centre.y - p.y));
    double start = ReduceAngle(std::atan2(p.y - centre.y, p.x - centre.x));
    double end = ReduceAngle(std::atan2(e.y - centre.y, e.x - centre.x));
    if (h < 0.0) {
        const double t = start;
        start = end;
        end = t;
    }
    font.DrawArc(centre, radius, start, end, sink);
    font.cursor = e;
}

}  // namespace SHX
}  // namespace Vorn
