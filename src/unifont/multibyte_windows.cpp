// The locale's code page through the runtime library's own lead-byte test.
#include "unifont/multibyte.h"

#include <cctype>
#include <cstdlib>
#include <cwchar>

namespace Vorn {
namespace SHX {

bool IsLocaleLeadByte(unsigned char byte) { return isleadbyte(byte) != 0; }

bool LocaleCharToCode(const char* bytes, int count, unsigned int& code) {
    wchar_t wide = 0;
    if (std::mbtowc(&wide, bytes, static_cast<std::size_t>(count)) < 0) return false;
    // wchar_t is one 16-bit unit here.
    code = static_cast<unsigned int>(static_cast<unsigned short>(wide));
    return true;
}

}  // namespace SHX
}  // namespace Vorn
