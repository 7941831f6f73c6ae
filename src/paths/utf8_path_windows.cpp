// Windows file names are UTF-16: a UTF-8 name is converted and opened through
// the wide API (the narrow one reads names in the ANSI code page).
#include "utf8_path.h"

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <share.h>
#include <stdio.h>

namespace Vorn {
namespace SHX {
namespace Paths {

namespace {

// False for text that is not UTF-8 (MB_ERR_INVALID_CHARS refuses it rather
// than putting replacement characters into a file name).
bool Widen(const std::string& text, std::wstring& wide) {
    wide.clear();
    if (text.empty()) return true;
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0);
    if (n <= 0) return false;
    wide.resize(static_cast<std::size_t>(n));
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                               &wide[0], n) == n;
}

std::string Narrow(const wchar_t* wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return std::string();
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, &text[0], n, nullptr, nullptr);
    text.resize(static_cast<std::size_t>(n - 1));
    return text;
}

}  // namespace

std::FILE* OpenUtf8Path(const std::string& path, const char* mode) {
    std::wstring wide, wideMode;
    if (!Widen(path, wide) || !Widen(mode, wideMode)) {
        errno = ENOENT;
        return nullptr;
    }
    // Shared, so that other programs may read a font while it loads.
    return _wfsopen(wide.c_str(), wideMode.c_str(), _SH_DENYNO);
}

bool RemoveUtf8Path(const std::string& path) {
    std::wstring wide;
    return Widen(path, wide) && _wremove(wide.c_str()) == 0;
}

std::string Utf8Environment(const char* name) {
    std::wstring wide;
    if (!Widen(name, wide)) return std::string();
    const wchar_t* value = _wgetenv(wide.c_str());
    return value != nullptr ? Narrow(value) : std::string();
}

}  // namespace Paths
}  // namespace SHX
}  // namespace Vorn
