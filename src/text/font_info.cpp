// What a Font answers about itself.
#include "text/font_data.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

const std::string kNoPath;

bool AskPair(FontData& f, char32_t code) {
    // A Unicode font alone is drawn by its code (DrawUCChar), so its glyph is
    // looked up by the code too, not as a code-page character.
    if (f.unicode) return f.unicode->HasUCGlyph(static_cast<int>(code));
    return f.general->HasGlyph(static_cast<wchar_t>(code));
}

}  // namespace

bool HasGlyphLocked(FontData& f, char32_t code) {
    // Codes beyond 16 bits have no glyph in any SHX font.
    if (code == 0 || code > 0xFFFF) return false;
    if (f.glyphKnown.empty()) f.glyphKnown.assign(0x10000, 0);
    std::uint8_t& known = f.glyphKnown[code];
    if (known == 0) known = AskPair(f, code) ? 1 : 2;
    return known == 1;
}

FontKind Font::kind() const { return data_ ? data_->kind : FontKind::kShapes; }
bool Font::has_big_font() const { return data_ && !data_->bigPath.empty(); }
int Font::ascent() const { return data_ ? data_->ascent : 0; }
int Font::descent() const { return data_ ? data_->descent : 0; }
const std::string& Font::path() const { return data_ ? data_->path : kNoPath; }
const std::string& Font::big_path() const { return data_ ? data_->bigPath : kNoPath; }

bool Font::HasGlyph(char32_t character) const {
    if (!data_) return false;
    std::lock_guard<std::mutex> lock(data_->use);
    DrawSection section(data_->encodingClass);
    return HasGlyphLocked(*data_, character);
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
