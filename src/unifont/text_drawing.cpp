// Drawing characters and plain texts with a Unicode font.
#include <shx/unicode_font.h>

#include "shx_limits.h"
#include "unifont/font_engine.h"
#include "unifont/multibyte.h"

namespace Vorn {
namespace SHX {

namespace {

constexpr int kQuestionMark = 63;
constexpr int kShapeCollection = 2;
constexpr wchar_t kEscapeStart = L'%';

// A code-page character packed in 16 bits: a lead byte in the high byte makes
// it a double-byte character (high byte first), otherwise only the low byte counts.
bool CodePageCharToCode(unsigned short ch, unsigned int& code) {
    char bytes[2];
    const unsigned char high = static_cast<unsigned char>(ch >> 8);
    if (IsLocaleLeadByte(high)) {
        bytes[0] = static_cast<char>(high);
        bytes[1] = static_cast<char>(ch & 0xFF);
        return LocaleCharToCode(bytes, 2, code);
    }
    bytes[0] = static_cast<char>(ch & 0xFF);
    return LocaleCharToCode(bytes, 1, code);
}

}  // namespace

const SHGlyph* SHFontEngine::CollectGlyph(const SHFont& font, int code) {
    const SHGlyph* glyph = font.FindGlyph(code);
    if (glyph == nullptr && font.encoding != kShapeCollection) glyph = font.FindGlyph(kQuestionMark);
    return glyph;
}

int SHFont::DrawUCChar(int code, ASHDraw* sink) {
    code &= 0xFFFF;
    if (code == 0) return -1;
    const SHGlyph* glyphs[2] = {SHFontEngine::CollectGlyph(*this, code), nullptr};
    if (glyphs[0] == nullptr) return -1;
    SHFontEngine::DrawGlyphs(*this, glyphs, sink);
    return 0;
}

int SHFont::DrawChar(wchar_t ch, ASHDraw* sink) {
    if (encoding != 0) return DrawUCChar(static_cast<int>(ch), sink);
    unsigned int code = 0;
    if (!CodePageCharToCode(static_cast<unsigned short>(ch), code)) return -1;
    return DrawUCChar(static_cast<int>(code), sink);
}

bool SHFont::HasGlyph(unsigned short ch) const {
    unsigned int code = ch;
    if (encoding == 0 && !CodePageCharToCode(ch, code)) return false;
    // Code 0 is the font's header, never a character: DrawChar draws nothing for it.
    return code != 0 && FindGlyph(static_cast<int>(code)) != nullptr;
}

int SHFont::DrawUCText(const wchar_t* text, bool drawEscapes, bool raw, ASHDraw* sink) {
    return DrawText(text, drawEscapes, -1, raw, sink);
}

int SHFont::DrawText(const wchar_t* text, bool drawEscapes, int count, bool raw, ASHDraw* sink) {
    if (text == nullptr || count == 0) return 0;
    // -1 is no limit; below -1 the limit is -1 - count units, so -2 means one.
    long limit = count > 0 ? count : (count == -1 ? -1 : -1L - count);
    const SHGlyph* batch[kGlyphBatch + 1];
    int held = 0;
    int drawn = 0;
    auto flush = [&] {
        if (held == 0) return;
        batch[held] = nullptr;
        SHFontEngine::DrawGlyphs(*this, batch, sink);
        held = 0;
    };
    for (const wchar_t* at = text; *at != 0 && limit != 0; ++at) {
        if (limit > 0) --limit;
        if (*at == kEscapeStart && !raw) {
            flush();
            return drawn + DrawUCEscText(at, drawEscapes, sink);
        }
        // Units beyond 16 bits (a 32-bit wchar_t) have no glyph code of their own.
        const SHGlyph* glyph = SHFontEngine::CollectGlyph(*this, static_cast<int>(*at));
        if (glyph == nullptr) continue;
        batch[held++] = glyph;
        ++drawn;
        if (held == kGlyphBatch) flush();
    }
    flush();
    return drawn;
}

void SHFont::EmitUCChar(int code, int& emitted, bool draw, ASHDraw* sink) {
    if (draw) {
        const wchar_t unit[2] = {static_cast<wchar_t>(code), 0};
        DrawUCText(unit, true, true, sink);
    }
    ++emitted;
}

}  // namespace SHX
}  // namespace Vorn
