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
/// Appends a command without operands (pen up, pen down, end).
void AppendOp(Commands& out, FontModel::Op op);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
