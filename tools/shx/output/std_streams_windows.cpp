#include "output/std_streams.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace Vorn {
namespace SHX {
namespace Tool {

bool TakeClosedStandardStreams() {
    // The same bytes as on every platform: lines of SVG, JSON, reports and
    // messages end in "\n", with no carriage return added on the way out.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // A process started without a standard output has no valid handle there.
    return _fileno(stdout) < 0 || _get_osfhandle(_fileno(stdout)) < 0;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
