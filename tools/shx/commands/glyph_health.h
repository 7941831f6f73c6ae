// What info says of a font's glyphs as a whole: the characters that reach a
// glyph, as ranges of Unicode code points, and whether the glyphs draw as
// stored (a font whose reachable glyphs fail is damaged).
#ifndef SHX_TOOL_GLYPH_HEALTH_H
#define SHX_TOOL_GLYPH_HEALTH_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "commands/chart_glyphs.h"

namespace Vorn {
namespace SHX {
namespace Tool {

struct GlyphHealth {
    /// Inclusive ranges of the characters that reach a glyph, ascending.
    std::vector<std::pair<char32_t, char32_t>> coverage;
    std::size_t characters = 0;
    /// Reachable glyphs that do not draw as stored, and the first one's reason.
    std::size_t damaged = 0;
    std::string firstDamage;
};

GlyphHealth AssessGlyphs(const std::vector<ChartGlyph>& glyphs);
/// Each range as CoverageText writes it ("U+0020-U+007E", "U+00B0").
std::vector<std::string> CoverageRanges(const GlyphHealth& h);
/// "[[32, 126], [176, 176]]".
std::string CoverageJson(const GlyphHealth& h);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
