// Drawing units with the font and the core's process-wide state held for
// the call only.
#ifndef SHX_TEXT_HELD_DRAWING_H
#define SHX_TEXT_HELD_DRAWING_H

#include <cstdint>
#include <vector>

#include <shx/text.h>

#include "text/engine_runner.h"
#include "text/escapes.h"
#include "text/font_data.h"
#include "text/line_run.h"

namespace Vorn {
namespace SHX {
namespace Text {

/// DrawLine with the font's lock and a draw section of its class held;
/// `error` tells why it failed (no memory, the work limit, the geometry
/// limit `geometryLimit` when `bounded`, a glyph beyond finite numbers).
bool DrawUnitsHeld(FontData& f, const std::vector<TextUnit>& units, Recorder& sink, RunBudget& budget, bool bounded,
                   std::uint64_t geometryLimit, RawLine& out, Error& error);

Error WorkLimitReached(std::uint64_t limit);
Error GeometryLimitReached(std::uint64_t limit);
/// A glyph whose pen, advance or geometry is not finite, by its character.
Error NotFinite(char32_t code);

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
