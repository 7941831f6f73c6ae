// The library's own folder on Windows, from the module that holds this code.
#include <windows.h>

#include <filesystem>

#include "text/font_paths.h"
#include "paths/utf8_path.h"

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
    return Paths::Utf8(std::filesystem::path(buf).parent_path());
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
