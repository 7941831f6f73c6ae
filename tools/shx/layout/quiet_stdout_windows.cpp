/*
 * Redirects descriptor 1 to the NUL device through the C runtime's descriptor calls until the
 * object is destroyed.
 */
#include "layout/quiet_stdout.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace Vorn {
namespace SHX {
namespace Tool {

QuietStdout::QuietStdout() {
    std::fflush(stdout);
    const int null = _open("NUL", _O_WRONLY);
    if (null < 0) return;
    saved_ = _dup(1);
    if (saved_ >= 0 && _dup2(null, 1) < 0) {
        _close(saved_);
        saved_ = -1;
    }
    _close(null);
}

QuietStdout::~QuietStdout() {
    // A negative saved_ means the constructor left standard output as it was.
    if (saved_ < 0) return;
    std::fflush(stdout);
    _dup2(saved_, 1);
    _close(saved_);
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
