// Classified 3x3 transforms and the library-wide text matrix.
#ifndef SHX_GEOMETRY_XFORM_H
#define SHX_GEOMETRY_XFORM_H

#include <cstdint>
#include <shx/types.h>

namespace Vorn {
namespace SHX {

/// A 3x3 matrix (rows 0 to 2 of mat) with a type word marking the entries
/// that may differ from the identity.
struct shxform {
    shmat43 mat;
    std::int16_t type;
};

enum : int {
    XF_M00 = 0x0001, XF_M01 = 0x0002, XF_M02 = 0x0004,
    XF_M10 = 0x0010, XF_M11 = 0x0020, XF_M12 = 0x0040,
    XF_M20 = 0x0100, XF_M21 = 0x0200, XF_M22 = 0x0400,
    XF_LINEAR_MASK = 0x0777,
    XF_NONRIGID = 0x2000
};

/// Identity rows, row 3 zero.
extern const shmat43 gIdentity;
/// The placement every glyph vector of both engines is mapped through; only
/// the SetFontMetrics operations change it, and they multiply onto it.
extern shxform gTextMatrix;
/// Inverse of gTextMatrix while bit 0 of gTextInverseValid is set.
extern shxform gTextInverse;
extern int gTextInverseValid;
/// Moves on at every write of gTextMatrix, so that work cached against the
/// placement (the Unicode engine's decoded glyphs) sees a change made while a
/// sink was being called.
extern std::uint32_t gPlacementEpoch;
/// Glyph-space x and y of the 16 vector directions, counter-clockwise from +x.
extern const double kDirX[16];
extern const double kDirY[16];

/// Rewrites m.type from the entries (XF_NONRIGID cleared); returns it.
int xfClassify(shxform& m);
/// out = a x b; out may be a or b.
void xfCross(shpoint3& out, const shpoint3& a, const shpoint3& b);
/// Columns x, y, n; row 3 untouched; classifies.
int xfFromAxes(shxform& out, const shpoint3& x, const shpoint3& y, const shpoint3& n);
/// Columns xaxis, yaxis and their unit normal.
int xfFromOrient(shxform& out, const shorient& axes);
/// Orientation times shear (oblique may be null) times scale (three factors, may be null).
int xfPlacement(shxform& out, const double* scale, const shorient& axes, const double* oblique);
/// out = b·a (a applied first); out may be a or b.
int xfCompose(shxform& out, const shxform& a, const shxform& b);
void xfCopy(shxform& out, const shxform& in);
/// Transpose without XF_NONRIGID, elimination with it; out must not be in.
int xfInvert(shxform& out, const shxform& in);
/// Gauss-Jordan inverse: 0, or -1 at the first column without a pivot (out partly reduced).
int xfInvertGeneral(shxform& out, const shxform& in);
/// out = gTextInverse·v, refreshing the inverse first when it is stale; out may be v.
void xfInverseTransformVector(const shpoint3& v, shpoint3& out);

/// The linear part of gTextMatrix applied to v, each component as
/// (M[i][1]*y + M[i][0]*x) + M[i][2]*z.
// Inline: every drawn vector goes through it.
inline shpoint3 TextMatrixApply(const shpoint3& v) {
    const shpoint3* m = gTextMatrix.mat.row;
    return shpoint3((m[0].y * v.y + m[0].x * v.x) + m[0].z * v.z,
                    (m[1].y * v.y + m[1].x * v.x) + m[1].z * v.z,
                    (m[2].y * v.y + m[2].x * v.x) + m[2].z * v.z);
}

}  // namespace SHX
}  // namespace Vorn

#endif
