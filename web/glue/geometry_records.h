// Geometry handed to the page as one array of doubles, read out of the
// module's memory in one go. Records, in drawing coordinates:
//   1 x0 y0 x1 y1                     a segment
//   2 cx cy m00 m01 m10 m11 t0 sweep  an arc: c + M (cos t, sin t), t from t0 to t0 + sweep
//   3 cx cy m00 m01 m10 m11 0 2pi     a full circle, the same form
//   4 line                            what follows belongs to line `line`
// so the columns of M are the images of the x and y unit vectors.
#ifndef SHX_WEB_GEOMETRY_RECORDS_H
#define SHX_WEB_GEOMETRY_RECORDS_H

#include <vector>

#include <shx/text.h>

namespace Vorn {
namespace SHX {
namespace Web {

enum RecordKind { kSegmentRecord = 1, kArcRecord = 2, kCircleRecord = 3, kLineRecord = 4 };

/// The records of a laid-out text, line by line, each character's segments,
/// arcs and circles in turn.
void AppendLayout(const Text::Result& result, std::vector<double>& out);

/// Four numbers per box: min x, max x, min y, max y; NaN for an empty box.
void AppendBox(const Text::Box& box, std::vector<double>& out);

}  // namespace Web
}  // namespace SHX
}  // namespace Vorn

#endif
