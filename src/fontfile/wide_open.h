// Opening a font file named by a wide path.
#ifndef SHX_FONTFILE_WIDE_OPEN_H
#define SHX_FONTFILE_WIDE_OPEN_H

#include <cstdio>

namespace Vorn {
namespace SHX {

/// Opens path (zero-terminated 16-bit units) for reading untranslated bytes;
/// null when the file cannot be opened or the path cannot be expressed on this
/// platform.
FILE* OpenWidePath(const wchar_t* path);

}  // namespace SHX
}  // namespace Vorn

#endif
