// The character a big-font code stands for, in the code page of the big
// font's encoding class, so that a chart can ask the library's character
// dispatch for it (the dispatch converts it back to the double-byte code).
#ifndef SHX_TOOL_CODE_PAGE_H
#define SHX_TOOL_CODE_PAGE_H

namespace Vorn {
namespace SHX {
namespace Tool {

/// False when the class has no code page here or the code is not a character of it.
bool BigFontCodeToUnicode(int encodingClass, unsigned code, char32_t& out);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
