// Hangul syllables composed from a font of jamo: the letters drawn once in a
// box of their own, placed algorithmically in the slots of each syllable's
// shape (initial, medial, final), with the double consonants and the compound
// vowels composed from their parts.
#ifndef SHX_TOOL_HANGUL_SOURCE_H
#define SHX_TOOL_HANGUL_SOURCE_H

#include <memory>
#include <string>

#include "convert/stroke_sources.h"

namespace Vorn {
namespace SHX {
namespace Tool {

/// A source of the 11172 syllables U+AC00 to U+D7A3 and the 51 modern
/// letters U+3131 to U+3163, from a font whose glyphs at the basic letters'
/// compatibility codes (14 consonants U+3131 ... U+314E, 14 vowels
/// U+314F ... U+3163 without the compound ones) fill a box as tall as its
/// ascent. Null and a reason when the font cannot be opened or lacks one of
/// the basic letters.
std::unique_ptr<StrokeSource> OpenHangulSource(std::unique_ptr<StrokeSource> jamo, std::string& error);

/// A syllable's letters as compatibility codes (initial, medial, final; the
/// final 0 when it has none); false for a character that is no syllable.
bool SplitSyllable(char32_t syllable, char32_t& initial, char32_t& medial, char32_t& final);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
