// Locale and code-page services without the Windows ones: the locale answers
// from a table holding the platform's values, conversion from the generated
// code-page tables, and the lead-byte ranges of the double-byte code pages.
#include "engine/codepage_platform.h"

#include <cstddef>
#include <cstdio>
#include "engine/codepage_tables.h"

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

template <std::size_t N>
bool InRanges(const ByteRange (&ranges)[N], unsigned char b) {
    for (const ByteRange& r : ranges) {
        if (b >= r.first && b <= r.last) return true;
    }
    return false;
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

const CodePageTable* FindCodePageTable(const CodePageTable* tables, int count, unsigned codePage) {
    for (int i = 0; i < count; ++i) {
        if (tables[i].codePage == codePage) return &tables[i];
    }
    return nullptr;
}

const CodePageTable* FindCodePageTable(unsigned codePage) {
    return FindCodePageTable(kCodePageTables, kCodePageTableCount, codePage);
}

int PlatformWideToMultiByte(unsigned codePage, std::uint16_t ch, unsigned char out[2]) {
    const CodePageTable* table = FindCodePageTable(codePage);
    if (table == nullptr) return 0;
    const std::uint16_t code = CodePageCode(*table, ch);
    if (code == 0 && ch != 0) {
        out[0] = '?';  // the default character: no substitute is looked for
        out[1] = 0;
        return 1;
    }
    if (code < 0x100) {
        out[0] = static_cast<unsigned char>(code);
        out[1] = 0;
        return 1;
    }
    out[0] = static_cast<unsigned char>(code >> 8);
    out[1] = static_cast<unsigned char>(code & 0xFF);
    return 2;
}

bool PlatformIsLeadByte(unsigned codePage, unsigned char b) {
    static constexpr ByteRange kShiftJis[] = {{0x81, 0x9F}, {0xE0, 0xFC}};
    static constexpr ByteRange kWide[] = {{0x81, 0xFE}};  // 936, 949, 950
    static constexpr ByteRange kJohab[] = {{0x84, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}};
    switch (codePage) {
        case 932: return InRanges(kShiftJis, b);
        case 936:
        case 949:
        case 950: return InRanges(kWide, b);
        case 1361: return InRanges(kJohab, b);
        default: return false;
    }
}

}  // namespace SHX
}  // namespace Vorn
