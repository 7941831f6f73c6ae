// The platform's part of writing an output file: a fresh temporary file
// beside the target with the permissions the target should end up with.
#ifndef SHX_TOOL_TEMP_FILE_H
#define SHX_TOOL_TEMP_FILE_H

#include <cstdio>
#include <string>

namespace Vorn {
namespace SHX {
namespace Tool {

/// Creates a new file in dir whose name starts with "." + base (hidden while
/// it is written). Its permissions are those of the file at keepModeOf when
/// that exists, else the usual ones for a new file. Null (errno set) on failure.
FILE* OpenTempFile(const std::string& dir, const std::string& base, const std::string& keepModeOf,
                   std::string& tempPath);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
