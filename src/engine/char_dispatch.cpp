// Character dispatch: one UTF-16 character to one shape of the pair, through
// the special characters, the big font's code page and the question mark.
#include <shx/unicode_font.h>
#include "engine/code_pages.h"
#include "engine/codepage_platform.h"
#include "engine/engine.h"
#include "fontfile/font_file.h"

namespace Vorn {
namespace SHX {

namespace {

constexpr unsigned kSpace = kSpaceChar;
constexpr int kQuestionMark = 63;

constexpr PrivateUseMap MakePrivateUseMap() {
    PrivateUseMap map{};
    for (unsigned i = 0; i < 256; ++i) map.entry[i] = {0, static_cast<std::uint16_t>(kPrivateUseFirst + i)};
    return map;
}

bool UnifontHasGlyph(const SHFontSet& set, unsigned ch) {
    const SHFont* engine = set.normalDesc.shFont;
    return engine != nullptr && engine->HasUCGlyph(static_cast<int>(ch));
}

}  // namespace

PrivateUseMap gPrivateUseMap = MakePrivateUseMap();

int BigFontCode(unsigned ch) {
    unsigned char b[2] = {0, 0};
    if (ch <= 0x7F) {
        b[0] = static_cast<unsigned char>(ch);
    } else {
        const int codePage = CharsetToCodePage(LocaleToCharset(EncodingLocale()));
        if (PlatformWideToMultiByte(static_cast<unsigned>(codePage), static_cast<std::uint16_t>(ch), b) < 1) {
            return -1;
        }
        if (b[0] == '?') return -1;
    }
    const int signedLead = b[0] < 0x80 ? b[0] : b[0] - 256;
    if (signedLead >= 32 && signedLead <= 127) return b[0];
    const int leadCodePage = CharsetToCodePage(EncodingClassCharset(gBigFontEncoding));
    if (PlatformIsLeadByte(static_cast<unsigned>(leadCodePage), b[0])) return b[0] * 256 + b[1];
    return b[0];  // a single byte of the upper half, unsigned
}

int DispatchChar(SHDrawState* state, wchar_t wide) {
    state->workLeft = kMaxCommandsPerChar;
    // No font has a glyph beyond 16 bits: such a value is a character without
    // one and gets the question mark, rather than the glyph of its low 16 bits.
    if (BeyondSixteenBits(wide)) return DrawShape(state, kQuestionMark, 0);
    unsigned ch = static_cast<unsigned>(wide);

    if (ch == kDiameterSign) ch = kEmptySet;
    // Chosen: a space is drawn in every mode as it stands; raising the mode
    // above 2 would change nothing, and mode 1 is not raised.
    if (ch == kSpace) return DrawShape(state, static_cast<int>(kSpace), 0);

    SHFontPair* pair = state->fontPair;
    const SHFontSet* set = pair != nullptr ? pair->fontSet : nullptr;
    if (set == nullptr) return -1;

    const bool uni = NormalIsUnifont(*set);
    const bool special = ch == kEmptySet || ch == kDegreeSign || ch == kPlusMinusSign;
    const bool hasUC = uni && special && UnifontHasGlyph(*set, ch);
    const bool bigLoaded = BigFontLoaded(*set);

    if (bigLoaded) {
        if (hasUC) return DrawShape(state, static_cast<int>(ch), 1);
        if (ch >= kPrivateUseFirst && ch <= kPrivateUseLast) {
            return DrawShape(state, gPrivateUseMap.entry[ch - kPrivateUseFirst].target, 0);
        }
        if (gBigFontEncoding != 0) {
            const int code = BigFontCode(ch);
            if (code >= 0 && set->bigStore != nullptr) {
                BigIndexSlot slot = {};
                // The probes count against the character's budget like the lookup's own.
                const int probes = FindBigFontEntryCharged(state, pair, static_cast<std::uint16_t>(code), &slot);
                if (probes > 0) return DrawFoundBigShape(state, code, slot, probes);
            }
        }
    } else if (hasUC) {
        return DrawShape(state, static_cast<int>(ch), 1);
    }

    if (uni) {
        if (UnifontHasGlyph(*set, ch)) return DrawShape(state, static_cast<int>(ch), 1);
    } else {
        if (ch == kDegreeSign) return DrawShape(state, kDegreeShape, 0);
        if (ch == kPlusMinusSign) return DrawShape(state, kPlusMinusShape, 0);
        if (ch == kEmptySet) return DrawShape(state, kDiameterShape, 0);
        const bool redirected = ch == 256 || ch == 257 || ch == 258;
        std::uint32_t nameBytes = 0;
        if (!redirected && LocateNormalShape(pair, static_cast<int>(ch), state, &nameBytes)) {
            return DrawLocatedNormalShape(state, static_cast<int>(ch), nameBytes);
        }
    }
    if (uni || bigLoaded) return DrawShape(state, kQuestionMark, 0);
    return DrawShape(state, static_cast<int>(ch), 0);
}

}  // namespace SHX
}  // namespace Vorn
