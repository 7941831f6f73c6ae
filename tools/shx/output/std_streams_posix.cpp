#include "output/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {
bool gStdoutClosed = false;
}

void GuardStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        if (fd == 1) gStdoutClosed = true;
        // Take the descriptor so that the next file opened does not get it.
        const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) close(null);
    }
}

bool StandardOutputClosed() {
    return gStdoutClosed;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
