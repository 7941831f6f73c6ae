// Inversion of classified transforms and the lazily refreshed inverse of the
// text matrix.
#include <cmath>
#include <utility>
#include "geometry/xform.h"
#include "geometry/xform_internal.h"

namespace Vorn {
namespace SHX {

namespace {

constexpr int kOffDiagonalBits = XF_LINEAR_MASK & ~(XF_M00 | XF_M11 | XF_M22);

// Elimination of a diagonal matrix, without the work on entries that stay
// zero: pivots are the diagonal entries themselves, no row is ever subtracted,
// and each pivot row of out is divided by its pivot exactly as elimination
// divides it (so a negative pivot leaves -0.0 beside its reciprocal).
int InvertDiagonal(shxform& out, const shxform& in) {
    out.mat = gIdentity;
    for (int c = 0; c < 3; ++c) {
        const double d = At(in, c, c);
        if (!(std::fabs(d) > 0.0)) return -1;
        if (d != 1.0)
            for (int k = 0; k < 3; ++k) At(out, c, k) /= d;
    }
    return 0;
}

}  // namespace

int xfInvertGeneral(shxform& out, const shxform& in) {
    if ((EntryBits(in.type) & kOffDiagonalBits) == 0) return InvertDiagonal(out, in);
    shxform w = in;
    out.mat = gIdentity;
    for (int c = 0; c < 3; ++c) {
        // Strictly greater: of equal magnitudes the earliest row wins, and a NaN never does.
        int pivot = -1;
        double largest = 0.0;
        for (int r = c; r < 3; ++r) {
            const double magnitude = std::fabs(At(w, r, c));
            if (magnitude > largest) {
                largest = magnitude;
                pivot = r;
            }
        }
        if (pivot < 0) return -1;
        if (pivot != c) {
            for (int k = c; k < 3; ++k) std::swap(At(w, c, k), At(w, pivot, k));
            for (int k = 0; k < 3; ++k) std::swap(At(out, c, k), At(out, pivot, k));
        }
        const double d = At(w, c, c);
        if (d != 1.0) {
            for (int k = c + 1; k < 3; ++k) At(w, c, k) /= d;
            for (int k = 0; k < 3; ++k) At(out, c, k) /= d;
        }
        for (int r = 0; r < 3; ++r) {
            if (r == c) continue;
            const double f = At(w, r, c);
            if (IsZeroBits(f)) continue;
            for (int k = c + 1; k < 3; ++k) At(w, r, k) -= f * At(w, c, k);
            for (int k = 0; k < 3; ++k) At(out, r, k) -= f * At(out, c, k);
        }
    }
    return 0;
}

int xfInvert(shxform& out, const shxform& in) {
    if ((in.type & XF_NONRIGID) == 0) {
        // Taken to be a rotation: its inverse is its transpose. Row 3 stays as it was.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) At(out, r, c) = At(in, c, r);
    } else {
        // A singular matrix leaves out partly reduced; callers get no error.
        xfInvertGeneral(out, in);
    }
    xfClassify(out);
    out.type = static_cast<std::int16_t>(out.type | (in.type & 0xE000));
    return out.type;
}

void xfInverseTransformVector(const shpoint3& v, shpoint3& out) {
    if ((gTextInverseValid & 1) == 0) {
        xfInvert(gTextInverse, gTextMatrix);
        gTextInverseValid |= 1;
    }
    const shpoint3* n = gTextInverse.mat.row;
    // All of v is read before out is written: out may be v.
    const shpoint3 result((n[0].y * v.y + n[0].x * v.x) + n[0].z * v.z,
                          (n[1].y * v.y + n[1].x * v.x) + n[1].z * v.z,
                          (n[2].y * v.y + n[2].x * v.x) + n[2].z * v.z);
    out = result;
}

}  // namespace SHX
}  // namespace Vorn
