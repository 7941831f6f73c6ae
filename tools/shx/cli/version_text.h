// What shx --version prints.
#ifndef SHX_TOOL_CLI_VERSION_TEXT_H
#define SHX_TOOL_CLI_VERSION_TEXT_H

#include <string>

namespace Vorn {
namespace SHX {
namespace Tool {

/// "shx 1.0.0"; when the library loaded at run time is another version than
/// the one the tool was built with, both ("shx 1.0.0 (library 1.1.0)").
std::string VersionText();

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
