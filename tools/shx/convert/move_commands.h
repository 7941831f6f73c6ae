// Pen moves as shape commands, shared by the converters: a move by (dx, dy)
// font units as the shortest command that makes it.
#ifndef SHX_TOOL_MOVE_COMMANDS_H
#define SHX_TOOL_MOVE_COMMANDS_H

#include <vector>

#include <shx/font_model.h>

namespace Vorn {
namespace SHX {
namespace Tool {

using Commands = std::vector<FontModel::Command>;

/// Appends one vector command when the move is one of the sixteen standard
/// directions with a length of 1 to 15, else displacements of at most 127
/// units per axis; nothing for (0, 0).
void AppendMove(Commands& out, int dx, int dy);
/// Appends a displacement-list entry by (dx, dy), cut into steps that fit a
/// signed byte.
void AppendListMove(std::vector<int>& list, int dx, int dy);
/// The power of two (at most 128) by which a converted glyph divides the
/// font's units: the finest grid a program needs so that snapping to it costs
/// at most half the tolerance (a fraction of an em of emUnits).
int GridDivisor(int emUnits, double tolerance);
/// Appends a command without operands (pen up, pen down, end).
void AppendOp(Commands& out, FontModel::Op op);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
