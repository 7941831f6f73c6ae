// Composition of two classified transforms: out = B·A.
#include <cmath>
#include "geometry/xform.h"
#include "geometry/xform_internal.h"

namespace Vorn {
namespace SHX {

namespace {

constexpr int kDiagonalBits = XF_M00 | XF_M11 | XF_M22;
constexpr int kOutOfPlaneBits = XF_M02 | XF_M12 | XF_M20 | XF_M21;

// The one definition of a product entry; every shortcut must reproduce it bit for bit.
double FullEntry(const shxform& a, const shxform& b, int r, int c) {
    return (At(b, r, 0) * At(a, 0, c) + At(b, r, 1) * At(a, 1, c)) + At(b, r, 2) * At(a, 2, c);
}

bool AllFinite(const shxform& m) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(At(m, r, c))) return false;
    return true;
}

// Shortcuts drop terms whose factor a clear bit guarantees to be ±0 and factors
// it guarantees to be exactly 1. With finite operands a dropped term is an exact
// ±0, and adding ±0 to a non-zero partial sum changes nothing, so a non-zero
// shortcut value equals the full sum. Only the sign of a zero can differ; zeros
// are therefore recomputed in full afterwards.
bool Shortcut(const shxform& a, const shxform& b, double t[3][3]) {
    const int ta = EntryBits(a.type);
    const int tb = EntryBits(b.type);
    if ((ta & ~kDiagonalBits) == 0) {
        // A diagonal: column c of B scaled by A[c][c].
        for (int c = 0; c < 3; ++c) {
            const bool scaled = (ta & (1 << (5 * c))) != 0;
            const double s = At(a, c, c);
            for (int r = 0; r < 3; ++r) t[r][c] = scaled ? At(b, r, c) * s : At(b, r, c);
        }
        return true;
    }
    if ((tb & ~kDiagonalBits) == 0) {
        // B diagonal: row r of A scaled by B[r][r].
        for (int r = 0; r < 3; ++r) {
            const bool scaled = (tb & (1 << (5 * r))) != 0;
            const double s = At(b, r, r);
            for (int c = 0; c < 3; ++c) t[r][c] = scaled ? s * At(a, r, c) : At(a, r, c);
        }
        return true;
    }
    if ((ta & kOutOfPlaneBits) == 0 && (tb & kOutOfPlaneBits) == 0) {
        // Both act in the x-y plane and keep z apart: rotations, slants and
        // scales of text. The 2x2 blocks multiply; the coupling entries are zeros.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) t[r][c] = At(b, r, 0) * At(a, 0, c) + At(b, r, 1) * At(a, 1, c);
        t[0][2] = t[1][2] = t[2][0] = t[2][1] = 0.0;
        const bool bz = (tb & XF_M22) != 0, az = (ta & XF_M22) != 0;
        t[2][2] = bz ? (az ? At(b, 2, 2) * At(a, 2, 2) : At(b, 2, 2)) : At(a, 2, 2);
        return true;
    }
    return false;
}

}  // namespace

int xfCompose(shxform& out, const shxform& a, const shxform& b) {
    if (EntryBits(a.type) == 0) {
        if (&out != &b) xfCopy(out, b);
        return out.type;
    }
    if (EntryBits(b.type) == 0) {
        if (&out != &a) xfCopy(out, a);
        return out.type;
    }
    // Read before anything is stored: out may be a or b.
    const int nonRigid = (a.type | b.type) & XF_NONRIGID;
    double t[3][3];
    const bool shortcut = AllFinite(a) && AllFinite(b) && Shortcut(a, b, t);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!shortcut || t[r][c] == 0.0) t[r][c] = FullEntry(a, b, r, c);
    // Row 3 of out is left as it was: no computation reads it.
    for (int r = 0; r < 3; ++r) out.mat.row[r] = shpoint3(t[r][0], t[r][1], t[r][2]);
    xfClassify(out);
    out.type = static_cast<std::int16_t>(out.type | nonRigid);
    return out.type;
}

}  // namespace SHX
}  // namespace Vorn
