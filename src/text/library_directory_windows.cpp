// The library's own folder on Windows, from the module that holds this code.
#include <windows.h>

#include <filesystem>

#include "text/font_paths.h"

namespace Vorn {
namespace SHX {
namespace Text {

std::string LibraryDirectory() {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&LibraryDirectory), &module)) {
        return std::string();
    }
    wchar_t buf[MAX_PATH];
    const DWORD n = GetModuleFileNameW(module, buf, MAX_PATH);
    if (n == 0 || n == MAX_PATH) return std::string();
    return std::filesystem::path(buf).parent_path().string();
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
