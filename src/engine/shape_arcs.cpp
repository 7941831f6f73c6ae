// Arc codes of the general engine: octant (10), fractional (11) and bulge
// (12, 13) arcs, built in text-plane coordinates and handed to the sink there.
#include <cmath>
#include <cstdint>
#include <utility>
#include "engine/engine.h"
#include "engine/shape_ops.h"
#include "geometry/arc_math.h"
#include "geometry/xform.h"

namespace Vorn {
namespace SHX {

namespace {

// Turns arc operands into a centre, a radius and two angles for the sink, then moves the cursor to
// the arc's end. The pen is first taken back into the text plane, where it is the arc's start and
// fixes the centre; the end point goes through the text matrix again to become the cursor. The
// cursor moves even when nothing is sent, because the next command starts from it.
const shpoint3 kNormal(0.0, 0.0, 1.0);

// 255 gives 127 - 128 = -1 and 128 gives -128; the -1 that marks the end of the data stays -1.
int SignedByte(int v) { return (v & 0x80) != 0 ? (v & 127) - 128 : v; }

shpoint3 TextPlanePen(const SHDrawState* state) {
    shpoint3 p;
    xfInverseTransformVector(state->cursor, p);
    return p;
}

void SendArc(SHDrawState* state, const shpoint3& c, double r, double a, double b) {
    if (state->drawMode > 0 || state->sink == nullptr) return;
    const shpoint3 ref(c.x + 1.0, c.y, c.z);
    state->sink->Arc(c, ref, kNormal, r, a, b);
}

}  // namespace

void OctantArc(SHDrawState* state, int radiusByte, int octantByte) {
    const OctantByte o = DecodeOctant(octantByte);
    const double r = radiusByte * state->unitScale;  // never the extended units
    const shpoint3 p = TextPlanePen(state);
    const shpoint3 c(p.x - r * OctantCos(o.start), p.y - r * OctantSin(o.start), 0.0);
    // A count of 0 is a full circle, which ends where it began, so the cursor stays put.
    if (o.count == 0) {
        if (state->drawMode == 0 && state->sink != nullptr) state->sink->Circle(c, r, kNormal);
        state->pendingOp = 0;
        return;
    }
    const int e = Modulo8(o.start + o.direction * o.count);
    const shpoint3 end(c.x + r * OctantCos(e), c.y + r * OctantSin(e), p.z);
    double a = kOctantAngle[o.start];
    double b = kOctantAngle[e];
    // Start 1, direction -1 and count 2 end on octant 7. The swap makes the arc run from 7 up to
    // 1, so b then gains a full turn to stay above a.
    if (o.direction < 0) std::swap(a, b);
    if (a >= b) b += kTwoPi;
    SendArc(state, c, r, a, b);
    state->cursor = TextMatrixApply(end);
    state->pendingOp = 0;
}

void FractionalArc(SHDrawState* state, int startOffset, SHPageStore* store) {
    // Each read advances the stream, and C++ leaves the evaluation order of call arguments open,
    // so the operands are read in separate statements.
    const int endOffset = TakeByte(state, store);
    const int radiusHi = TakeByte(state, store);
    const int radiusLo = TakeByte(state, store);
    const int octant = TakeByte(state, store);
    FractionalArcOf(state, startOffset, endOffset, radiusHi, radiusLo, octant);
}

void FractionalArcOf(SHDrawState* state, int startOffset, int endOffset, int radiusHi, int radiusLo, int octant) {
    const OctantByte o = DecodeOctant(octant);

    const int endDeg = WholeDegrees(endOffset);
    double so = WholeDegrees(startOffset) * kRadiansPerDegree;
    double eo = endDeg * kRadiansPerDegree;
    const double r = (radiusHi * 256 + radiusLo) * state->unitScale;
    // A count of 0 stands for all eight octants. The end offset is measured from where the last
    // octant begins, hence n - 1 below: start 0, direction 1 and count 2 give e = 1, or 2 when
    // endDeg is 0.
    const int n = o.count == 0 ? 8 : o.count;
    // An end offset of zero whole degrees ends on the octant boundary itself.
    const int e = Modulo8(o.start + o.direction * (n - 1 + (endDeg == 0 ? 1 : 0)));
    if (o.direction < 0) {
        so = -so;
        eo = -eo;
    }
    double alpha = kOctantAngle[o.start] + so;
    double beta = kOctantAngle[e] + eo;

    const shpoint3 p = TextPlanePen(state);
    const shpoint3 c(p.x - r * std::cos(alpha), p.y - r * std::sin(alpha), p.z);
    const shpoint3 end(c.x + r * std::cos(beta), c.y + r * std::sin(beta), p.z);
    if (o.direction < 0) std::swap(alpha, beta);
    // Equal angles, as from a count of 0 with both offsets zero, become a full turn instead of an
    // empty arc.
    if (alpha >= beta) beta += kTwoPi;
    SendArc(state, c, r, alpha, beta);
    state->cursor = TextMatrixApply(end);
    state->pendingOp = 0;
}

void BulgeArc(SHDrawState* state, int dx, int dy, SHPageStore* store) {
    if (dx == 0 && dy == 0) {
        state->pendingOp = 0;  // ends the list of code 13; no bulge byte follows
        return;
    }
    BulgeArcTo(state, dx, dy, TakeByte(state, store));
}

void BulgeArcTo(SHDrawState* state, int dx, int dy, int bulgeByte) {
    const double h = SignedByte(bulgeByte) / kBulgeDivisor;
    // A bulge near zero is drawn as a straight move, which also keeps 1.0 / h finite below.
    if (h > -kBulgeThreshold && h < kBulgeThreshold) {
        ShapeDisplacement(state, dx, dy);
        return;
    }
    const bool ext = state->extScaled == 1;
    const double ux = ext ? state->extScaleX : state->unitScale;
    const double uy = ext ? state->extScaleY : state->unitScale;
    const int sdx = SignedByte(dx);
    const int sdy = SignedByte(dy);

    const shpoint3 p = TextPlanePen(state);
    const shpoint3 end(p.x + sdx * ux, p.y + sdy * uy, p.z);
    // h is the tangent of a quarter of the arc's angle, so k is the cotangent of half of it: the
    // centre lies k half-chords to the left of the chord's midpoint. For h = 1, k is 0 and the arc
    // is a half circle.
    const double k = (1.0 / h - h) * 0.5;
    const shpoint3 c((end.x + p.x - (end.y - p.y) * k) * 0.5, ((end.x - p.x) * k + (end.y + p.y)) * 0.5, 0.0);
    const double ddx = c.x - p.x;
    const double ddy = c.y - p.y;
    const double r = std::sqrt(ddx * ddx + ddy * ddy);
    const double a1 = NormaliseAngle(std::atan2(p.y - c.y, p.x - c.x));
    const double a2 = NormaliseAngle(std::atan2(end.y - c.y, end.x - c.x));
    // Both ends stay reduced: an end below the start means the arc passes angle 0.
    if (h < 0) SendArc(state, c, r, a2, a1);
    else SendArc(state, c, r, a1, a2);
    state->cursor = TextMatrixApply(end);
}

}  // namespace SHX
}  // namespace Vorn
