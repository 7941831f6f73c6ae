/*
 * Redirects descriptor 1 to /dev/null and keeps a duplicate of the old one for the destructor to
 * put back.
 */
#include "layout/quiet_stdout.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Vorn {
namespace SHX {
namespace Tool {

QuietStdout::QuietStdout() {
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0) return;
    saved_ = dup(1);
    if (saved_ >= 0 && dup2(null, 1) < 0) {
        close(saved_);
        saved_ = -1;
    }
    // After dup2, descriptor 1 holds the null device open by itself.
    close(null);
}

QuietStdout::~QuietStdout() {
    if (saved_ < 0) return;
    std::fflush(stdout);
    dup2(saved_, 1);
    close(saved_);
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
