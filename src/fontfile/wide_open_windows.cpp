// Windows opens wide paths directly; wchar_t holds the 16-bit units there.
#include "fontfile/wide_open.h"

#include <stdio.h>

namespace Vorn {
namespace SHX {

FILE* OpenWidePath(const wchar_t* path) {
    if (path == nullptr) return nullptr;
    return _wfopen(path, L"rb");
}

}  // namespace SHX
}  // namespace Vorn
