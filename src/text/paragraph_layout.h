// Paragraphs: every line of the text drawn once, broken into lines that
// fill a width, and each line placed by the paragraph's alignment.
#ifndef SHX_TEXT_PARAGRAPH_LAYOUT_H
#define SHX_TEXT_PARAGRAPH_LAYOUT_H

#include <cstdint>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include <shx/text.h>

#include "text/block_placement.h"
#include "text/engine_runner.h"
#include "text/escapes.h"
#include "text/font_data.h"
#include "text/line_break.h"
#include "text/line_fill.h"
#include "text/line_run.h"

namespace Vorn {
namespace SHX {
namespace Text {

/// A line over or under the text switched on or off before character `at`.
struct ScoreToggle {
    std::uint32_t at = 0;
    TextUnit::Kind kind = TextUnit::Kind::kOverscore;
};

/// One paragraph as drawn: its characters [first, end) of the text's
/// drawn glyphs, its toggles [firstToggle, endToggle), its lines [firstLine, endLine).
struct DrawnParagraph {
    std::uint32_t first = 0, end = 0;
    std::uint32_t firstToggle = 0, endToggle = 0;
    std::uint32_t firstLine = 0, endLine = 0;
    std::uint32_t source = 0;  ///< code points of the text before the paragraph
};

/// What paragraph layout works in, kept by a Layouter between calls.
struct ParagraphScratch {
    std::vector<std::u32string_view> paragraphs;
    std::vector<TextUnit> units;       // one paragraph's units
    std::vector<TextUnit> chars;       // a run of characters to draw, toggles taken out
    std::vector<TextUnit> part;        // a stack part's characters
    std::vector<GlyphShift> places;    // each drawn glyph's place
    std::vector<std::pair<double, double>> stackSpans;  // the pen span of the stack a glyph is part of
    std::vector<std::uint32_t> sources;  // each character's code point in the text
    std::vector<ScoreToggle> toggles;
    std::u32string codes;              // one paragraph's characters, for the breaker
    std::vector<BreakKind> breaks;
    Recorder geometry;                 // every paragraph's geometry, font units
    RawLine drawn;                     // every paragraph's glyphs, each from its own pen 0
    std::vector<FillGlyph> fill;       // the text's glyphs as line filling sees them
    std::vector<DrawnParagraph> drawnParagraphs;
    std::vector<FilledLine> filled;    // one paragraph's lines
    std::vector<FilledLine> lines;     // the text's lines
    std::vector<GlyphShift> shifts;    // how each glyph of a line maps, font units
    std::vector<double> starts;        // where each glyph of a line starts, moved
    RawLine line;                      // one line's glyphs, moved (their geometry stays in `geometry`)
};

/// Whether the paragraph asks for nothing beyond the plain layout.
bool IsPlain(const Paragraph& p);
/// The paragraph that places lines as the plain layout does: each line
/// aligned by the style's justification in a frame as wide as the widest.
Paragraph PlainAsParagraph(const Style& s);
/// Checks the paragraph's values against the style; false with the error.
bool CheckParagraph(const Paragraph& p, const Style& s, Error& error);
/// Checks the stacks' kinds and parts; false with the error.
bool CheckStacks(const std::vector<Stack>& stacks, Error& error);

/// Lays out the text's paragraphs into `out` (emptied by the caller), and
/// with `measured` the lines' breaks. False with the error when the work
/// limit ran out or memory did.
bool DriveParagraphs(FontData& f, std::u32string_view text, const Style& s, const Paragraph& p,
                     const std::vector<Stack>& stacks, const Options& o, std::uint64_t workLimit,
                     ParagraphScratch& w, bool keepGeometry, Result& out, std::vector<MeasuredLine>* measured,
                     Error& error);

/// The largest height at which the text takes at most maxLines lines of
/// the paragraph's width without a word broken inside.
bool FitParagraphHeight(FontData& f, std::u32string_view text, const Style& s, const Paragraph& p, const Options& o,
                        std::uint64_t workLimit, std::uint32_t maxLines, ParagraphScratch& w, double& height,
                        Error& error);

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
