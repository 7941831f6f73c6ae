// The fonts a command draws with, checked by the tool's own reading of the
// files (for clear messages on fonts of the wrong kind) and opened by the
// library's text API.
#ifndef SHX_TOOL_FONT_SELECTION_H
#define SHX_TOOL_FONT_SELECTION_H

#include <string>

#include <shx/text.h>

#include "inspect/font_file_info.h"

namespace Vorn {
namespace SHX {
namespace Tool {

/// Which fonts to use; empty paths are not used. A Unicode font given as
/// `unicode` is drawn on its own; `normal` (with `big`, a big font) is a
/// shapes or Unicode font that takes a big font.
struct FontSelection {
    std::string normal;
    std::string big;
    std::string unicode;
};

/// Reads the fonts and checks each is of a kind for its place; false and a
/// one-line reason when not. `normal` gets what was read of the normal (or
/// the Unicode) font.
bool CheckFonts(const FontSelection& fonts, FontFileInfo& normal, std::string& error);
/// CheckFonts, then the fonts opened by the library; false and one line on failure.
bool OpenFonts(const FontSelection& fonts, Text::Font& font, std::string& error);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
