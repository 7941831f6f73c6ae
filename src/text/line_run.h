// One line of text drawn by the engine in font units, before it is placed.
#ifndef SHX_TEXT_LINE_RUN_H
#define SHX_TEXT_LINE_RUN_H

#include <cstdint>
#include <vector>

#include <shx/text.h>

#include "text/engine_runner.h"
#include "text/escapes.h"
#include "text/font_data.h"

namespace Vorn {
namespace SHX {
namespace Text {

/// A character as the engine drew it: its geometry is the given ranges of
/// the run's recorder, its pen positions are in font units.
struct RawGlyph {
    char32_t code = 0;
    bool missing = false;
    double startX = 0.0, startY = 0.0;
    double endX = 0.0, endY = 0.0;
    std::uint32_t firstSegment = 0, segmentCount = 0;
    std::uint32_t firstArc = 0, arcCount = 0;
    std::uint32_t firstCircle = 0, circleCount = 0;
};

struct RawLine {
    std::vector<RawGlyph> glyphs;
    double advance = 0.0;  ///< the pen's travel along the baseline, font units
};

/// Where the lines over and under the text go, in font units from the baseline.
struct ScoreLevels {
    double over = 0.0;
    double under = 0.0;
};
ScoreLevels ScoreLevelsOf(const FontData& font);

/// What drawing the lines of one call costs and allows.
struct RunBudget {
    std::uint64_t limit = 0;  ///< 0: none
    std::uint64_t spent = 0;
    double tabStop = 0.0;     ///< font units between tab stops (0: tabs are ordinary characters)
    bool Exceeded() const { return limit != 0 && spent > limit; }
};

/// Draws one line's units into `sink` (appending) and `out`. False when the
/// budget ran out (the line is then incomplete) or the engine could not start.
bool DrawLine(FontData& font, const std::vector<TextUnit>& units, Recorder& sink, RunBudget& budget,
              RawLine& out, bool& engineFailed);

/// What DrawCopiedLine did.
enum class CopiedLine { kDrawn, kWorkLimit, kNeedsEngine };
/// DrawLine for a line whose every character the font's cache keeps, placed
/// from the cache alone (the engine untouched, so it may run beside other
/// threads doing the same, with the cache only read). kNeedsEngine, nothing
/// drawn, when a character is not kept; kWorkLimit when the budget ran out.
CopiedLine DrawCopiedLine(const FontData& font, const std::vector<TextUnit>& units, Recorder& sink,
                          RunBudget& budget, RawLine& out);

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
