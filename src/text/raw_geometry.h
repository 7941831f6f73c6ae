// The engine's geometry as the text layer keeps it, in font units.
#ifndef SHX_TEXT_RAW_GEOMETRY_H
#define SHX_TEXT_RAW_GEOMETRY_H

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

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
