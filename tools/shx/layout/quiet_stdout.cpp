/*
 * Points descriptor 1 at the null device and later back, which silences the whole process
 * meanwhile; the macros pick each platform's call names.
 */
#include "layout/quiet_stdout.h"

#include <cstdio>
#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#define shx_dup _dup
#define shx_dup2 _dup2
#define shx_close _close
#define shx_open _open
static const char* kNullDevice = "NUL";
#else
#include <unistd.h>
#define shx_dup dup
#define shx_dup2 dup2
#define shx_close close
#define shx_open open
static const char* kNullDevice = "/dev/null";
#endif

namespace Vorn {
namespace SHX {
namespace Tool {

QuietStdout::QuietStdout() {
    // Text already buffered must go out before the switch, or it would be discarded too.
    std::fflush(stdout);
    const int null = shx_open(kNullDevice, O_WRONLY);
    if (null < 0) return;
    saved_ = shx_dup(1);
    if (saved_ >= 0 && shx_dup2(null, 1) < 0) {
        shx_close(saved_);
        saved_ = -1;
    }
    shx_close(null);
}

QuietStdout::~QuietStdout() {
    if (saved_ < 0) return;
    // Flushed while still redirected, so leftover library text does not reach the real output.
    std::fflush(stdout);
    shx_dup2(saved_, 1);
    shx_close(saved_);
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
