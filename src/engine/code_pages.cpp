// Charset, locale and code-page mapping for the big-font conversion.
#include "engine/code_pages.h"

#include "engine/codepage_platform.h"
#include "fontfile/font_file.h"

namespace Vorn {
namespace SHX {

// Leads from a big-font encoding class to a charset and on to a locale or code page through fixed
// tables, with 1033 and 1252 as the fallbacks. The way back, from locale to charset, asks the
// platform and keeps the answers in this cache, which fills from the front. BigFontCode chains the
// steps: class 1 gives charset 128, then locale 1041, whose charset selects the code page to
// convert with.
LocaleCharsetCache gLocaleCharsetCache = {0, {}};

namespace {

struct Mapping {
    int from;
    int to;
};

constexpr Mapping kCharsetCodePages[] = {
    {128, 932},  {129, 949},  {130, 1361}, {134, 936},  {136, 950},  {161, 1253}, {162, 1254},
    {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
};

constexpr Mapping kCharsetLocales[] = {
    {128, 1041}, {129, 1042}, {130, 1042}, {134, 2052}, {136, 1028}, {161, 1032}, {162, 1055},
    {163, 1066}, {177, 1037}, {178, 1025}, {186, 1061}, {204, 1049}, {222, 1054}, {238, 1029},
    // Pseudo-charsets of locales without an ANSI code page.
    {256, 1093}, {257, 1094}, {258, 1095}, {259, 1097}, {260, 1098}, {261, 1099}, {262, 1100},
    {263, 1102}, {264, 1096},
};

constexpr int kDefaultCodePage = 1252;
constexpr int kDefaultLocale = 1033;
// The charset reported when the locale's code page text reads as zero.
constexpr int kDefaultCharset = 1;
// The buffer the locale query fills.
constexpr int kLocaleTextCapacity = 256;

template <std::size_t N>
int Lookup(const Mapping (&table)[N], int key, int otherwise) {
    for (const Mapping& m : table) {
        if (m.from == key) return m.to;
    }
    return otherwise;
}

// Leading decimal digits of the text, as the runtime's decimal conversion reads them.
long DecimalValue(const wchar_t* text) {
    const wchar_t* p = text;
    while (*p == L' ' || *p == L'\t') ++p;
    bool negative = false;
    if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
    // The bound is tested before each digit, so v ends no higher than 999999999, which fits a
    // 32-bit long. "932" builds up as 9, 93, 932; text without digits gives 0.
    long v = 0;
    while (*p >= L'0' && *p <= L'9' && v < 100000000L) v = v * 10 + (*p++ - L'0');
    return negative ? -v : v;
}

}  // namespace

int CharsetToCodePage(int charset) {
    // No key in the table is above 238, so the pseudo-charsets 256 to 264 get 1252 as well.
    if (charset > 238) return kDefaultCodePage;
    return Lookup(kCharsetCodePages, charset, kDefaultCodePage);
}

int CharsetToLocale(int charset) {
    if (charset < 0 || (charset >= 239 && charset <= 255) || charset > 264) return kDefaultLocale;
    return Lookup(kCharsetLocales, charset, kDefaultLocale);
}

int EncodingClassCharset(int encodingClass) {
    switch (encodingClass) {
        case 1: return 128;
        case 2: return 136;
        case 3: return 129;
        case 4: return 130;
        case 5: return 134;
        // Charset 0 is in neither table, so it leads to locale 1033 and code page 1252.
        default: return 0;
    }
}

int EncodingLocale() { return CharsetToLocale(EncodingClassCharset(gBigFontEncoding)); }

int LocaleToCharset(int locale) {
    const std::uint32_t key = static_cast<std::uint32_t>(locale);
    for (std::int32_t i = 0; i < gLocaleCharsetCache.count; ++i) {
        if (gLocaleCharsetCache.pairs[i].locale == key) return static_cast<int>(gLocaleCharsetCache.pairs[i].charset);
    }
    std::uint32_t charset = 0;
    // A failed query leaves no entry, so the next call for this locale asks the platform again.
    if (!PlatformLocaleCharset(key, &charset)) return 0;
    wchar_t text[kLocaleTextCapacity] = {};
    if (PlatformLocaleAnsiCodePage(key, text, kLocaleTextCapacity) < 1) return 0;
    const std::uint32_t result = DecimalValue(text) != 0 ? charset : kDefaultCharset;
    // Once the cache is full the answer is still returned, just not remembered.
    if (gLocaleCharsetCache.count < kLocaleCharsetCacheSize) {
        gLocaleCharsetCache.pairs[gLocaleCharsetCache.count++] = {key, result};
    }
    return static_cast<int>(result);
}

}  // namespace SHX
}  // namespace Vorn
