/*
 * Computes where a line starts and builds a placement's matrix by working on its columns, so the
 * factors multiplied in last act on a point first. Inverse undoes such a matrix together with its
 * translation.
 */
#include "layout/placement.h"

#include <cmath>
#include <shx/general_font.h>

namespace Vorn {
namespace SHX {
namespace Tool {

int Placement::GenFlags() const {
    return (backward ? kGenBackward : 0) | (upsideDown ? kGenUpsideDown : 0);
}

void Placement::LineStart(std::size_t index, double& px, double& py) const {
    // With height 10, spacing 1.6 and no rotation, index 2 gives a step of 32, straight down from
    // the insertion point.
    const double step = static_cast<double>(index) * lineSpacing * height;
    px = x + step * std::sin(rotation);
    py = y - step * std::cos(rotation);
}

Affine2 Affine2::Inverse() const {
    Affine2 inv;
    const double det = m.Det();
    if (det == 0.0 || !std::isfinite(det)) return inv;
    inv.m.m00 = m.m11 / det;
    inv.m.m01 = -m.m01 / det;
    inv.m.m10 = -m.m10 / det;
    inv.m.m11 = m.m00 / det;
    inv.tx = -(inv.m.m00 * tx + inv.m.m01 * ty);
    inv.ty = -(inv.m.m10 * tx + inv.m.m11 * ty);
    return inv;
}

Linear2 PlacementMatrix(double rotation, double height, double widthFactor, double oblique, int genFlags,
                        bool tinyForZero) {
    double sx = height * widthFactor;
    double sy = height;
    double t = oblique;
    if (genFlags & kGenBackward) {
        sx = -sx;
        // Negating the slant makes the result the mirror image of the slanted glyph as a whole;
        // with both flags set the two negations cancel.
        t = -t;
    }
    if (genFlags & kGenUpsideDown) {
        sy = -sy;
        t = -t;
    }
    const double c = std::cos(rotation);
    const double s = std::sin(rotation);
    Linear2 m;
    m.m00 = c;
    m.m01 = -s;
    m.m10 = s;
    m.m11 = c;
    if (std::fabs(t) > 1e-10) {
        const double k = std::tan(t);
        m.m01 = c * k + -s;
        m.m11 = s * k + c;
    }
    // Two zero factors leave the matrix unscaled, even with tinyForZero; a single zero factor
    // without it flattens its column to zero.
    if (sx != 0.0 || sy != 0.0) {
        if (tinyForZero) {
            if (sx == 0.0) sx = 1e-30;
            if (sy == 0.0) sy = 1e-30;
        }
        if (!(-1e-10 < sx - 1.0 && sx - 1.0 < 1e-10)) {
            m.m00 *= sx;
            m.m10 *= sx;
        }
        if (!(-1e-10 < sy - 1.0 && sy - 1.0 < 1e-10)) {
            m.m01 *= sy;
            m.m11 *= sy;
        }
    }
    return m;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
