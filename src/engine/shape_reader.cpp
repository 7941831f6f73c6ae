// Reading shape bytes through the drawing state's 32-byte read-ahead buffer.
#include "engine/engine.h"
#include "engine/shape_ops.h"

namespace Vorn {
namespace SHX {

int RefillAndTakeByte(SHDrawState* state, SHPageStore* store) {
    constexpr std::uint32_t kReadAhead = sizeof state->readBuf;
    state->bufCount = 0;
    if (store == nullptr) return -1;
    // The store clamps every read at the end of its data.
    const std::uint32_t got = store->Read(state->readBuf, kReadAhead);
    state->bufPtr = state->readBuf;
    state->bufCount = static_cast<std::int16_t>(got > kReadAhead ? kReadAhead : got);
    if (state->bufCount == 0) return -1;
    --state->bufCount;
    return *state->bufPtr++;
}

bool SkipShapeName(SHDrawState* state, SHPageStore* store) {
    for (;;) {
        // Every name byte costs a unit of the character's budget: a sub-shape
        // with a long name, called many times, would otherwise read without bound.
        if (state->workLeft <= 0) return false;
        --state->workLeft;
        const int b = TakeByte(state, store);
        if (b == 0) return true;
        if (b < 0) return false;
    }
}

std::int32_t UnreadPosition(const SHDrawState* state, const SHPageStore* store) {
    const std::int32_t held = state->bufCount > 0 ? state->bufCount : 0;
    return store->pos - held;
}

}  // namespace SHX
}  // namespace Vorn
