// The displacement a vector byte or a (dx, dy) move comes to: shared by the
// byte loop and the decoded glyphs' cache, so both give the same bits.
#ifndef SHX_UNIFONT_GLYPH_VECTORS_H
#define SHX_UNIFONT_GLYPH_VECTORS_H

#include <shx/types.h>
#include "geometry/xform.h"

namespace Vorn {
namespace SHX {

/// A vector byte: length in the high nibble, direction in the low one.
inline shpoint3 VectorByteDisplacement(double unit, const shpoint3 dirVec[16], int b) {
    const double f = (b >> 4) * unit;
    const shpoint3& d = dirVec[b & 15];
    return shpoint3(f * d.x, f * d.y, f * d.z);
}

/// A move of (dx, dy) units: along a mapped axis when the other is 0, else
/// through the text matrix.
inline shpoint3 MoveDisplacement(double unit, const shpoint3 dirVec[16], int dx, int dy) {
    const double x = dx * unit;
    const double y = dy * unit;
    if (dy == 0) return shpoint3(x * dirVec[0].x, x * dirVec[0].y, x * dirVec[0].z);
    if (dx == 0) return shpoint3(y * dirVec[4].x, y * dirVec[4].y, y * dirVec[4].z);
    return TextMatrixApply(shpoint3(x, y, 0.0));
}

}  // namespace SHX
}  // namespace Vorn

#endif
