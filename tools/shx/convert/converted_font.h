// What the converters share once they have made a font's glyphs: the bounds
// of the format and of the library's store, and the target they write to.
#ifndef SHX_TOOL_CONVERTED_FONT_H
#define SHX_TOOL_CONVERTED_FONT_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <shx/font_model.h>

namespace Vorn {
namespace SHX {
namespace Tool {

/// The most bytes of one definition: shapes and big fonts store its length
/// as a signed 16-bit number, Unicode fonts as an unsigned one.
std::size_t MaxDefinitionSize(FontModel::Kind kind);

struct CodePageSet;

/// Checks a conversion's settings: the code page (0 for a Unicode font, else
/// one with a big-font set, which goes to set), the em and the tolerance.
bool CheckConversion(int codePage, int emUnits, double tolerance, const CodePageSet*& set, std::string& error);

/// An empty font for the glyphs: a big font of the set, or a Unicode font
/// when set is null.
FontModel::Font NewConvertedFont(const CodePageSet* set);

/// Writes a converted font; false and a reason when a Unicode font has more
/// glyphs than it can hold or a big font would not fit the library's store.
bool WriteConvertedFont(const FontModel::Font& font, FontModel::Bytes& bytes, std::string& error);

/// The characters and the file of a conversion from the command line: a big
/// font (bigFont a code page) takes its code page's set and one of its names
/// (output may name a folder); a Unicode font the --range arguments and
/// output, or unicodeDefault where output is empty (an empty default: output
/// is required). False and a usage error otherwise.
bool ConversionTarget(int bigFont, const std::string& output, const std::vector<std::string>& rangeArguments,
                      const std::string& unicodeDefault, std::vector<std::pair<char32_t, char32_t>>& ranges,
                      std::string& path, std::string& error);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
