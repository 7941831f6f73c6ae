// What a glyph chart shows for each glyph of a font: the character that
// reaches the glyph through the library, and whether the glyph draws. The
// glyphs are drawn by the library's glyph-by-code layout.
#ifndef SHX_TOOL_CHART_GLYPHS_H
#define SHX_TOOL_CHART_GLYPHS_H

#include <string>
#include <vector>

#include <shx/text.h>

#include "inspect/font_file_info.h"
#include "output/extents.h"

namespace Vorn {
namespace SHX {
namespace Tool {

struct ChartGlyph {
    std::uint32_t code = 0;
    char32_t character = 0;  ///< the character drawn to reach the glyph (0: none does)
    std::string problem;     ///< why the glyph does not draw as stored; empty when it does
    Extents box;             ///< strokes and advance, drawn from the origin
};

/// A font as a chart draws it: the library's font, and which font of it the
/// chart's codes belong to (a big font is drawn beside the default font).
struct ChartFont {
    Text::Font font;
    Text::GlyphSource source = Text::GlyphSource::kNormal;
    FontKind kind = FontKind::kShapes;
    int encodingClass = 0;  ///< of a big font, from its file name (0: none)
};

/// Opens the font read into `info` for a chart; false and one line on failure.
bool OpenChartFont(const FontFileInfo& info, ChartFont& out, std::string& error);
/// One entry per glyph of the font (the font information left out), in
/// code order; `height` is the cap height the boxes are measured at.
std::vector<ChartGlyph> ChartGlyphs(const FontFileInfo& font, const ChartFont& chart, double height);
/// Lays out the glyph with the pen at (x, y) and the cap height given;
/// false (out empty) for a glyph no character reaches.
bool LayoutChartGlyph(const ChartFont& chart, const ChartGlyph& glyph, double x, double y, double height,
                      Text::Result& out);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
