#include "output/terminal.h"

#include <io.h>

namespace Vorn {
namespace SHX {
namespace Tool {

bool IsTerminal(std::FILE* stream) { return _isatty(_fileno(stream)) != 0; }

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
