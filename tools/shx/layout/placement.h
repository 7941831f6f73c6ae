// The placement the tool asks of the library, and the same placement as a
// matrix of the tool's own, which it needs to put arcs where the strokes are.
#ifndef SHX_TOOL_PLACEMENT_H
#define SHX_TOOL_PLACEMENT_H

#include <cstddef>

namespace Vorn {
namespace SHX {
namespace Tool {

/// Where and how text sits, as the user states it.
struct Placement {
    double height = 10.0;   ///< drawing units of the font's ascent (its capitals)
    double rotation = 0.0;  ///< radians, counter-clockwise
    double widthFactor = 1.0;
    double oblique = 0.0;      ///< radians; positive leans the tops towards +x
    bool backward = false;     ///< each glyph mirrored in x
    bool upsideDown = false;   ///< each glyph mirrored in y
    double x = 0.0, y = 0.0;   ///< insertion point of the first line
    double lineSpacing = 1.6;  ///< baseline to baseline, in multiples of height

    /// The library's mirroring flags for SetFontMetrics.
    int GenFlags() const;
    /// Pen position at the start of line `index` (0 for the first): lines
    /// follow each other downwards, perpendicular to the rotated baseline.
    void LineStart(std::size_t index, double& px, double& py) const;
};

/// A 2x2 linear map; column 0 is the image of the x unit vector.
struct Linear2 {
    double m00 = 1.0, m01 = 0.0, m10 = 0.0, m11 = 1.0;
    void Apply(double x, double y, double& ox, double& oy) const {
        ox = m00 * x + m01 * y;
        oy = m10 * x + m11 * y;
    }
    double Det() const { return m00 * m11 - m01 * m10; }
};

/// A 2x2 linear map followed by a translation.
struct Affine2 {
    Linear2 m;
    double tx = 0.0, ty = 0.0;
    void Apply(double x, double y, double& ox, double& oy) const {
        m.Apply(x, y, ox, oy);
        ox += tx;
        oy += ty;
    }
    /// The inverse map; the identity when this one is singular.
    Affine2 Inverse() const;
};

/// The matrix SetFontMetrics multiplies onto the library's text matrix for
/// these arguments (scale first, then slant, then rotation). tinyForZero
/// follows the general engine, which scales a zero factor by 1e-30 instead.
Linear2 PlacementMatrix(double rotation, double height, double widthFactor, double oblique, int genFlags,
                        bool tinyForZero);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
