// A range of characters as the converters' --range option takes it.
#ifndef SHX_TOOL_CHARACTER_RANGE_H
#define SHX_TOOL_CHARACTER_RANGE_H

#include <string>
#include <utility>

namespace Vorn {
namespace SHX {
namespace Tool {

/// "U+4E00-U+9FFF", "4E00-9FFF" or one character "U+3042"; false for
/// anything else, a value past U+10FFFF or a range that runs backwards.
bool ParseCharacterRange(const std::string& text, std::pair<char32_t, char32_t>& out);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
