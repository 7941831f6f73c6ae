#include "output/std_streams.h"

#include <io.h>

#include <cstdio>

namespace Vorn {
namespace SHX {
namespace Tool {

bool TakeClosedStandardStreams() {
    // A process started without a standard output has no valid handle there.
    return _fileno(stdout) < 0 || _get_osfhandle(_fileno(stdout)) < 0;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
