// Outline fonts to SHX fonts: each glyph's contours become pen-up moves and
// displacement lists on an integer grid, within a set tolerance of the
// outline, in a Unicode font or in a big font for one encoding class.
#ifndef SHX_TOOL_OUTLINE_CONVERT_H
#define SHX_TOOL_OUTLINE_CONVERT_H

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <shx/font_model.h>

namespace Vorn {
namespace SHX {
namespace Tool {

struct OutlineSettings {
    std::string path;
    int faceIndex = 0;
    /// 0: a Unicode font; 932, 936, 949 or 950: a big font for that code page.
    int codePage = 0;
    /// Font units of the em in the result: the units the normal font of a
    /// pair measures its text height in (the bundled fonts' capitals are 21
    /// units, seven tenths of an em of 30).
    int emUnits = 30;
    /// The largest distance allowed between the outline and its flattened,
    /// grid-snapped form, as a fraction of the em.
    double tolerance = 0.004;
    /// Unicode fonts: the characters to convert (first, last); empty: every
    /// character of the font from U+0021 to U+FFFF.
    std::vector<std::pair<char32_t, char32_t>> ranges;
    /// The name stored in the font information.
    std::string name;
};

struct OutlineSummary {
    std::size_t converted = 0;
    std::size_t missing = 0;   ///< characters of the set the outline font lacks
    std::size_t tooLarge = 0;  ///< glyphs whose program does not fit the format
    double deviation = 0;      ///< the largest, as a fraction of the em
    std::size_t fileSize = 0;
};

/// Called as glyphs are converted: (done, total).
using OutlineProgress = std::function<void(std::size_t, std::size_t)>;

/// Converts; false and a reason when the outline font cannot be read or the
/// result does not fit the format or the library's store.
bool ConvertOutline(const OutlineSettings& settings, const OutlineProgress& progress, FontModel::Bytes& font,
                    OutlineSummary& summary, std::string& error);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
