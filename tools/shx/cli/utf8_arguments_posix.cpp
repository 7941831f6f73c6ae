// POSIX hands the arguments over as bytes, which the tool reads as UTF-8.
#include "cli/utf8_arguments.h"

namespace Vorn {
namespace SHX {
namespace Tool {

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
