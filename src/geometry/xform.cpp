// The library-wide matrices and direction tables, classification and the
// transforms built from axes, orientations and placements.
#include "geometry/xform.h"

#include <cmath>
#include "geometry/xform_internal.h"

namespace Vorn {
namespace SHX {

namespace {

// Constant expressions only, so every record below is filled by static
// initialisation, before any constructor in any translation unit runs.
constexpr shmat43 kIdentityRows(shpoint3(1.0, 0.0, 0.0), shpoint3(0.0, 1.0, 0.0), shpoint3(0.0, 0.0, 1.0),
                                shpoint3(0.0, 0.0, 0.0));

}  // namespace

const shmat43 gIdentity = kIdentityRows;
shxform gTextMatrix = {kIdentityRows, 0};
shxform gTextInverse = {kIdentityRows, 0};
int gTextInverseValid = 1;
std::uint32_t gPlacementEpoch = 0;

const double kDirX[16] = {1.0, 1.0, 1.0, 0.5, 0.0, -0.5, -1.0, -1.0, -1.0, -1.0, -1.0, -0.5, 0.0, 0.5, 1.0, 1.0};
const double kDirY[16] = {0.0, 0.5, 1.0, 1.0, 1.0, 1.0, 1.0, 0.5, 0.0, -0.5, -1.0, -1.0, -1.0, -1.0, -1.0, -0.5};

int xfClassify(shxform& m) {
    int type = 0;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const double v = At(m, r, c);
            // A NaN diagonal entry must count as different from 1, hence the negation.
            const bool differs = (r == c) ? !(v == 1.0) : !IsZeroBits(v);
            if (differs) type |= 1 << (4 * r + c);
        }
    }
    m.type = static_cast<std::int16_t>(type);
    return m.type;
}

void xfCross(shpoint3& out, const shpoint3& a, const shpoint3& b) {
    const shpoint3 product(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    out = product;
}

int xfFromAxes(shxform& out, const shpoint3& x, const shpoint3& y, const shpoint3& n) {
    // Copied first: x, y or n may be rows of out itself.
    const shpoint3 cx = x, cy = y, cn = n;
    for (int i = 0; i < 3; ++i) {
        At(out, i, 0) = cx[i];
        At(out, i, 1) = cy[i];
        At(out, i, 2) = cn[i];
    }
    return xfClassify(out);
}

int xfFromOrient(shxform& out, const shorient& axes) {
    shpoint3 n;
    xfCross(n, axes.xaxis, axes.yaxis);
    const double lengthSquared = (n.x * n.x + n.y * n.y) + n.z * n.z;
    // A degenerate pair keeps its short or zero normal rather than failing.
    if (lengthSquared > 1e-20 || std::isnan(lengthSquared)) {
        const double f = 1.0 / std::sqrt(lengthSquared);
        n.x *= f;
        n.y *= f;
        n.z *= f;
    }
    xfFromAxes(out, axes.xaxis, axes.yaxis, n);
    // Normalisation can leave an in-plane normal a rounding step short of 1;
    // snapping it keeps such orientations free of the XF_M22 bit.
    if (IsZeroBits(n.x) && IsZeroBits(n.y) && n.z > 0.0) {
        out.mat.row[2].z = 1.0;
        out.type = static_cast<std::int16_t>(out.type & ~XF_M22);
    }
    return out.type;
}

int xfPlacement(shxform& out, const double* scale, const shorient& axes, const double* oblique) {
    xfFromOrient(out, axes);
    if (oblique != nullptr) {
        const double t = std::tan(*oblique);
        if (!IsZeroBits(t)) {
            shxform shear = {gIdentity, static_cast<std::int16_t>(XF_M01)};
            shear.mat.row[0].y = t;
            xfCompose(out, shear, out);
            xfClassify(out);
            out.type = static_cast<std::int16_t>(out.type | XF_NONRIGID);
        }
    }
    if (scale != nullptr) {
        bool scaled = false;
        for (int j = 0; j < 3; ++j) {
            const double s = scale[j];
            const double offset = s - 1.0;
            // Factors within 1e-10 of 1 are taken as 1; a NaN factor is applied.
            if (-1e-10 < offset && offset < 1e-10) continue;
            for (int i = 0; i < 3; ++i) At(out, i, j) *= s;
            scaled = true;
        }
        if (scaled) {
            xfClassify(out);
            out.type = static_cast<std::int16_t>(out.type | XF_NONRIGID);
        }
    }
    return out.type;
}

void xfCopy(shxform& out, const shxform& in) {
    out.mat = in.mat;
    out.type = in.type;
}

}  // namespace SHX
}  // namespace Vorn
