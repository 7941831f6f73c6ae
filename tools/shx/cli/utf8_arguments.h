// The command line as UTF-8, whatever form the platform hands it over in.
#ifndef SHX_TOOL_UTF8_ARGUMENTS_H
#define SHX_TOOL_UTF8_ARGUMENTS_H

#include <string>
#include <vector>

namespace Vorn {
namespace SHX {
namespace Tool {

/// The arguments of main (program name first) in UTF-8.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
