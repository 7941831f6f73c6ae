// Conversions between the UTF-8 the command line speaks and the 16-bit units
// the library draws.
#ifndef SHX_TOOL_TEXT_UNITS_H
#define SHX_TOOL_TEXT_UNITS_H

#include <string>
#include <vector>

namespace Vorn {
namespace SHX {
namespace Tool {

/// Decodes UTF-8 into code points; false (and a reason) on malformed input.
bool DecodeUtf8(const std::string& text, std::u32string& out, std::string& error);
/// UTF-8 of one code point.
std::string EncodeUtf8(char32_t cp);
/// The library's text form: one 16-bit unit per element, code points above
/// U+FFFF as two surrogate units (the library does not combine them).
std::vector<wchar_t> ToUnits(const std::u32string& text);
/// A path in the library's wide form: one element per code point of the
/// UTF-8 path, which the library encodes back to the same UTF-8 bytes when it
/// opens the file. A path that is not UTF-8 is passed one byte per element.
std::wstring WidePath(const std::string& path);
/// Bytes of a Latin-1 text (names stored in fonts) as UTF-8.
std::string Latin1ToUtf8(const std::string& bytes);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
