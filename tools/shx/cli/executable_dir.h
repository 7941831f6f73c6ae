// The platform's answers the font lookup needs: the running binary's folder
// and the separator of a list of folders in an environment variable.
#ifndef SHX_TOOL_EXECUTABLE_DIR_H
#define SHX_TOOL_EXECUTABLE_DIR_H

#include <filesystem>

namespace Vorn {
namespace SHX {
namespace Tool {

/// The folder of the running binary; empty when the platform cannot tell.
std::filesystem::path ExecutableDir();

/// Separates the folders of SHX_FONT_PATH (as in PATH).
extern const char kPathListSeparator;

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
