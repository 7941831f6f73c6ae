/*
 * Decides whether the chosen font files fit their roles before the library opens them. CheckFonts
 * reads each file and refuses a wrong kind with a message naming the path; OpenFonts runs it
 * first, then opens the same choice through the text API.
 */
#include "layout/font_selection.h"

namespace Vorn {
namespace SHX {
namespace Tool {

bool CheckFonts(const FontSelection& fonts, FontFileInfo& normal, std::string& error) {
    // A Unicode font takes precedence: when it is set, the normal and big paths are not even read.
    if (!fonts.unicode.empty()) {
        if (!ReadFontFile(fonts.unicode, normal, error)) return false;
        if (normal.kind != FontKind::kUnifont) {
            error = fonts.unicode + " is a " + KindName(normal.kind) + ", not a Unicode font";
            return false;
        }
        return true;
    }
    if (!ReadFontFile(fonts.normal, normal, error)) return false;
    // A shapes font must start at code 0, the font information; one starting at 65, say, is
    // refused.
    if (normal.kind == FontKind::kShapes && normal.firstCode != 0) {
        error = fonts.normal + " is a shape file (its codes start at " + std::to_string(normal.firstCode) +
                ", not 0), not a text font";
        return false;
    }
    if (normal.kind == FontKind::kUnifont && normal.encoding == 2) {
        error = fonts.normal + " is a collection of shapes (encoding 2), not a text font";
        return false;
    }
    if (!fonts.big.empty()) {
        FontFileInfo big;
        if (!ReadFontFile(fonts.big, big, error)) return false;
        if (big.kind != FontKind::kBigFont) {
            error = fonts.big + " is a " + KindName(big.kind) + "; the extended font must be a big font";
            return false;
        }
    }
    return true;
}

bool OpenFonts(const FontSelection& fonts, Text::Font& font, std::string& error) {
    FontFileInfo normal;
    if (!CheckFonts(fonts, normal, error)) return false;
    // Must choose in the same order as CheckFonts, or a font that was not checked would be opened.
    Text::Expected<Text::Font> f = !fonts.unicode.empty() ? Text::Font::Open(fonts.unicode)
                                                          : Text::Font::Open(fonts.normal, fonts.big);
    if (!f) {
        error = f.error().message;
        return false;
    }
    // Assigned only after success, so on failure the caller's font stays as it was.
    font = *f;
    return true;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
