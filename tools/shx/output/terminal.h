// Whether a standard stream is a terminal, for output meant only for a
// person watching (a progress bar).
#ifndef SHX_TOOL_TERMINAL_H
#define SHX_TOOL_TERMINAL_H

#include <cstdio>

namespace Vorn {
namespace SHX {
namespace Tool {

bool IsTerminal(std::FILE* stream);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
