// Small fonts of all three kinds for the tool's tests, written with the
// fixture writer. Their glyphs use every kind of geometry the tool turns into
// SVG: segments, octant arcs, bulge arcs and full circles.
#ifndef SHX_TESTS_TOOLS_TOOL_FIXTURES_H
#define SHX_TESTS_TOOLS_TOOL_FIXTURES_H

#include "support/font_builder.h"

namespace shxtool {

/// A shapes font, ascent 10 and descent 3, with
///   'A' a caret of two strokes, 'D' a stroke, a half circle (octant arc) and
///   two strokes closing it, 'O' a full circle drawn with the pen up, 'S' two
///   bulge arcs, '?' one stroke, ' ' an advance only.
shxtest::Bytes ArcShapesFont();
/// A Unicode font, ascent 10 and descent 3, with 'A' (2 segments), 'B' (3),
/// 'D' (the half-circle glyph of the
/// shapes fixture), '%' (1), 'd' (1), U+00B0 (4), '?' (1), U+0416 (1) and a space.
shxtest::Bytes SmallUnifont();
/// A big font with the font information, '?' and 'A' as single-byte codes,
/// and the Shift-JIS codes 0x82A0, 0x889F, 0x88A0 (drawing) and 0x82A2 (whose
/// program holds the invalid byte 15). Stored as nippa1.shx it is Japanese.
shxtest::Bytes SmallBigFont();
/// A big font with `count` glyphs at consecutive Shift-JIS double-byte codes from 0x889F.
shxtest::Bytes LargeBigFont(int count);

}  // namespace shxtool

#endif
