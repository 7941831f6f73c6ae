// Filling lines: where a paragraph's glyphs, with their break
// opportunities, end each line of a given width.
#ifndef SHX_TEXT_LINE_FILL_H
#define SHX_TEXT_LINE_FILL_H

#include <cstdint>
#include <vector>

namespace Vorn {
namespace SHX {
namespace Text {

/// A glyph as line filling sees it: its pen span along the baseline and
/// what may happen around it.
struct FillGlyph {
    double start = 0.0;
    double end = 0.0;
    bool space = false;        ///< hangs at the end of a line, stretches in justified lines
    bool joins = false;        ///< a mark: never separated from the glyph before it
    bool breakBefore = false;  ///< a line may end before it
};

/// A line of glyphs [first, end); those from visibleEnd on are the spaces it ends with.
struct FilledLine {
    std::uint32_t first = 0;
    std::uint32_t visibleEnd = 0;
    std::uint32_t end = 0;
    bool forced = false;  ///< it ends inside a word that did not fit
};

/// The first-fit lines of glyphs[0, n), indices from 0: each line takes as many glyphs as fit
/// in its width (the first line `firstWidth`, the others `width`), ending at
/// the last break opportunity that fits; trailing spaces do not count. A word
/// wider than its line is broken between characters (at least one glyph a
/// line). No width (infinite) gives one line. `out` is emptied first.
void FillLines(const FillGlyph* glyphs, std::uint32_t n, double firstWidth, double width, std::vector<FilledLine>& out);

/// Width of glyphs [first, visibleEnd), start of the first to end of the last.
inline double VisibleWidth(const FillGlyph* g, const FilledLine& l) {
    return l.visibleEnd > l.first ? g[l.visibleEnd - 1].end - g[l.first].start : 0.0;
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
