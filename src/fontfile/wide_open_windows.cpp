// Windows opens wide paths directly; wchar_t holds the 16-bit units there.
#include "fontfile/wide_open.h"

#include <share.h>
#include <stdio.h>

namespace Vorn {
namespace SHX {

FILE* OpenWidePath(const wchar_t* path) {
    if (path == nullptr) return nullptr;
    // Opened shared, so other programs may read the font while it loads.
    return _wfsopen(path, L"rb", _SH_DENYNO);
}

}  // namespace SHX
}  // namespace Vorn
