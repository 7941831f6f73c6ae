// The platform's locale and code-page services, as the dispatch needs them.
// Windows calls the system; elsewhere an equivalent gives the same answers.
#ifndef SHX_ENGINE_CODEPAGE_PLATFORM_H
#define SHX_ENGINE_CODEPAGE_PLATFORM_H

#include <cstdint>

namespace Vorn {
namespace SHX {

/// Charset of the locale's default ANSI code page; false when unknown.
bool PlatformLocaleCharset(std::uint32_t locale, std::uint32_t* charset);
/// The locale's default ANSI code page as decimal text, zero-terminated in buf
/// (capacity characters); the count written with the terminator, below 1 on failure.
int PlatformLocaleAnsiCodePage(std::uint32_t locale, wchar_t* buf, int capacity);
/// One UTF-16 unit in the code page, without best-fit substitutes: one or two
/// bytes in out, "?" for a character the code page cannot represent. The byte
/// count, below 1 on failure.
int PlatformWideToMultiByte(unsigned codePage, std::uint16_t ch, unsigned char out[2]);
/// Whether b starts a double-byte character in the code page.
bool PlatformIsLeadByte(unsigned codePage, unsigned char b);

}  // namespace SHX
}  // namespace Vorn

#endif
