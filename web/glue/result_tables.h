// A layout's glyphs, lines and totals as rows of doubles, the form the
// JavaScript side reads them in and hands them back in (for the SVG writer).
//   glyph: code, line, first segment, segment count, first arc, arc count,
//          first circle, circle count, missing, origin x and y, advance, ink box
//   line:  origin x and y, advance, ink box, advance box, first glyph, glyph count
//   totals: ink box, advance box, the longest advance
// A box is min x, min y, max x, max y (NaN when empty). The segments, arcs
// and circles are read in place, as rows of 4, 9 and 7 doubles.
#ifndef SHX_WEB_RESULT_TABLES_H
#define SHX_WEB_RESULT_TABLES_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include <shx/text.h>

namespace Vorn {
namespace SHX {
namespace Web {

constexpr int kGlyphRow = 16;
constexpr int kLineRow = 13;
constexpr int kTotalsRow = 9;

static_assert(sizeof(Text::Segment) == 4 * sizeof(double), "a segment is four doubles");
static_assert(sizeof(Text::Arc) == 9 * sizeof(double), "an arc is nine doubles");
static_assert(sizeof(Text::Circle) == 7 * sizeof(double), "a circle is seven doubles");

struct ResultTables {
    std::vector<double> glyphs;
    std::vector<double> lines;
    std::vector<double> totals;
    std::vector<std::uint32_t> missing;
};

void Tabulate(const Text::Result& result, ResultTables& out);

/// The layout the tables and geometry rows describe, as the text API gave
/// it (its drawing order and missing list left empty: the writers do not
/// read them).
Text::Result Untabulate(const double* segments, std::size_t segmentCount, const double* arcs, std::size_t arcCount,
                        const double* circles, std::size_t circleCount, const double* glyphs, std::size_t glyphCount,
                        const double* lines, std::size_t lineCount, const double* totals);

}  // namespace Web
}  // namespace SHX
}  // namespace Vorn

#endif
