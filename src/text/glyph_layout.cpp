// A glyph drawn by its code, as a chart shows it: the character that
// reaches the code, laid out on its own.
#include <string>

#include <shx/text.h>

#include "text/font_data.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

// The codes a shapes font keeps the three drafting signs under, and the
// characters the dispatch draws from them.
char32_t ShapesCharacter(std::uint32_t code) {
    switch (code) {
        case 256: return 0x00B0;
        case 257: return 0x00B1;
        case 258: return 0x2205;
        // These characters are drawn from 256 to 258, so nothing reaches the
        // glyphs stored under their own codes.
        case 0x00B0:
        case 0x00B1:
        case 0x2205:
        case 0x2300: return 0;
        default: return code;
    }
}

}  // namespace

char32_t CodeCharacter(const Font& font, std::uint32_t code, GlyphSource source) {
    const std::shared_ptr<FontData>& f = font.data();
    if (!f || code == 0 || code == '\n' || code == '\r' || code > 0xFFFF) return 0;
    if (source == GlyphSource::kBig) {
        if (f->bigPath.empty()) return 0;
        return BigFontCharacter(f->encodingClass, code);
    }
    return f->kind == FontKind::kUnifont ? code : ShapesCharacter(code);
}

Expected<Result> LayoutGlyph(const Font& font, std::uint32_t code, const Style& style, const Options& options,
                             GlyphSource source) {
    if (!font.data()) return Error{ErrorCode::kInvalidArgument, "no font: open one with Font::Open or Font::OpenBundled", -1};
    if (source == GlyphSource::kBig && !font.has_big_font()) {
        return Error{ErrorCode::kInvalidArgument, "the font has no big font", -1};
    }
    const char32_t character = CodeCharacter(font, code, source);
    if (character == 0) {
        return Error{ErrorCode::kInvalidArgument,
                     "no character reaches the glyph of code " + std::to_string(code), -1};
    }
    Options plain = options;
    plain.escapes = false;
    plain.tab_width = 0.0;
    return Layout(font, std::u32string(1, character), style, plain);
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
