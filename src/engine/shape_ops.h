// Operations the shape interpreter shares with its multi-byte codes: byte
// reading, straight moves, displacements, arcs and the extended sub-shape.
#ifndef SHX_ENGINE_SHAPE_OPS_H
#define SHX_ENGINE_SHAPE_OPS_H

#include <algorithm>
#include "engine/draw_state.h"

namespace Vorn {
namespace SHX {

/// Skips a shape's name through the read-ahead buffer, zero byte included.
/// False when the data ends first.
bool SkipShapeName(SHDrawState* state, SHPageStore* store);
/// Logical position of the next unread byte: the store's position less what
/// the read-ahead buffer still holds.
std::int32_t UnreadPosition(const SHDrawState* state, const SHPageStore* store);

/// Widens the measured box (x and y) by two points. Inline: measuring runs
/// it for every move.
inline void WidenBox(SHDrawState* state, const shpoint3& p, const shpoint3& q) {
    // std::min(a, b) is (b < a) ? b : a, exactly the compare-and-replace of
    // each bound (NaN and signed zeros included), without the branches.
    shpoint3& lo = state->boxMin;
    shpoint3& hi = state->boxMax;
    lo.x = std::min(std::min(lo.x, p.x), q.x);
    hi.x = std::max(std::max(hi.x, p.x), q.x);
    lo.y = std::min(std::min(lo.y, p.y), q.y);
    hi.y = std::max(std::max(hi.y, p.y), q.y);
}

/// Sends or measures the straight move from cursor to target by pen and mode;
/// the cursor is not moved.
void EmitStraightMove(SHDrawState* state);
/// EmitStraightMove, inline for the loops that run moves one after another;
/// true when it called the sink.
inline bool EmitStraightMoveInline(SHDrawState* state) {
    if (state->penDown != 1 && state->drawMode <= 1) return false;
    if (state->drawMode != 0) {
        WidenBox(state, state->cursor, state->target);
    } else if (state->sink != nullptr) {
        state->sink->Vector(state->cursor, state->target);
        return true;
    }
    return false;
}

/// Codes 8 and 9 and zero bulges: operands as read (0 to 255, or -1 at the end).
void ShapeDisplacement(SHDrawState* state, int dx, int dy);
/// Code 10.
void OctantArc(SHDrawState* state, int radiusByte, int octantByte);
/// Code 11: startOffset already read, the other four bytes are read here.
void FractionalArc(SHDrawState* state, int startOffset, SHPageStore* store);
/// Code 11 with all five operands read.
void FractionalArcOf(SHDrawState* state, int startOffset, int endOffset, int radiusHi, int radiusLo, int octant);
/// Codes 12 and 13: the bulge byte is read here unless (dx, dy) is (0, 0).
void BulgeArc(SHDrawState* state, int dx, int dy, SHPageStore* store);
/// Codes 12 and 13 with (dx, dy) not (0, 0) and the bulge byte read.
void BulgeArcTo(SHDrawState* state, int dx, int dy, int bulgeByte);
/// A vector byte (length and direction) from the cursor.
void VectorByte(SHDrawState* state, int b);
/// Codes 3 (divide) and 4 (multiply) with their operand.
void ScaleBy(SHDrawState* state, double factor, bool divide);
/// Code 7 with a zero operand: hi already read, lo, x, y, w, h are read here.
void ExtendedSubShape(SHDrawState* state, int hi, SHPageStore* store);

}  // namespace SHX
}  // namespace Vorn

#endif
