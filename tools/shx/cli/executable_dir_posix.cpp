/*
 * Finds the binary's folder through the Linux link /proc/self/exe, and gives an empty path where
 * that link cannot be read.
 */
#include "cli/executable_dir.h"

#include <system_error>

namespace Vorn {
namespace SHX {
namespace Tool {

const char kPathListSeparator = ':';

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::path();
    return self.parent_path();
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
