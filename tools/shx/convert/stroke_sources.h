// Where convert-strokes takes its glyphs from: a folder of stroke data
// (KanjiVG's SVG files or hanzi-writer-data's JSON files), or a font whose
// glyphs fill what the stroke data lacks (an SHX font or a font source file,
// such as a font converted from the Hershey data).
#ifndef SHX_TOOL_STROKE_SOURCES_H
#define SHX_TOOL_STROKE_SOURCES_H

#include <memory>
#include <string>
#include <vector>

#include "convert/stroke_data.h"

namespace Vorn {
namespace SHX {
namespace Tool {

class StrokeSource {
public:
    virtual ~StrokeSource() = default;
    /// What the source is, for the summary: "KanjiVG", "hanzi-writer-data" or "font".
    virtual const char* Kind() const = 0;
    /// Whether the source has a glyph for the character.
    virtual bool Has(char32_t c) const = 0;
    /// The characters the source has, in order.
    virtual std::vector<char32_t> Characters() const = 0;
    /// The character's strokes placed in the em (stroke data in the
    /// ideographic box, a font's glyph with its capitals 0.7 em tall), curves
    /// flattened to within tolerance ems; false and a reason when its data
    /// does not read.
    virtual bool Glyph(char32_t c, double tolerance, StrokeGlyph& out, std::string& error) const = 0;
    /// Whether its glyphs are drawn on an advance of their own (a font's)
    /// rather than on the ideographic cell of one em.
    virtual bool Proportional() const = 0;
};

/// The prefix of a source of Hangul syllables composed from a font of jamo
/// ("jamo:fonts/hangul/jamo.src", see OpenHangulSource).
constexpr const char* kJamoPrefix = "jamo:";

/// The source at path: "jamo:" and a font (Hangul composed from its jamo), a folder holding KanjiVG files (NNNNN.svg, directly
/// or in its "kanji" folder, as the installed package has them) or
/// hanzi-writer-data files (one <character>.json each), an SHX font file
/// (.shx) or a font source file (any other file). Null and a reason when it
/// is none of them.
std::unique_ptr<StrokeSource> OpenStrokeSource(const std::string& path, std::string& error);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
