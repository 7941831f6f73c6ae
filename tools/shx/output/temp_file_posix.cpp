#include "output/temp_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace Vorn {
namespace SHX {
namespace Tool {

FILE* OpenTempFile(const std::string& dir, const std::string& base, const std::string& keepModeOf,
                   std::string& tempPath) {
    std::string pattern = (dir.empty() ? std::string() : dir + "/") + "." + base + ".tmpXXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const int fd = mkstemp(buf.data());
    if (fd < 0) return nullptr;
    tempPath = buf.data();
    // mkstemp makes the file private: give it the replaced file's mode, or
    // the usual permissions of a new file.
    struct stat st;
    if (!keepModeOf.empty() && stat(keepModeOf.c_str(), &st) == 0) {
        fchmod(fd, st.st_mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    FILE* f = fdopen(fd, "wb");
    if (f == nullptr) {
        close(fd);
        unlink(tempPath.c_str());
    }
    return f;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
