// The displacement of a vector byte and of a displacement in shape units:
// functions of the unit scale, the drawing state's direction table and the
// text matrix only, so that a decoded program can keep them between draws.
#ifndef SHX_ENGINE_SHAPE_STEPS_H
#define SHX_ENGINE_SHAPE_STEPS_H

#include <cstdlib>
#include <shx/types.h>
#include "geometry/xform.h"

namespace Vorn {
namespace SHX {

/// Vector byte b (length and direction) in plain units.
inline shpoint3 VectorStep(const shpoint3 dirVec[16], double unitScale, int b) {
    const int length = b >> 4;
    const double len = length * unitScale;
    const shpoint3& v = dirVec[b & 15];
    return shpoint3(len * v.x, len * v.y, len * v.z);
}

inline shpoint3 ScaledStep(const shpoint3& v, double s) { return shpoint3(s * v.x, s * v.y, s * v.z); }

/// A displacement in the shape's own units (dx, dy signed), diagonals through
/// the direction table so they match vector bytes exactly.
inline shpoint3 UnitsStep(const shpoint3 dirVec[16], double u, int dx, int dy) {
    // Diagonal direction indices for equal magnitudes, by the signs of dx and dy.
    constexpr int kDirNE = 2, kDirNW = 6, kDirSW = 10, kDirSE = 14;
    if (dy == 0) return ScaledStep(dirVec[0], dx * u);
    if (dx == 0) return ScaledStep(dirVec[4], dy * u);
    if (dx == dy || dx == -dy) {
        const int dir = dx > 0 ? (dy > 0 ? kDirNE : kDirSE) : (dy > 0 ? kDirNW : kDirSW);
        return ScaledStep(dirVec[dir], std::abs(dx) * u);
    }
    return TextMatrixApply(shpoint3(dx * u, dy * u, 0.0));
}

/// An operand byte as a signed value.
inline int SignedOperand(int v) { return (v & 0x80) != 0 ? (v & 127) - 128 : v; }

}  // namespace SHX
}  // namespace Vorn

#endif
