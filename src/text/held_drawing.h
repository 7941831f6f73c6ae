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
/// `error` tells why it failed (no memory, or the work limit).
bool DrawUnitsHeld(FontData& f, const std::vector<TextUnit>& units, Recorder& sink, RunBudget& budget, RawLine& out,
                   Error& error);

Error WorkLimitReached(std::uint64_t limit);

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
