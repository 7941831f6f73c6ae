// What a glyph chart shows for each glyph of a font: the character that
// reaches the glyph through the library, and whether the glyph draws.
#ifndef SHX_TOOL_CHART_GLYPHS_H
#define SHX_TOOL_CHART_GLYPHS_H

#include <string>
#include <vector>

#include "output/extents.h"
#include "inspect/font_file_info.h"
#include "layout/text_layout.h"

namespace Vorn {
namespace SHX {
namespace Tool {

struct ChartGlyph {
    std::uint32_t code = 0;
    char32_t character = 0;  ///< the character drawn to reach the glyph (0: none does)
    std::string problem;     ///< why the glyph does not draw as stored; empty when it does
    Extents box;             ///< strokes and advance, drawn from the origin
};

/// One entry per glyph of the font (the font information left out), in code order.
std::vector<ChartGlyph> ChartGlyphs(const FontFileInfo& font, TextLayout& layout);
/// Draws the glyph with the pen at (x, y); nothing for an unreachable glyph.
void DrawChartGlyph(TextLayout& layout, const ChartGlyph& glyph, double x, double y, ASHDraw* sink);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
