// Where each line of a text goes: the block's map from font units to
// drawing coordinates, each line's place in the block, and a drawn line
// placed into a result.
#ifndef SHX_TEXT_BLOCK_PLACEMENT_H
#define SHX_TEXT_BLOCK_PLACEMENT_H

#include <cstddef>
#include <cstdint>

#include <shx/text.h>

#include "text/engine_runner.h"
#include "text/font_data.h"
#include "text/line_run.h"
#include "text/placement.h"

namespace Vorn {
namespace SHX {
namespace Text {

/// The block's linear map in font units: scale, slant, mirroring, rotation.
/// `unslanted` is the same map without the slant: it places the lines in the
/// block, so the slant leans each line's glyphs about its own baseline and the
/// lines of a slanted text still start one under the other.
struct BlockMap {
    Affine linear;
    Affine unslanted;
    double scaleX = 1.0, scaleY = 1.0;
    double turn = 0.0;
    bool mirrored = false;
    bool round = true;
};

/// The map for the style; `widest` (font units) is the widest line's
/// advance, which only kAligned and kFit read.
BlockMap MakeBlockMap(const Style& s, double unitsPerHeight, double widest);

/// How line `index` of `count`, `advance` font units long, maps into drawing coordinates.
LineFrame LineFrameOf(const BlockMap& m, const Style& s, const FontData& f, std::size_t index, std::size_t count,
                      double advance);

/// How the block moves along its y axis (font units) for the style's
/// vertical justification, its last baseline `lastBaseline` below the first.
double VerticalShift(const Style& s, double unitsPerHeight, double descent, double lastBaseline);

/// The frame of a line whose baseline starts `offset` (font units of the
/// block, before the map) from the insertion point `position`.
LineFrame FrameOf(const BlockMap& m, const Point& position, const Point& offset);

/// Appends the drawn line, placed by its frame, to `out`: its Line, its
/// glyphs (Glyph::line = index) and their geometry; widens out's boxes and
/// advance and adds its missing characters. Without `keepGeometry` the
/// segments, arcs and circles are only counted and boxed, not kept (the
/// glyphs' first_ fields are then 0). A recorder that folded the geometry
/// gives each glyph's box from the line's RawGlyph::ink (the frame must be
/// the one it folded by). False, with `notFinite` the character, when a
/// glyph's placed pen, advance or geometry is not finite; `out` then holds
/// part of the line.
bool AppendPlacedLine(const FontData& f, const BlockMap& m, const LineFrame& frame, const RawLine& raw,
                      const Recorder& geometry, std::uint32_t index, bool keepGeometry, Result& out,
                      char32_t& notFinite);

/// How a glyph's recorded geometry moves before it is placed: scaled about
/// the origin of its recording, then moved (font units).
struct GlyphShift {
    double scale = 1.0;
    double dx = 0.0;
    double dy = 0.0;
};

/// The same, with the geometry of raw.glyphs[i] mapped by shifts[i] first (the glyphs' pen positions are taken as
/// given): for lines cut from a longer drawn line. The geometry must be kept, not folded.
bool AppendShiftedLine(const FontData& f, const BlockMap& m, const LineFrame& frame, const RawLine& raw,
                       const Recorder& geometry, const GlyphShift* shifts, std::uint32_t index, bool keepGeometry,
                       Result& out, char32_t& notFinite);

/// Adds the characters of `from` that `into` does not hold yet, in order.
void MergeMissing(std::vector<char32_t>& into, const std::vector<char32_t>& from);

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
