// Texts in UTF-8, UTF-16 and UTF-32 as code points, split into lines.
#ifndef SHX_TEXT_UNICODE_TEXT_H
#define SHX_TEXT_UNICODE_TEXT_H

#include <string>
#include <string_view>
#include <vector>

#include <shx/text.h>

namespace Vorn {
namespace SHX {
namespace Text {

/// Code points of the text; an error with the offset (in code units) of the
/// first ill-formed sequence.
bool DecodeUtf8(std::string_view text, std::u32string& out, Error& error);
bool DecodeUtf16(std::u16string_view text, std::u32string& out, Error& error);
bool CheckUtf32(std::u32string_view text, Error& error);

/// Lines at "\n", "\r\n" and "\r"; a leading byte-order mark is dropped. An
/// empty text is one empty line. Written into `lines` (emptied first).
void SplitLines(std::u32string_view text, std::vector<std::u32string_view>& lines);

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
