// The current C locale's multibyte code page, as DrawChar and HasGlyph see it.
#ifndef SHX_UNIFONT_MULTIBYTE_H
#define SHX_UNIFONT_MULTIBYTE_H

namespace Vorn {
namespace SHX {

/// Whether byte starts a two-byte character of the current locale's code page.
bool IsLocaleLeadByte(unsigned char byte);

/// Converts count (1 or 2) bytes of the current locale's code page to one
/// character code 0 to 0xFFFF. False when the locale rejects them or the
/// character has no 16-bit code.
bool LocaleCharToCode(const char* bytes, int count, unsigned int& code);

}  // namespace SHX
}  // namespace Vorn

#endif
