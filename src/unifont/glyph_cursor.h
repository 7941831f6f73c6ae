// The one way the Unicode engine reads a glyph's program.
#ifndef SHX_UNIFONT_GLYPH_CURSOR_H
#define SHX_UNIFONT_GLYPH_CURSOR_H

#include <shx/unicode_font.h>

namespace Vorn {
namespace SHX {

/// Reads a glyph's program byte by byte and reports the end of the record:
/// a program that runs past its last byte (no end command, operands or lists
/// cut short) ends there instead of reading on.
class GlyphCursor {
public:
    explicit GlyphCursor(const SHGlyph& glyph)
        : at_(glyph.bytes + (glyph.nameSize < glyph.byteCount ? glyph.nameSize : glyph.byteCount)),
          end_(glyph.bytes + glyph.byteCount) {}

    /// The next byte as 0 to 255; false at the end of the record.
    bool Take(int& value) {
        if (at_ >= end_) return false;
        value = *at_++;
        return true;
    }
    /// The next byte as a signed byte, -128 to 127; false at the end of the record.
    bool TakeSigned(int& value) {
        if (!Take(value)) return false;
        if (value > 127) value -= 256;
        return true;
    }
    /// The next byte without taking it; false at the end of the record.
    bool Peek(int& value) const {
        if (at_ >= end_) return false;
        value = *at_;
        return true;
    }

private:
    const unsigned char* at_;
    const unsigned char* end_;
};

}  // namespace SHX
}  // namespace Vorn

#endif
