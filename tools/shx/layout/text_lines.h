// The tool's lines of text laid out by the library's text API: the font
// opened for the fonts given, each line placed where the placement puts it,
// escapes, tabs and the work limit as the options say, and the glyphs'
// geometry put onto a canvas a glyph at a time. Lines are laid out one at a
// time, so memory holds one line whatever the length of the text.
#ifndef SHX_TOOL_TEXT_LINES_H
#define SHX_TOOL_TEXT_LINES_H

#include <cstdint>
#include <string>
#include <vector>

#include <shx/text.h>

#include "layout/placement.h"
#include "layout/font_selection.h"
#include "output/canvas.h"
#include "output/extents.h"

namespace Vorn {
namespace SHX {
namespace Tool {

/// Distance between tab stops, as a multiple of the height.
constexpr double kTabWidth = 4.0;

/// Characters the font has no glyph for, over all lines laid out.
struct MissingGlyphs {
    std::uint64_t count = 0;           ///< every occurrence
    std::vector<char32_t> first;       ///< the first few distinct ones, in order
    void Add(const Text::Result& r);
    /// The same for `n` occurrences of the characters `which` (each once, in
    /// order of appearance), as a result's glyphs and missing list give them.
    void Add(std::uint64_t n, const std::vector<char32_t>& which);
    /// "3 characters have no glyph in the font and are drawn as its fallback
    /// (U+4E2D, U+6587, U+0009)".
    std::string Message(const std::string& fontName) const;
};

/// What one line's layout may take (0: no limit).
struct TextLimits {
    std::uint64_t work = Text::kDefaultWorkLimit;
    std::uint64_t geometry = 0;  ///< segments, arcs and circles (measuring keeps none)
};

class TextLines {
public:
    /// Opens the fonts (see OpenFonts); false and one line on failure.
    bool Open(const FontSelection& fonts, std::string& error);
    /// The lines, how they sit and what they may cost; for aligned and fit
    /// text the lines are measured first (false and one line when one
    /// cannot be).
    bool Set(const std::vector<std::string>& lines, const Placement& placement, bool escapes,
             const TextLimits& limits, std::string& error);
    /// How paragraphs wrap and sit; a paragraph that is not the default
    /// lays out each entry as paragraphs, all its lines in one result.
    void SetParagraph(const Text::Paragraph& paragraph) { paragraph_ = paragraph; }
    /// What each line may draw from now on (0: no limit).
    void SetGeometryLimit(std::uint64_t limit) { options_.geometry_limit = limit; }
    /// The same fonts, lines and placement as `other`, with font objects of
    /// its own, so that both lay out at the same time; false and one line on
    /// failure.
    bool OpenTwin(const TextLines& other, std::string& error);

    /// Lays out line i into out (reusing its room), placed by the library
    /// where it goes in the whole text; false and one line on failure (a
    /// line past the work limit, a value the library refuses).
    bool Layout(std::size_t i, Text::Result& out, std::string& error);
    /// The same without the geometry: the boxes, glyphs, their counts of
    /// geometry and the missing characters as Layout gives them.
    bool Measure(std::size_t i, Text::Result& out, std::string& error);

    std::size_t Size() const { return lines_->size(); }
    const std::string& Line(std::size_t i) const { return (*lines_)[i]; }
    const Text::Font& Font() const { return font_; }
    const Placement& GetPlacement() const { return placement_; }

private:
    Text::LinePlace PlaceOf(std::size_t i) const;
    bool Failed(std::size_t i, const Text::Error& e, std::string& error) const;

    Text::Font font_;
    Text::Layouter layouter_;
    const std::vector<std::string>* lines_ = nullptr;
    Placement placement_;
    Text::Options options_;
    double widest_ = 0.0;  ///< the widest line's advance, for aligned and fit text
    Text::Paragraph paragraph_;
    bool Wrapped() const;
};

/// The message of a text that draws more than --geometry-limit allows.
std::string TooMuchGeometry(std::uint64_t limit);
/// How many characters of the result have no glyph.
std::uint64_t MissingCount(const Text::Result& r);
/// The box of a library box (empty when it is).
Extents ToExtents(const Text::Box& box);
/// Draws the result's glyphs onto canvas, a path each; returns the number of
/// segments, arcs and circles drawn.
std::uint64_t DrawGlyphs(const Text::Result& r, Canvas& canvas);
/// Line i of the text (laid out in r) as a group of its own, marked with
/// its number for SVG (see Canvas::Lines).
void DrawLineGroup(const Text::Result& r, std::size_t i, Canvas& canvas);
/// The measured box of a laid-out line: its ink, and unless strokesOnly the
/// pen's travel along the baseline too; empty for a line without characters.
Extents LineBox(const Text::Result& r, std::size_t line, bool strokesOnly, const Placement& placement);
/// The number of segments, arcs and circles of the result's glyphs (also
/// of a measured one).
std::uint64_t GeometryCount(const Text::Result& r);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
