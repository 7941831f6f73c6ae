// The map from font units to drawing coordinates, and what it does to boxes,
// arcs and circles.
#ifndef SHX_TEXT_PLACEMENT_H
#define SHX_TEXT_PLACEMENT_H

#include <algorithm>

#include <shx/text.h>

namespace Vorn {
namespace SHX {
namespace Text {

/// A 2x2 linear map followed by a translation; m01 is the x gained per y.
struct Affine {
    double m00 = 1.0, m01 = 0.0, m10 = 0.0, m11 = 1.0;
    double tx = 0.0, ty = 0.0;
    Point Apply(double x, double y) const { return Point{m00 * x + m01 * y + tx, m10 * x + m11 * y + ty}; }
    Point Linear(double x, double y) const { return Point{m00 * x + m01 * y, m10 * x + m11 * y}; }
};

/// How a line's font units become drawing coordinates: scale, slant, the
/// line's place in the block, mirroring, rotation, insertion point.
struct LineFrame {
    Affine map;
    /// Whether circles stay circles (equal scales, no slant); then arcs are
    /// given as plain angles turned by `turn`, reversed when `mirrored`.
    bool round = true;
    double scale = 1.0;
    double turn = 0.0;
    bool mirrored = false;
};

/// An arc from the engine (font units, counter-clockwise from start to end) as placed.
Arc PlaceArc(const LineFrame& f, double cx, double cy, double r, double start, double end);
Circle PlaceCircle(const LineFrame& f, double cx, double cy, double r);

/// Widens b to take in the point; inline, as it runs for every point placed.
inline void AddPoint(Box& b, double x, double y) {
    if (b.empty()) {
        b.min_x = b.max_x = x;
        b.min_y = b.max_y = y;
        return;
    }
    b.min_x = std::min(b.min_x, x);
    b.max_x = std::max(b.max_x, x);
    b.min_y = std::min(b.min_y, y);
    b.max_y = std::max(b.max_y, y);
}
inline void AddSegment(Box& b, const Segment& s) {
    AddPoint(b, s.from.x, s.from.y);
    AddPoint(b, s.to.x, s.to.y);
}
void AddBox(Box& b, const Box& other);
void AddArc(Box& b, const Arc& a);
void AddCircle(Box& b, const Circle& c);

/// Whether every number of a placed primitive is finite: a glyph that
/// divides its lengths by 0 gives infinities, and the maths on them NaNs.
bool IsFinite(const Segment& s);
bool IsFinite(const Arc& a);
bool IsFinite(const Circle& c);
bool IsFinite(const Point& p);

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
