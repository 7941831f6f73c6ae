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
    Box ink;  ///< the box of its geometry as placed, when the recorder folded it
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
    /// False for a line drawn again, whose work was counted the first time.
    bool counted = true;
    bool Exceeded() const { return counted && limit != 0 && spent > limit; }
};

/// How drawing a line ended.
enum class LineEnd {
    kDone,
    kWorkLimit,      ///< the budget ran out
    kGeometryLimit,  ///< the recorder had no room for the line's geometry (when `bounded`)
    kNotFinite,      ///< the last glyph of `out` moved the pen, or drew, beyond finite numbers
    kEngineFailed,   ///< the engine could not start
};

/// Draws one line's units into `sink` (as it was set up) and `out`. Stops at
/// the first glyph that ends the line early; with `bounded`, a recorder
/// without room for the geometry ends it too.
LineEnd DrawLine(FontData& font, const std::vector<TextUnit>& units, Recorder& sink, RunBudget& budget,
                 bool bounded, RawLine& out);

/// DrawLine for a line whose every character the font's cache keeps, placed
/// from the cache alone (the engine untouched, so it may run beside other
/// threads doing the same, with the cache only read); `end` gets how it
/// ended. False, nothing drawn, when a character is not kept.
bool DrawCopiedLine(const FontData& font, const std::vector<TextUnit>& units, Recorder& sink, RunBudget& budget,
                    bool bounded, RawLine& out, LineEnd& end);

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
