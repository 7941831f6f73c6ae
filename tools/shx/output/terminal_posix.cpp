#include "output/terminal.h"

#include <unistd.h>

namespace Vorn {
namespace SHX {
namespace Tool {

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
