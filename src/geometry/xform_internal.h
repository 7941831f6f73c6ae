// Helpers shared by the transform sources; not part of any interface.
#ifndef SHX_GEOMETRY_XFORM_INTERNAL_H
#define SHX_GEOMETRY_XFORM_INTERNAL_H

#include <cstdint>
#include <cstring>
#include "geometry/xform.h"

namespace Vorn {
namespace SHX {

/// True for +0.0 and -0.0 only: NaN and subnormals count as non-zero, which a
/// comparison with 0.0 would get wrong for NaN.
inline bool IsZeroBits(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (bits << 1) == 0;
}

/// The entry bits of a type word, without XF_NONRIGID.
inline int EntryBits(int type) { return type & 0x0FFF; }

/// Entry (r, c) of the 3x3 part.
inline double& At(shxform& m, int r, int c) {
    shpoint3& row = m.mat.row[r];
    return c == 0 ? row.x : (c == 1 ? row.y : row.z);
}
inline double At(const shxform& m, int r, int c) {
    const shpoint3& row = m.mat.row[r];
    return c == 0 ? row.x : (c == 1 ? row.y : row.z);
}

}  // namespace SHX
}  // namespace Vorn

#endif
