// Locale and code-page services without the Windows ones: the locale answers
// from a table holding the platform's values, conversion through iconv, and
// the lead-byte ranges of the double-byte code pages.
#include "engine/codepage_platform.h"

#include <cerrno>
#include <cstdio>
#include <iconv.h>

namespace Vorn {
namespace SHX {

namespace {

struct LocaleInfo {
    std::uint32_t locale;
    std::uint32_t charset;
    unsigned codePage;
};

// Charset and default ANSI code page of the locales the dispatch can ask for,
// with the values the Windows locale services give.
constexpr LocaleInfo kLocales[] = {
    {1025, 178, 1256}, {1028, 136, 950},  {1029, 238, 1250}, {1032, 161, 1253}, {1033, 0, 1252},
    {1037, 177, 1255}, {1041, 128, 932},  {1042, 129, 949},  {1049, 204, 1251}, {1054, 222, 874},
    {1055, 162, 1254}, {1061, 186, 1257}, {1066, 163, 1258}, {2052, 134, 936},
};

const LocaleInfo* FindLocale(std::uint32_t locale) {
    for (const LocaleInfo& l : kLocales) {
        if (l.locale == locale) return &l;
    }
    return nullptr;
}

struct ByteRange {
    unsigned char first;
    unsigned char last;
};

bool InRanges(const ByteRange* ranges, int n, unsigned char b) {
    for (int i = 0; i < n; ++i) {
        if (b >= ranges[i].first && b <= ranges[i].last) return true;
    }
    return false;
}

// One converter pair per code page, opened on first use and kept for the life
// of the library: never opened per character.
struct Converter {
    unsigned codePage;
    bool tried;
    iconv_t encode;
    iconv_t decode;
};

constexpr unsigned kCodePages[] = {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 1361};
constexpr int kCodePageCount = sizeof kCodePages / sizeof kCodePages[0];
Converter gConverters[kCodePageCount];

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

Converter* ConverterFor(unsigned codePage) {
    for (int i = 0; i < kCodePageCount; ++i) {
        if (kCodePages[i] != codePage) continue;
        Converter& c = gConverters[i];
        if (!c.tried) {
            c.tried = true;
            c.codePage = codePage;
            char name[16];
            std::snprintf(name, sizeof name, "CP%u", codePage);
            c.encode = iconv_open(name, "UTF-16LE");
            c.decode = iconv_open("UTF-16LE", name);
        }
        if (c.encode == kNoConverter || c.decode == kNoConverter) return nullptr;
        return &c;
    }
    return nullptr;
}

// bytes -> count of bytes produced into out (at most outSize), -1 on an
// unconvertible input, -2 on any other failure.
int Convert(iconv_t cd, const unsigned char* in, std::size_t inSize, unsigned char* out, std::size_t outSize) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    char* src = reinterpret_cast<char*>(const_cast<unsigned char*>(in));
    char* dst = reinterpret_cast<char*>(out);
    std::size_t srcLeft = inSize;
    std::size_t dstLeft = outSize;
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
        return (errno == EILSEQ || errno == EINVAL) ? -1 : -2;
    }
    if (iconv(cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<std::size_t>(-1)) return -2;
    return static_cast<int>(outSize - dstLeft);
}

}  // namespace

bool PlatformLocaleCharset(std::uint32_t locale, std::uint32_t* charset) {
    const LocaleInfo* l = FindLocale(locale);
    if (l == nullptr) return false;
    *charset = l->charset;
    return true;
}

int PlatformLocaleAnsiCodePage(std::uint32_t locale, wchar_t* buf, int capacity) {
    const LocaleInfo* l = FindLocale(locale);
    if (l == nullptr || capacity < 1) return 0;
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%u", l->codePage);
    if (n < 0 || n + 1 > capacity) return 0;
    for (int i = 0; i <= n; ++i) buf[i] = static_cast<wchar_t>(text[i]);
    return n + 1;
}

int PlatformWideToMultiByte(unsigned codePage, std::uint16_t ch, unsigned char out[2]) {
    Converter* c = ConverterFor(codePage);
    if (c == nullptr) return 0;
    const unsigned char unit[2] = {static_cast<unsigned char>(ch & 0xFF), static_cast<unsigned char>(ch >> 8)};
    unsigned char bytes[2] = {0, 0};
    const int n = Convert(c->encode, unit, 2, bytes, 2);
    if (n == -2 || n == 0) return 0;
    // A mapping that does not come back to the same character is a best-fit
    // substitute, which the conversion must not use: it gives the default "?".
    bool exact = n > 0;
    if (exact) {
        unsigned char back[4] = {0, 0, 0, 0};
        const int m = Convert(c->decode, bytes, static_cast<std::size_t>(n), back, sizeof back);
        exact = m == 2 && back[0] == unit[0] && back[1] == unit[1];
    }
    if (!exact) {
        out[0] = '?';
        out[1] = 0;
        return 1;
    }
    out[0] = bytes[0];
    out[1] = n > 1 ? bytes[1] : 0;
    return n;
}

bool PlatformIsLeadByte(unsigned codePage, unsigned char b) {
    static constexpr ByteRange kShiftJis[] = {{0x81, 0x9F}, {0xE0, 0xFC}};
    static constexpr ByteRange kWide[] = {{0x81, 0xFE}};  // 936, 949, 950
    static constexpr ByteRange kJohab[] = {{0x84, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}};
    switch (codePage) {
        case 932: return InRanges(kShiftJis, 2, b);
        case 936:
        case 949:
        case 950: return InRanges(kWide, 1, b);
        case 1361: return InRanges(kJohab, 3, b);
        default: return false;
    }
}

}  // namespace SHX
}  // namespace Vorn
