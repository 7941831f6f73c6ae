// The %% escapes of drafting text, read the same way for every font.
#ifndef SHX_TEXT_ESCAPES_H
#define SHX_TEXT_ESCAPES_H

#include <cstdint>
#include <string_view>
#include <vector>

namespace Vorn {
namespace SHX {
namespace Text {

/// One unit of a line: a character to draw, or a toggle of a line over or
/// under the text.
struct TextUnit {
    enum class Kind { kChar, kOverscore, kUnderscore };
    Kind kind = Kind::kChar;
    char32_t code = 0;
    std::uint32_t source = 0;  ///< index in the line of its first character
};

/// The line's units. With escapes: %%d, %%p and %%c are the degree,
/// plus-minus and diameter signs (U+00B0, U+00B1, U+2205), %%% is "%", %%
/// and up to three digits the character of that decimal code, %%o and %%u
/// toggle overscore and underscore; "%%" before any other character is
/// dropped, a single "%" stands for itself, and a trailing "%%" is dropped.
/// Without escapes every character stands for itself.
/// Written into `units` (emptied first, its room kept for the next line).
void ReadUnits(std::u32string_view line, bool escapes, std::vector<TextUnit>& units);

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
