#include "output/output_file.h"

#include <io.h>

#include <cstdio>

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {
bool gStdoutClosed = false;
}

void GuardStandardStreams() {
    // A process started without a standard output has no valid handle there.
    gStdoutClosed = _fileno(stdout) < 0 || _get_osfhandle(_fileno(stdout)) < 0;
}

bool StandardOutputClosed() {
    return gStdoutClosed;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
