// Displacements and the three arc codes of the Unicode engine.
#include "unifont/font_engine.h"

#include <cmath>
#include "geometry/arc_math.h"
#include "geometry/xform.h"
#include "unifont/glyph_vectors.h"

namespace Vorn {
namespace SHX {

// StraightMove brings the cursor to target whether the pen is up or down, so the next command
// starts from the new place.
void SHFontEngine::GlyphDisplacement(SHFont& font, int dx, int dy, ASHDraw* sink) {
    font.target = font.cursor + MoveDisplacement(font.unitScale, font.dirVec, dx, dy);
    font.DrawVector(font.penDown != 0, sink);
}

// The pen lies on the circle at the start octant, so the centre is found by stepping back one
// radius. A count of 0 draws the whole circle and leaves the pen where it was.
void SHFontEngine::GlyphOctantArc(SHFont& font, int r, int octant, ASHDraw* sink) {
    const OctantByte o = DecodeOctant(octant);
    const double radius = r * font.unitScale;
    const shpoint3 p = font.cursor;
    const shpoint3 centre(p.x - radius * OctantCos(o.start), p.y - radius * OctantSin(o.start), 0.0);
    if (o.count == 0) {
        font.DrawCircle(centre, radius, sink);
        return;
    }
    // Wrapping keeps the table index within 0 to 7: start 6 with three octants forward gives 9,
    // hence 1.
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
    // DrawArc gets its angles in increasing order, so an arc passing angle zero has its end raised
    // by a full turn.
    if (a >= b) b += kTwoPi;
    font.DrawArc(centre, radius, a, b, sink);
    font.cursor = endPoint;
}

void SHFontEngine::GlyphFractionalArc(SHFont& font, const int operands[5], ASHDraw* sink) {
    const int startDegrees = WholeDegrees(operands[0]);
    const int endDegrees = WholeDegrees(operands[1]);
    const double radius = (operands[2] * 256 + operands[3]) * font.unitScale;
    const OctantByte o = DecodeOctant(operands[4]);
    // Here a count of 0 means all eight octants, still drawn as an arc.
    const int count = o.count == 0 ? 8 : o.count;
    // A nonzero end offset makes the last octant a partial one, so the end boundary is one octant
    // short and the offset is added to it. From start 0, forward, count 2 and 20 degrees, end is 1
    // and b is 45 + 20 = 65 degrees.
    const int end = Modulo8(o.start + o.direction * (endDegrees != 0 ? count - 1 : count));
    double a = kOctantAngle[o.start] + o.direction * (startDegrees * kRadiansPerDegree);
    double b = kOctantAngle[end] + o.direction * (endDegrees * kRadiansPerDegree);
    const shpoint3 p = font.cursor;
    const shpoint3 centre(p.x - radius * std::cos(a), p.y - radius * std::sin(a), p.z);
    const shpoint3 endPoint(centre.x + radius * std::cos(b), centre.y + radius * std::sin(b), p.z);
    // The end point is already computed from b, so this swap for backward arcs does not move where
    // the pen lands.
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
    // A bulge near zero would make 1 / h blow up below, so it becomes a straight move, which obeys
    // penDown.
    if (h > -kBulgeThreshold && h < kBulgeThreshold) {
        GlyphDisplacement(font, dx, dy, sink);
        return;
    }
    const shpoint3 p = font.cursor;
    // Bulge end points go along the plain axes, not through the text matrix.
    const shpoint3 e(p.x + dx * font.unitScale, p.y + dy * font.unitScale, p.z);
    // k places the centre off the chord's middle. For a chord from (0, 0) to (2, 0), h = 1 gives k
    // = 0 and centre (1, 0), a half circle; h = 0.5 gives k = 0.75, centre (1, 0.75) and radius
    // 1.25.
    const double k = (1.0 / h - h) / 2.0;
    const shpoint3 centre(((e.x + p.x) - (e.y - p.y) * k) / 2.0, ((e.x - p.x) * k + (e.y + p.y)) / 2.0, 0.0);
    const double radius = std::sqrt((centre.x - p.x) * (centre.x - p.x) + (centre.y - p.y) * (centre.y - p.y));
    double start = NormaliseAngle(std::atan2(p.y - centre.y, p.x - centre.x));
    double end = NormaliseAngle(std::atan2(e.y - centre.y, e.x - centre.x));
    // A negative bulge runs clockwise, so its ends are exchanged. The end angle may stay below the
    // start; CaExt adds the full turn when measuring.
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
