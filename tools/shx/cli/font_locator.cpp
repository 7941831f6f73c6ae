#include "cli/font_locator.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace Vorn {
namespace SHX {
namespace Tool {

const char* const kDefaultFontName = "linea.shx";

namespace {

namespace fs = std::filesystem;

fs::path ExecutableDir() {
    std::error_code ec;
#ifdef _WIN32
    wchar_t buf[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
    if (n == 0 || n == MAX_PATH) return fs::path();
    return fs::path(buf).parent_path();
#else
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::path();
    return self.parent_path();
#endif
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

std::string BundledFontsDir() {
    const fs::path exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        const fs::path installed = exeDir.parent_path() / SHX_INSTALL_FONTS_SUBDIR;
        std::error_code ec;
        if (fs::is_directory(installed, ec)) return installed.string();
    }
    return SHX_SOURCE_FONTS_DIR;
}

std::string ResolveFontPath(const std::string& arg) {
    if (IsFile(arg)) return arg;
    if (arg.find_first_of("/\\") != std::string::npos) return arg;
    const fs::path dir = BundledFontsDir();
    if (IsFile(dir / arg)) return (dir / arg).string();
    if (IsFile(dir / (arg + ".shx"))) return (dir / (arg + ".shx")).string();
    return arg;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
