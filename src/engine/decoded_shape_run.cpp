// Running a decoded shape program: each operation calls the very move, arc
// and scale functions the byte interpreter calls for its command, so every
// value drawn is computed by the same operations in the same order.
#include "engine/decoded_shape.h"
#include "engine/shape_ops.h"

namespace Vorn {
namespace SHX {

bool gRunDecodedShapes = true;

int RunDecodedShape(SHDrawState* state, const std::uint32_t* words, std::uint32_t count) {
    const std::int32_t name = static_cast<std::int32_t>(words[kDecodedNameBytes]);
    state->pendingOp = 0;
    state->penDown = 1;
    for (std::uint32_t i = kDecodedOps; i < count; ++i) {
        const std::uint32_t op = words[i];
        const int a = static_cast<int>((op >> 8) & 0xFF);
        const int b = static_cast<int>((op >> 16) & 0xFF);
        switch (op & 0xFF) {
            case kOpDisp:
                ShapeDisplacement(state, a, b);
                break;
            case kOpVector:
                VectorByte(state, a);
                break;
            case kOpPenDown:
                if (state->drawMode != 0) WidenBox(state, state->cursor, state->target);
                state->penDown = 1;
                break;
            case kOpPenUp:
                state->penDown = 0;
                break;
            case kOpScale:
                ScaleBy(state, a, b != 0);
                break;
            case kOpPush:
                if (state->stackDepth >= 4 || state->stackDepth < 0) {
                    state->workLeft -= name + static_cast<std::int32_t>(op >> 8);
                    return -1;
                }
                state->posStack[state->stackDepth++] = state->cursor;
                break;
            case kOpPop:
                if (state->stackDepth <= 0 || state->stackDepth > 4) {
                    state->workLeft -= name + static_cast<std::int32_t>(op >> 8);
                    return -1;
                }
                state->cursor = state->posStack[--state->stackDepth];
                break;
            case kOpOctant:
                OctantArc(state, a, b);
                break;
            case kOpFraction: {
                const std::uint32_t tail = words[++i];
                FractionalArcOf(state, a, b, static_cast<int>(op >> 24), static_cast<int>((tail >> 8) & 0xFF),
                                static_cast<int>((tail >> 16) & 0xFF));
                break;
            }
            case kOpBulge:
                BulgeArcTo(state, a, b, static_cast<int>(op >> 24));
                break;
            default:
                break;
        }
    }
    state->pendingOp = 0;
    state->workLeft -= name + static_cast<std::int32_t>(words[kDecodedCost]);
    return 0;
}

}  // namespace SHX
}  // namespace Vorn
