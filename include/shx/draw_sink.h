/// \file
/// The drawing sink a host implements to receive the geometry of drawn text.
#ifndef SHX_DRAW_SINK_H
#define SHX_DRAW_SINK_H

#include <shx/export.h>
#include <shx/types.h>

namespace Vorn {
namespace SHX {

/// Drawing modes: geometry to the sink, or widen the measured box.
enum _SHXFontDrawingMode {
    kDraw = 0,            ///< geometry goes to the sink
    kMeasureStrokes = 1,  ///< pen-down strokes widen the measured box
    kMeasureAll = 2       ///< strokes and pen-up moves widen the measured box
};

/// Receives segments, circles and arcs while text is drawn. The library only
/// borrows the sink; points passed by reference live for the call only.
class SHX_API ASHDraw {
public:
    virtual ~ASHDraw();
    /// One straight segment in drawing coordinates.
    virtual void Vector(const shpoint3& from, const shpoint3& to) = 0;
    /// A full circle; normal is always (0, 0, 1).
    virtual void Circle(const shpoint3& centre, double radius, const shpoint3& normal) = 0;
    /// A counter-clockwise arc from startAngle to endAngle (radians) about normal
    /// (always (0, 0, 1)); refPoint is centre + (1, 0, 0) and fixes angle 0.
    virtual void Arc(const shpoint3& centre, const shpoint3& refPoint, const shpoint3& normal,
                     double radius, double startAngle, double endAngle) = 0;
};

}  // namespace SHX
}  // namespace Vorn

#endif
