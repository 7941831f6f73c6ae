/// \file
/// A font written as an SVG 1.1 font, the form single-line font users load
/// into their plotter and embroidery tools: one glyph element a character,
/// its strokes as open paths in font units, y upwards.
#ifndef SHX_SVG_FONT_H
#define SHX_SVG_FONT_H

#include <string>

#include <shx/export.h>
#include <shx/text.h>

namespace Vorn {
namespace SHX {
namespace Text {

/// How WriteSvgFont writes a font.
struct SvgFontOptions {
    /// The font-family and id written; empty: the file name without its extension.
    std::string family;
    /// Largest distance, in font units, of the chords that stand for arcs.
    double tolerance = 0.01;
};

/// The font as an SVG font document: a glyph for every character that
/// reaches a glyph of its own (CodeCharacter of each code the font file
/// holds, the big font's through its code page), with its strokes as one
/// open path (M and L commands, arcs cut into chords within the
/// tolerance) and its advance as horiz-adv-x; units-per-em is the ascent plus
/// the descent. Fails when a font file cannot be read again or a glyph past
/// the work limit.
SHX_API Expected<std::string> WriteSvgFont(const Font& font, const SvgFontOptions& options = SvgFontOptions());

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
