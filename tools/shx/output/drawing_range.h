// The bound on every coordinate the tool writes: a drawing that reaches past
// it (a huge height times many lines, say) is refused, so that no output ever
// holds a number that is not finite or that a reader cannot take.
#ifndef SHX_TOOL_DRAWING_RANGE_H
#define SHX_TOOL_DRAWING_RANGE_H

#include <cmath>

#include "output/extents.h"

namespace Vorn {
namespace SHX {
namespace Tool {

constexpr double kMaxDrawingCoordinate = 1e12;
constexpr const char* kOutOfRangeMessage = "the drawing reaches past 1e12 units; use a smaller height or fewer lines";

inline bool CoordinateInRange(double v) {
    return std::fabs(v) <= kMaxDrawingCoordinate;  // false for NaN
}

/// Whether every corner of box, and the box in pixels at pxPerUnit, is in range.
inline bool DrawingInRange(const Extents& box, double pxPerUnit) {
    if (box.empty) return true;
    return CoordinateInRange(box.minX) && CoordinateInRange(box.maxX) && CoordinateInRange(box.minY) &&
           CoordinateInRange(box.maxY) && CoordinateInRange((box.maxX - box.minX) * pxPerUnit) &&
           CoordinateInRange((box.maxY - box.minY) * pxPerUnit);
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
