#include "output/temp_file.h"

#include <io.h>
#include <process.h>

#include <filesystem>
#include <system_error>

#include "utf8_path.h"

namespace Vorn {
namespace SHX {
namespace Tool {

FILE* OpenTempFile(const std::string& dir, const std::string& base, const std::string& keepModeOf,
                   std::string& tempPath) {
    (void)keepModeOf;  // the replaced file's attributes go with the rename
    const std::filesystem::path folder = Paths::FsPath(dir);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            folder / Paths::FsPath("." + base + ".tmp" + std::to_string(_getpid()) + "-" + std::to_string(attempt));
        tempPath = Paths::Utf8(candidate);
        // "x": fail rather than open a file that already exists.
        if (FILE* f = Paths::OpenUtf8Path(tempPath, "wbx")) return f;
    }
    return nullptr;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
