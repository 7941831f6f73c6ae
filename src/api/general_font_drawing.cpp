// Per-handler drawing members of the general font: mode, measured box, pen,
// characters, ascent and descent.
#include <shx/general_font.h>
#include <shx/unicode_font.h>
#include "engine/engine.h"
#include "engine/shape_ops.h"
#include "fontfile/font_file.h"

namespace Vorn {
namespace SHX {

namespace {

constexpr std::uint32_t kLoadedUnifont = 0x10;
constexpr int kDefaultAscent = 20;
constexpr int kDefaultDescent = 8;

// A null handler means the template. Chosen: before any load there is no
// template, and the members then do nothing rather than touch a null record.
SHDrawState* RecordOf(SHDrawState* templateState, SHDrawHandler* handler) {
    return handler != nullptr ? handler->state : templateState;
}

// Shape 0 of a shapes font or big font: after its name, the units above and
// below the baseline.
void ReadFontInfoShape(SHDrawState* state, int& ascent, int& descent) {
    state->workLeft = kMaxCommandsPerChar;
    if (state->fontPair == nullptr) return;
    SHPageStore* store = LocateShape(state->fontPair, 0, state);
    if (store == nullptr) return;
    state->bufCount = 0;
    // A name that runs to the end of the data ends the reading; both values keep
    // what they had.
    if (!SkipShapeName(state, store)) return;
    ascent = TakeByte(state, store);
    descent = TakeByte(state, store);
}

}  // namespace

void SHGeneralFont::SetTexExMode(_SHXFontDrawingMode mode, SHDrawHandler* handler) {
    if ((loadedKinds & kLoadedUnifont) != 0 && uniFont != nullptr) uniFont->SetTexExMode(static_cast<int>(mode));
    SHDrawState* record = RecordOf(templateState, handler);
    if (record != nullptr) record->drawMode = static_cast<std::int16_t>(mode);
}

void SHGeneralFont::GetExtents(double& minX, double& maxX, double& minY, double& maxY, SHDrawHandler* handler) {
    if ((loadedKinds & kLoadedUnifont) != 0 && uniFont != nullptr) {
        uniFont->GetExtents(minX, maxX, minY, maxY);
        return;
    }
    const SHDrawState* record = RecordOf(templateState, handler);
    if (record == nullptr) return;
    minX = record->boxMin.x;
    maxX = record->boxMax.x;
    minY = record->boxMin.y;
    maxY = record->boxMax.y;
}

void SHGeneralFont::InitTextExt(SHDrawHandler* handler) {
    if ((loadedKinds & kLoadedUnifont) != 0 && uniFont != nullptr) {
        uniFont->InitTextExt();
        return;
    }
    SHDrawState* record = RecordOf(templateState, handler);
    if (record == nullptr) return;
    // The origin, not an empty box: a measurement always includes (0, 0).
    record->boxMin = shpoint3();
    record->boxMax = shpoint3();
}

void SHGeneralFont::SetCursorPos(const shpoint3& pos, SHDrawHandler* handler) {
    SHDrawState* record = RecordOf(templateState, handler);
    if (record != nullptr) record->cursor = pos;
}

void SHGeneralFont::DrawChar(wchar_t ch, SHDrawHandler* handler) {
    SHDrawState* record = RecordOf(templateState, handler);
    if (record != nullptr) DispatchChar(record, ch);
}

// A Unicode normal font without an engine object here answers 0, as one
// without a header glyph does.
int SHGeneralFont::GetFontAscent() {
    const SHFontSet* set = templateState != nullptr && templateState->fontPair != nullptr
                               ? templateState->fontPair->fontSet
                               : nullptr;
    if (set != nullptr && NormalIsUnifont(*set)) return uniFont != nullptr ? uniFont->GetFontAscent() : 0;
    int ascent = kDefaultAscent;
    int descent = 0;
    if (templateState != nullptr) ReadFontInfoShape(templateState, ascent, descent);
    return ascent;
}

int SHGeneralFont::GetFontDescent() {
    const SHFontSet* set = templateState != nullptr && templateState->fontPair != nullptr
                               ? templateState->fontPair->fontSet
                               : nullptr;
    if (set != nullptr && NormalIsUnifont(*set)) return uniFont != nullptr ? uniFont->GetFontDescent() : 0;
    int ascent = 0;
    int descent = kDefaultDescent;
    if (templateState != nullptr) ReadFontInfoShape(templateState, ascent, descent);
    return descent;
}

}  // namespace SHX
}  // namespace Vorn
