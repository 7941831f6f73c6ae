// Charsets, locales and code pages of the big-font conversion, and the
// library-wide tables of character dispatch.
#ifndef SHX_ENGINE_CODE_PAGES_H
#define SHX_ENGINE_CODE_PAGES_H

#include <cstddef>
#include <cstdint>
#include "shx_limits.h"

namespace Vorn {
namespace SHX {

/// One remembered answer of the platform: the charset of a locale.
struct LocaleCharset {
    std::uint32_t locale;
    std::uint32_t charset;
};

/// Locales in order of first use; entries are never replaced.
struct LocaleCharsetCache {
    std::int32_t count;
    LocaleCharset pairs[kLocaleCharsetCacheSize];
};
extern LocaleCharsetCache gLocaleCharsetCache;

/// Characters U+E800 to U+E8FF: a target code per character. Every target is 0
/// and nothing changes them.
struct PrivateUseEntry {
    std::uint16_t target;
    std::uint16_t source;
};
struct PrivateUseMap {
    PrivateUseEntry entry[256];
};
extern PrivateUseMap gPrivateUseMap;

/// Characters that dispatch treats specially, and the shapes they go to.
constexpr unsigned kSpaceChar = 0x0020;
constexpr unsigned kDegreeSign = 0x00B0;
constexpr unsigned kPlusMinusSign = 0x00B1;
constexpr unsigned kEmptySet = 0x2205;
constexpr unsigned kDiameterSign = 0x2300;
constexpr unsigned kPrivateUseFirst = 0xE800;
constexpr unsigned kPrivateUseLast = 0xE8FF;
constexpr int kDegreeShape = 256;
constexpr int kPlusMinusShape = 257;
constexpr int kDiameterShape = 258;

/// Whether a wide character lies beyond 16 bits (a negative one does too);
/// never where wchar_t holds 16 bits.
template <class Wide, std::size_t Bytes = sizeof(Wide)>
struct WideRange {
    static bool Beyond(Wide) { return false; }
};
template <class Wide>
struct WideRange<Wide, 4> {
    static bool Beyond(Wide wide) { return static_cast<std::uint32_t>(wide) > 0xFFFFu; }
};
inline bool BeyondSixteenBits(wchar_t wide) { return WideRange<wchar_t>::Beyond(wide); }

/// The big-font code of ch through the current encoding class's code page,
/// or -1 when the conversion gives none (or gives the default "?").
int BigFontCode(unsigned ch);

/// ANSI code page of a Windows charset; 1252 for charsets not listed.
int CharsetToCodePage(int charset);
/// Locale of a Windows charset (or pseudo-charset 256 to 264); 1033 otherwise.
int CharsetToLocale(int charset);
/// Charset of a big-font encoding class: 128, 136, 129, 130, 134 for 1 to 5, else 0.
int EncodingClassCharset(int encodingClass);
/// Locale of the current big-font encoding class.
int EncodingLocale();
/// Charset of a locale through the platform, remembered in gLocaleCharsetCache;
/// 0 when the platform cannot tell.
int LocaleToCharset(int locale);

}  // namespace SHX
}  // namespace Vorn

#endif
