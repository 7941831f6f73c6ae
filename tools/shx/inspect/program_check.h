// A reading of a glyph's shape program without drawing it, to tell which
// glyphs the engine will stop drawing part-way: the drawing calls report no
// failure, so the chart learns it here.
#ifndef SHX_TOOL_PROGRAM_CHECK_H
#define SHX_TOOL_PROGRAM_CHECK_H

#include <cstdint>
#include <string>

#include "inspect/font_file_info.h"

namespace Vorn {
namespace SHX {
namespace Tool {

/// Empty when the program of g runs to its end command in the engine that
/// draws fonts of this kind; otherwise why it stops.
std::string CheckGlyphProgram(const GlyphDefinition& g, FontKind kind);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
