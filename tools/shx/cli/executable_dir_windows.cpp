/*
 * Asks Windows for the binary's full path and keeps its folder.
 */
#include "cli/executable_dir.h"

#include <windows.h>

namespace Vorn {
namespace SHX {
namespace Tool {

const char kPathListSeparator = ';';

std::filesystem::path ExecutableDir() {
    wchar_t buf[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
    // A result of MAX_PATH means the path was cut short, so it counts as a failure like 0.
    if (n == 0 || n == MAX_PATH) return std::filesystem::path();
    return std::filesystem::path(buf).parent_path();
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
