// Straight moves of the general engine: vectors' emission, displacements
// (codes 8 and 9, zero bulges) and the extended sub-shape of big fonts.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "engine/engine.h"
#include "engine/shape_ops.h"
#include "engine/shape_steps.h"
#include "geometry/xform.h"

namespace Vorn {
namespace SHX {

namespace {

shpoint3 Scaled(const shpoint3& v, double s) { return ScaledStep(v, s); }

int SignedByte(int v) { return SignedOperand(v); }

void MoveBy(SHDrawState* state, const shpoint3& d) {
    state->target = state->cursor + d;
    EmitStraightMove(state);
    state->cursor = state->target;
}

void MoveInUnits(SHDrawState* state, int dx, int dy) { MoveBy(state, UnitsStep(state->dirVec, state->unitScale, dx, dy)); }

// A displacement with an extended sub-shape's own x and y unit lengths.
void MoveInExtendedUnits(SHDrawState* state, int dx, int dy) {
    shpoint3 d;
    if (dy == 0) {
        d = Scaled(state->dirVec[0], dx * state->extScaleX);
    } else if (dx == 0) {
        d = Scaled(state->dirVec[4], dy * state->extScaleY);
    } else {
        d = TextMatrixApply(shpoint3(dx * state->extScaleX, dy * state->extScaleY, 0.0));
    }
    MoveBy(state, d);
}

// The advance back over a placed sub-shape, in whole units; a degenerate
// descriptor (not finite, or far out of range) gives no advance.
int BackAdvance(double height, double charWidth) {
    const double back = std::trunc((height - charWidth) + charWidth + 3.0);
    if (!(back > -32768.0 && back < 32768.0)) return 0;
    return static_cast<int>(back);
}

}  // namespace

void EmitStraightMove(SHDrawState* state) { EmitStraightMoveInline(state); }

void ShapeDisplacement(SHDrawState* state, int dx, int dy) {
    if (dx == 0 && dy == 0) {
        state->pendingOp = 0;  // ends the lists of codes 9 and 13
        return;
    }
    if (state->skipNext) return;
    dx = SignedByte(dx);
    dy = SignedByte(dy);
    if (state->extScaled == 1) {
        MoveInExtendedUnits(state, dx, dy);
        return;
    }
    MoveInUnits(state, dx, dy);
}

void ExtendedSubShape(SHDrawState* state, int hi, SHPageStore* store) {
    const int lo = TakeByte(state, store);
    const int x = TakeByte(state, store);
    const int y = TakeByte(state, store);
    const int w = TakeByte(state, store);
    const int h = TakeByte(state, store);
    // lo is added as read: past the end of the data it is -1 and lowers the
    // code by one, as the placement bytes after it also count as -1.
    const int code = (hi & 255) * 256 + lo;

    // After a load with a big font the staging descriptor is that font's.
    const SHFontDesc* big = state->fontPair != nullptr ? state->fontPair->staging : nullptr;
    const double height = big != nullptr ? big->height : 1.0;
    const double charWidth = big != nullptr ? big->charWidth : 1.0;
    // Evaluated in this order on purpose: stored fonts are laid out by it.
    state->extScaleX = state->unitScale * ((w / charWidth + w) / ((height - charWidth) + charWidth));
    state->extScaleY = state->unitScale * (h / height);

    state->extScaled = 0;
    state->penDown = 0;  // the placement move never draws
    ShapeDisplacement(state, x, y);

    state->extScaled = 1;
    DrawShape(state, code, 0);  // a failing sub-shape does not fail the caller

    const int back = BackAdvance(height, charWidth);
    if (back == 0) {
        state->pendingOp = 0;
    } else if (!state->skipNext) {
        if (state->extScaled == 1) {
            MoveInExtendedUnits(state, -back, 0);
        } else {
            // A nested extended sub-shape cleared extScaled: a plain vector back.
            MoveBy(state, Scaled(state->dirVec[0], -back * state->unitScale));
        }
    }

    state->extScaled = 0;
    // Exactly reverses the placement, with the values it used.
    const int px = SignedByte(x);
    const int py = SignedByte(y);
    if (px == 0 && py == 0) {
        state->pendingOp = 0;
    } else if (!state->skipNext) {
        MoveInUnits(state, -px, -py);
    }
}

}  // namespace SHX
}  // namespace Vorn
