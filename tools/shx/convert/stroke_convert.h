// Stroke data to SHX fonts: each stroke's centre line becomes one pen-down
// run on an integer grid, in the source's writing order, within a set
// tolerance of the centre line, in a Unicode font or in a big font for one
// code page. Characters the first source lacks come from the next sources.
#ifndef SHX_TOOL_STROKE_CONVERT_H
#define SHX_TOOL_STROKE_CONVERT_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <shx/font_model.h>

namespace Vorn {
namespace SHX {
namespace Tool {

struct StrokeSettings {
    /// Where glyphs come from, first wins: folders of stroke data, SHX fonts
    /// or font source files (see OpenStrokeSource).
    std::vector<std::string> sources;
    /// 0: a Unicode font; 932, 936, 949 or 950: a big font for that code page.
    int codePage = 0;
    /// Font units of the em in the result (30: the bundled fonts' capitals,
    /// 21 units, are seven tenths of it).
    int emUnits = 30;
    /// The largest distance allowed between a centre line and its flattened,
    /// grid-snapped form, as a fraction of the em.
    double tolerance = 0.004;
    /// Unicode fonts: the characters to write (first, last); empty: every
    /// character of the first source. The space is always written.
    std::vector<std::pair<char32_t, char32_t>> ranges;
    /// The name stored in the font information.
    std::string name;
};

/// Where one character's glyph came from.
struct StrokeOrigin {
    std::uint16_t code = 0;
    char32_t character = 0;
    /// Index into StrokeSettings::sources; -1: none had it; -2: a space,
    /// written as an empty cell (U+3000 one em wide, U+0020 half an em).
    int source = -1;
    std::size_t strokes = 0;  ///< pen-down runs of the glyph
};

struct StrokeSummary {
    /// Glyphs taken from each source, by index into StrokeSettings::sources.
    std::vector<std::size_t> perSource;
    /// What each source was ("KanjiVG", "hanzi-writer-data", "font").
    std::vector<std::string> sourceKinds;
    std::size_t converted = 0;
    std::size_t missing = 0;     ///< characters of the set no source has
    std::size_t unreadable = 0;  ///< stroke files that did not read (the next source was asked)
    std::string firstUnreadable; ///< why the first of them did not
    std::size_t tooLarge = 0;    ///< glyphs whose program does not fit the format
    double deviation = 0;        ///< the largest, as a fraction of the em
    std::size_t fileSize = 0;
    std::vector<StrokeOrigin> origins;  ///< every character of the set, in code order
};

/// Called as glyphs are converted: (done, total).
using StrokeProgress = std::function<void(std::size_t, std::size_t)>;

/// Converts; false and a reason when a source cannot be opened or the result
/// does not fit the format or the library's store.
bool ConvertStrokes(const StrokeSettings& settings, const StrokeProgress& progress, FontModel::Bytes& font,
                    StrokeSummary& summary, std::string& error);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
