#include "output/std_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace Vorn {
namespace SHX {
namespace Tool {

bool TakeClosedStandardStreams() {
    bool stdoutClosed = false;
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        if (fd == 1) stdoutClosed = true;
        // Take the descriptor so that the next file opened does not get it.
        const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) close(null);
    }
    return stdoutClosed;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
