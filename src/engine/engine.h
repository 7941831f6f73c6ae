// The general engine: character dispatch and the shape interpreter.
#ifndef SHX_ENGINE_ENGINE_H
#define SHX_ENGINE_ENGINE_H

#include "engine/draw_state.h"

namespace Vorn {
namespace SHX {

struct BigIndexSlot;

/// Whether the engine takes its shortcuts: plain shapes run from their
/// decoded form, and a big-font shape found by the dispatch is drawn without
/// being looked up again. On, except where a test turns it off to compare
/// both ways of drawing.
extern bool gEngineShortcuts;

/// Draws one UTF-16 character; the result of the DrawShape call it makes.
int DispatchChar(SHDrawState* state, wchar_t ch);
/// Draws shape code; unicode non-zero sends it to the pair's Unicode font.
/// 0 drawn, -1 failed.
int DrawShape(SHDrawState* state, int code, int unicode);
/// DrawShape(state, code, 0) for a code LocateNormalShape has just found
/// (the normal store left at its definition), without looking it up again.
int DrawLocatedNormalShape(SHDrawState* state, int code, std::uint32_t nameBytes);

/// DrawShape(state, code, 0) for a code the dispatch has just found in the
/// big font's index at slot after probes probes (and charged).
int DrawFoundBigShape(SHDrawState* state, int code, const BigIndexSlot& slot, int probes);

/// TakeByte when the read-ahead buffer holds nothing usable: refills it.
int RefillAndTakeByte(SHDrawState* state, SHPageStore* store);

/// Next byte of the shape being read through the state's read-ahead buffer,
/// or -1 at the end of the data. Inline: it runs once per program byte.
inline int TakeByte(SHDrawState* state, SHPageStore* store) {
    // A handler's record starts as a byte copy of the template, so its bufPtr
    // may point into the template's buffer: only a pointer into this record's
    // own buffer, with the count inside it, is trusted.
    const unsigned char* p = state->bufPtr;
    if (state->bufCount > 0 && p >= state->readBuf && p + state->bufCount <= state->readBuf + sizeof state->readBuf) {
        --state->bufCount;
        ++state->bufPtr;
        return *p;
    }
    return RefillAndTakeByte(state, store);
}

}  // namespace SHX
}  // namespace Vorn

#endif
