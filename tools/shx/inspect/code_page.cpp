/*
 * Turns a big-font code into bytes of its class's code page and has the system convert them,
 * through MultiByteToWideChar on Windows and iconv elsewhere. Both branches accept a code only if
 * it gives exactly one character of at most U+FFFF.
 */
#include "inspect/code_page.h"

#include <cstddef>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

struct ClassPage {
    int cls;
    unsigned codePage;
    const char* iconvName;
};

// The code pages of the encoding classes (1 Japanese, 2 traditional Chinese,
// 3 Korean, 4 Korean Johab, 5 simplified Chinese).
const ClassPage kPages[] = {
    {1, 932, "CP932"}, {2, 950, "CP950"}, {3, 949, "CP949"}, {4, 1361, "JOHAB"}, {5, 936, "CP936"}};

}  // namespace

bool BigFontCodeToUnicode(int encodingClass, unsigned code, char32_t& out) {
    // Answered before the class is looked up, so ASCII codes succeed even for an unknown class.
    if (code < 0x80) {
        out = code;
        return true;
    }
    const ClassPage* page = nullptr;
    for (const ClassPage& p : kPages) {
        if (p.cls == encodingClass) page = &p;
    }
    if (page == nullptr || code > 0xFFFF) return false;
    char in[2];
    int n = 0;
    // The lead byte goes first, and codes up to 0xFF are sent as one byte. In class 1, 0x82A0
    // becomes 82 A0, which is U+3042.
    if (code > 0xFF) in[n++] = static_cast<char>(code >> 8);
    in[n++] = static_cast<char>(code & 0xFF);
#ifdef _WIN32
    wchar_t w[2];
    const int got = MultiByteToWideChar(page->codePage, MB_ERR_INVALID_CHARS, in, n, w, 2);
    // 0 means the bytes are invalid, and 2 means a result that takes more than one UTF-16 unit.
    if (got != 1) return false;
    out = static_cast<char32_t>(w[0]);
    return true;
#else
    // Naming the byte order avoids a byte order mark and fixes how buf is put together below,
    // whatever the host.
    iconv_t cd = iconv_open("UTF-32LE", page->iconvName);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    char* inp = in;
    std::size_t inLeft = static_cast<std::size_t>(n);
    unsigned char buf[8];
    char* outp = reinterpret_cast<char*>(buf);
    std::size_t outLeft = sizeof buf;
    const std::size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    // Leftover input or anything but four output bytes means the code was not one single
    // character.
    if (r == static_cast<std::size_t>(-1) || inLeft != 0 || sizeof buf - outLeft != 4) return false;
    out = static_cast<char32_t>(buf[0] | (buf[1] << 8) | (buf[2] << 16) | (static_cast<unsigned>(buf[3]) << 24));
    return out <= 0xFFFF;
#endif
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
