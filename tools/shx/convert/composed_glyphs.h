// Glyphs the converter draws itself, from strokes, for characters the Hershey
// sets lack: the drafting symbols, the final sigma, and letters with a
// diaeresis or a stroke built on a set's own letter.
#ifndef SHX_TOOL_COMPOSED_GLYPHS_H
#define SHX_TOOL_COMPOSED_GLYPHS_H

#include "convert/jhf_reader.h"

namespace Vorn {
namespace SHX {
namespace Tool {

/// The characters ComposedGlyph draws, in the order the converter adds them.
extern const char32_t kComposedCharacters[5];

/// The glyph for cp (one of kComposedCharacters) in JHF coordinates on the
/// grid all the Hershey sets share: baseline at y 9, capitals up to y -12,
/// lower-case letters up to y -5.
JhfGlyph ComposedGlyph(char32_t cp);

/// base with two dots a little above its highest point, centred on its strokes.
JhfGlyph WithDiaeresis(const JhfGlyph& base);
/// base crossed by a stroke from below its lower left to above its upper
/// right (O and o become Ø and ø).
JhfGlyph WithStroke(const JhfGlyph& base);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
