#include "output/temp_file.h"

#include <io.h>
#include <process.h>

#include <filesystem>
#include <system_error>

namespace Vorn {
namespace SHX {
namespace Tool {

FILE* OpenTempFile(const std::string& dir, const std::string& base, const std::string& keepModeOf,
                   std::string& tempPath) {
    (void)keepModeOf;  // the replaced file's attributes go with the rename
    const std::filesystem::path folder(dir);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            folder / ("." + base + ".tmp" + std::to_string(_getpid()) + "-" + std::to_string(attempt));
        tempPath = candidate.string();
        FILE* f = nullptr;
        // "x": fail rather than open a file that already exists.
        if (fopen_s(&f, tempPath.c_str(), "wbx") == 0) return f;
    }
    return nullptr;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
