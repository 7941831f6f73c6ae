// Whether the pair draws a character with a glyph of its own: the decisions
// of character dispatch, taken without drawing anything.
#include <climits>
#include <shx/general_font.h>
#include <shx/unicode_font.h>
#include "engine/code_pages.h"
#include "engine/draw_state.h"
#include "fontfile/font_file.h"

namespace Vorn {
namespace SHX {

namespace {

bool UnifontHas(const SHFontSet& set, unsigned ch) {
    const SHFont* engine = set.normalDesc.shFont;
    return engine != nullptr && engine->HasUCGlyph(static_cast<int>(ch));
}

constexpr int kQuestionMarkCode = 63;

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

// Whether DrawShape draws code as itself: its own shape; or, with a Unicode
// normal font beside a big font, the Unicode font's glyph, which DrawShape
// hands the code to once the lookup has failed for the code and for the
// question mark as well.
bool ShapeDrawnAsItself(SHFontPair* pair, int code, SHDrawState* probe) {
    if (ShapeExists(pair, code, probe)) return true;
    const SHFontSet& set = *pair->fontSet;
    if (!NormalIsUnifont(set)) return false;
    if (ShapeExists(pair, kQuestionMarkCode, probe)) return false;
    return UnifontHas(set, static_cast<unsigned>(code));
}

}  // namespace

bool SHGeneralFont::HasGlyph(wchar_t wide) {
    if (fontPair == nullptr || fontPair->fontSet == nullptr) return false;
    // Beyond 16 bits there is no code to draw.
    if (BeyondSixteenBits(wide)) return false;
    unsigned ch = static_cast<unsigned>(wide);
    if (ch == 0) return false;
    if (ch == kDiameterSign) ch = kEmptySet;
    SHDrawState probe;
    probe.fontPair = fontPair;
    SHFontPair* pair = fontPair;
    const SHFontSet& set = *pair->fontSet;
    if (ch == kSpaceChar) return ShapeDrawnAsItself(pair, static_cast<int>(kSpaceChar), &probe);

    const bool uni = NormalIsUnifont(set);
    const bool special = ch == kEmptySet || ch == kDegreeSign || ch == kPlusMinusSign;
    const bool hasUC = uni && special && UnifontHas(set, ch);
    const bool bigLoaded = BigFontLoaded(set);
    if (hasUC) return true;
    if (bigLoaded) {
        // Their target shape, 0, is never drawn.
        if (ch >= kPrivateUseFirst && ch <= kPrivateUseLast) return false;
        if (gBigFontEncoding != 0) {
            const int code = BigFontCode(ch);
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
