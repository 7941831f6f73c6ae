// The engine's geometry as the text layer records it, in font units.
#ifndef SHX_TEXT_RAW_GEOMETRY_H
#define SHX_TEXT_RAW_GEOMETRY_H

#include <cstdint>
#include <vector>

#include <shx/draw_sink.h>

namespace Vorn {
namespace SHX {
namespace Text {

/// The engine's geometry as it arrives, in font units.
struct RawArc {
    double cx, cy, r, start, end;
};
struct RawCircle {
    double cx, cy, r;
};
struct RawSegment {
    double x0, y0, x1, y1;
};

class Recorder : public ASHDraw {
public:
    void Vector(const shpoint3& from, const shpoint3& to) override;
    void Circle(const shpoint3& centre, double radius, const shpoint3& normal) override;
    void Arc(const shpoint3& centre, const shpoint3& refPoint, const shpoint3& normal, double radius,
             double startAngle, double endAngle) override;
    void Clear();

    std::vector<RawSegment> segments;
    std::vector<RawArc> arcs;
    std::vector<RawCircle> circles;
    /// The kind of each piece as it arrived (0 segment, 1 arc, 2 circle).
    std::vector<std::uint8_t> kinds;
};

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
