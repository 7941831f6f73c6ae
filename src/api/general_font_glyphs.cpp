// Whether the pair draws a character with a glyph of its own: the decisions
// of character dispatch, taken without drawing anything.
#include <climits>
#include <shx/general_font.h>
#include <shx/unicode_font.h>
#include "engine/code_pages.h"
#include "engine/codepage_platform.h"
#include "engine/draw_state.h"
#include "fontfile/font_file.h"

namespace Vorn {
namespace SHX {

namespace {

constexpr unsigned kSpace = 0x0020;
constexpr unsigned kDegreeSign = 0x00B0;
constexpr unsigned kPlusMinusSign = 0x00B1;
constexpr unsigned kEmptySet = 0x2205;
constexpr unsigned kDiameterSign = 0x2300;
constexpr unsigned kPrivateUseFirst = 0xE800;
constexpr unsigned kPrivateUseLast = 0xE8FF;

bool UnifontHas(const SHFontSet& set, unsigned ch) {
    const SHFont* engine = set.normalDesc.shFont;
    return engine != nullptr && engine->HasUCGlyph(static_cast<int>(ch));
}

// The big-font code dispatch converts ch to, or -1.
int ConvertedCode(unsigned ch) {
    unsigned char b[2] = {0, 0};
    if (ch <= 0x7F) {
        b[0] = static_cast<unsigned char>(ch);
    } else {
        const int codePage = CharsetToCodePage(LocaleToCharset(EncodingLocale()));
        if (PlatformWideToMultiByte(static_cast<unsigned>(codePage), static_cast<std::uint16_t>(ch), b) < 1) return -1;
        if (b[0] == '?') return -1;
    }
    if (b[0] >= 32 && b[0] <= 127) return b[0];
    const int leadCodePage = CharsetToCodePage(EncodingClassCharset(gBigFontEncoding));
    if (PlatformIsLeadByte(static_cast<unsigned>(leadCodePage), b[0])) return b[0] * 256 + b[1];
    return b[0];
}

bool InBigFont(SHFontPair* pair, int code) {
    const SHFontSet& set = *pair->fontSet;
    if (set.bigStore == nullptr || set.bigIndexSize < 1) return false;
    BigIndexSlot slot{};
    return FindBigFontEntry(pair, static_cast<std::uint16_t>(code), &slot, set.bigStore, set.bigIndexOffset,
                            set.bigIndexSize) > 0;
}

// The shape lookup's first round: the code itself, no question mark.
bool ShapeExists(SHFontPair* pair, int code, SHDrawState* probe) {
    const SHFontSet& set = *pair->fontSet;
    if (NormalIsUnifont(set) && !BigFontLoaded(set)) return UnifontHas(set, static_cast<unsigned>(code));
    if (LocateNormalShape(pair, code, probe)) return true;
    const bool shapeFile = (set.normalDesc.typeFlags & kShapeFile) != 0;
    if (set.bigIndexSize == 0 && !shapeFile) return false;
    if (!BigFontLoaded(set) || set.bigStore == nullptr) return false;
    BigIndexSlot slot{};
    return FindBigFontEntry(pair, static_cast<std::uint16_t>(code), &slot, set.bigStore, set.bigIndexOffset,
                            set.bigIndexSize) > 0 &&
           slot.position <= static_cast<std::uint32_t>(INT32_MAX);
}

}  // namespace

bool SHGeneralFont::HasGlyph(wchar_t wide) {
    if (fontPair == nullptr || fontPair->fontSet == nullptr) return false;
    // Beyond 16 bits there is no code to draw.
    if (static_cast<unsigned long>(wide) > 0xFFFFu) return false;
    unsigned ch = static_cast<unsigned>(wide);
    if (ch == 0) return false;
    if (ch == kDiameterSign) ch = kEmptySet;
    SHDrawState probe;
    probe.fontPair = fontPair;
    SHFontPair* pair = fontPair;
    const SHFontSet& set = *pair->fontSet;
    if (ch == kSpace) return ShapeExists(pair, static_cast<int>(kSpace), &probe);

    const bool uni = NormalIsUnifont(set);
    const bool special = ch == kEmptySet || ch == kDegreeSign || ch == kPlusMinusSign;
    const bool hasUC = uni && special && UnifontHas(set, ch);
    const bool bigLoaded = BigFontLoaded(set);
    if (hasUC) return true;
    if (bigLoaded) {
        // Their target shape, 0, is never drawn.
        if (ch >= kPrivateUseFirst && ch <= kPrivateUseLast) return false;
        if (gBigFontEncoding != 0) {
            const int code = ConvertedCode(ch);
            if (code >= 0 && InBigFont(pair, code)) return true;
        }
    }
    if (uni) return UnifontHas(set, ch);
    if (ch == kDegreeSign) return ShapeExists(pair, 256, &probe);
    if (ch == kPlusMinusSign) return ShapeExists(pair, 257, &probe);
    if (ch == kEmptySet) return ShapeExists(pair, 258, &probe);
    const bool redirected = ch == 256 || ch == 257 || ch == 258;
    if (!redirected && LocateNormalShape(pair, static_cast<int>(ch), &probe)) return true;
    if (bigLoaded) return false;
    return ShapeExists(pair, static_cast<int>(ch), &probe);
}

}  // namespace SHX
}  // namespace Vorn
