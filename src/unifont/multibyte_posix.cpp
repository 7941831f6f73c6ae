// The locale's code page through the standard C library. There is no
// isleadbyte here: a byte that mbrlen reports as an incomplete character
// (-2) is a lead byte, which gives the same answer.
#include "unifont/multibyte.h"

#include <cstdlib>
#include <cwchar>

namespace Vorn {
namespace SHX {

bool IsLocaleLeadByte(unsigned char byte) {
    std::mbstate_t state{};
    const char c = static_cast<char>(byte);
    return std::mbrlen(&c, 1, &state) == static_cast<std::size_t>(-2);
}

bool LocaleCharToCode(const char* bytes, int count, unsigned int& code) {
    // Reset the conversion state first, so that a stateful code page starts
    // every character from its initial shift state.
    std::mbtowc(nullptr, nullptr, 0);
    wchar_t wide = 0;
    if (std::mbtowc(&wide, bytes, static_cast<std::size_t>(count)) < 0) return false;
    // wchar_t holds full code points here; one above 0xFFFF has no glyph code.
    if (static_cast<unsigned long>(wide) > 0xFFFFu) return false;
    code = static_cast<unsigned int>(wide);
    return true;
}

}  // namespace SHX
}  // namespace Vorn
