// Locale and code-page services of Windows.
#include "engine/codepage_platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace Vorn {
namespace SHX {

bool PlatformLocaleCharset(std::uint32_t locale, std::uint32_t* charset) {
    CHARSETINFO info = {};
    if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<ULONG_PTR>(locale)), &info, TCI_SRCLOCALE)) {
        return false;
    }
    *charset = info.ciCharset;
    return true;
}

int PlatformLocaleAnsiCodePage(std::uint32_t locale, wchar_t* buf, int capacity) {
    return GetLocaleInfoW(static_cast<LCID>(locale), LOCALE_IDEFAULTANSICODEPAGE, buf, capacity);
}

int PlatformWideToMultiByte(unsigned codePage, std::uint16_t ch, unsigned char out[2]) {
    const wchar_t unit = static_cast<wchar_t>(ch);
    return WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &unit, 1, reinterpret_cast<char*>(out), 2, nullptr,
                               nullptr);
}

bool PlatformIsLeadByte(unsigned codePage, unsigned char b) { return IsDBCSLeadByteEx(codePage, b) != FALSE; }

}  // namespace SHX
}  // namespace Vorn
