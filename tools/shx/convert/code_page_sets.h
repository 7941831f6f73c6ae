// The big fonts the converters write: for each code page, the file names the
// library takes as its big font, the escape ranges and the standard set of
// double-byte codes, with the character each code stands for.
#ifndef SHX_TOOL_CODE_PAGE_SETS_H
#define SHX_TOOL_CODE_PAGE_SETS_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <shx/font_model.h>

namespace Vorn {
namespace SHX {
namespace Tool {

struct CodePageSet {
    int codePage;
    int encodingClass;
    std::vector<std::string> names;
    std::vector<FontModel::EscapeRange> escapes;
    // The character set written by default: lead-byte ranges and trail-byte
    // ranges of the double-byte codes.
    std::vector<std::pair<int, int>> leads;
    std::vector<std::pair<int, int>> trails;
    // Lead bytes beyond the standard set that a font may also hold (Big5's
    // less frequent hanzi).
    std::vector<std::pair<int, int>> extendedLeads;
};

/// The set of a code page (932, 936, 949, 950), or null.
const CodePageSet* FindCodePageSet(int codePage);

/// A glyph to write: its code in the font and the character it stands for.
struct CodeTarget {
    std::uint16_t code;
    char32_t character;
};

/// The codes of the set that some character reaches through the library's
/// dispatch, in code order; extended: also those of the extended lead bytes.
std::vector<CodeTarget> BigFontTargets(const CodePageSet& set, bool extended = false);

/// The file names the library takes as a big font of the code page (the
/// first is the one written by default); empty for other code pages.
std::vector<std::string> BigFontFileNames(int codePage);

/// Where a converted big font goes: output names a folder (or is empty, the
/// current one) and the file takes the code page's first name, or it names a
/// file that must carry one of the code page's names. False and a reason
/// otherwise.
bool BigFontOutputPath(int codePage, const std::string& output, std::string& path, std::string& error);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
