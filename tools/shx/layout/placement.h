// The placement the tool asks of the library.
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

    /// Pen position at the start of line `index` (0 for the first): lines
    /// follow each other downwards, perpendicular to the rotated baseline.
    void LineStart(std::size_t index, double& px, double& py) const;
};

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
