// Locale and code-page services of Windows.
#include "engine/codepage_platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace Vorn {
namespace SHX {

namespace {

bool CharsetOf(ULONG_PTR source, DWORD form, std::uint32_t* charset) {
    CHARSETINFO info = {};
    if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(source), &info, form)) return false;
    *charset = info.ciCharset;
    return true;
}

}  // namespace

bool PlatformLocaleCharset(std::uint32_t locale, std::uint32_t* charset) {
    if (CharsetOf(locale, TCI_SRCLOCALE, charset)) return true;
    // Not every system answers the locale form (Wine does not): the same
    // charset comes from the locale's ANSI code page through the code-page form.
    wchar_t text[16] = {};
    if (GetLocaleInfoW(static_cast<LCID>(locale), LOCALE_IDEFAULTANSICODEPAGE, text, 16) < 1) return false;
    ULONG_PTR codePage = 0;
    for (const wchar_t* p = text; *p >= L'0' && *p <= L'9' && codePage < 100000; ++p) codePage = codePage * 10 + (*p - L'0');
    return codePage != 0 && CharsetOf(codePage, TCI_SRCCODEPAGE, charset);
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
