// Running a decoded shape program. Its moves' displacements depend only on
// the unit scale, the state's direction table and the text matrix, so they
// are computed once per placement, by the same step functions the byte
// interpreter uses, and kept; each run then adds them to the cursor exactly
// as the interpreter adds the ones it computes. Every other operation calls
// the very function the interpreter calls for its command.
#include <cstring>
#include "engine/decoded_shape.h"
#include "engine/shape_ops.h"
#include "engine/shape_steps.h"
#include "geometry/xform.h"

namespace Vorn {
namespace SHX {

namespace {

// The placement a program's displacements are computed under, kept after
// its operations as the bytes of: the unit scale, the direction table, the
// text matrix's linear part (its first three rows).
constexpr std::size_t kScaleBytes = sizeof(double);
constexpr std::size_t kDirBytes = sizeof(shpoint3) * 16;
constexpr std::size_t kMatrixBytes = sizeof(shpoint3) * 3;
constexpr std::size_t kKeyBytes = kScaleBytes + kDirBytes + kMatrixBytes;
static_assert(kKeyBytes == 8 * kPlacementDoubles, "the key fills its room");
static_assert(sizeof(shpoint3) == 24, "a point is three doubles");
static_assert(sizeof(SHDrawState::dirVec) == kDirBytes, "the direction table is 16 points");

bool SamePlacement(const SHDrawState* state, const unsigned char* key) {
    return std::memcmp(key, &state->unitScale, kScaleBytes) == 0 &&
           std::memcmp(key + kScaleBytes + kDirBytes, gTextMatrix.mat.row, kMatrixBytes) == 0 &&
           std::memcmp(key + kScaleBytes, state->dirVec, kDirBytes) == 0;
}

void KeepPlacement(const SHDrawState* state, unsigned char* key) {
    std::memcpy(key, &state->unitScale, kScaleBytes);
    std::memcpy(key + kScaleBytes, state->dirVec, kDirBytes);
    std::memcpy(key + kScaleBytes + kDirBytes, gTextMatrix.mat.row, kMatrixBytes);
}

// The displacements of the moves, in order, for the state's placement: the
// unit scale followed through the scale operations as ScaleBy changes it.
void FillDisplacements(const SHDrawState* state, const std::uint32_t* words, unsigned char* out) {
    double u = state->unitScale;
    const std::uint32_t end = words[kDecodedOpsEnd];
    for (std::uint32_t i = kDecodedOps; i < end; ++i) {
        const std::uint32_t op = words[i];
        const int a = static_cast<int>((op >> 8) & 0xFF);
        const int b = static_cast<int>((op >> 16) & 0xFF);
        shpoint3 d;
        switch (op & 0xFF) {
            case kOpVector:
                d = VectorStep(state->dirVec, u, a);
                break;
            case kOpDisp:
                d = UnitsStep(state->dirVec, u, SignedOperand(a), SignedOperand(b));
                break;
            case kOpScale: {
                const double factor = a;
                if (b != 0) u /= factor;
                else u *= factor;
                continue;
            }
            case kOpFraction:
                ++i;
                continue;
            default:
                continue;
        }
        const double bytes[3] = {d.x, d.y, d.z};
        std::memcpy(out, bytes, sizeof bytes);
        out += sizeof bytes;
    }
}

// The kept displacements, filled first when the placement differs (bit for
// bit) from the one they were filled under.
const unsigned char* Displacements(const SHDrawState* state, std::uint32_t* words) {
    std::uint32_t* room = words + words[kDecodedOpsEnd];
    unsigned char* key = reinterpret_cast<unsigned char*>(room + 1);
    unsigned char* steps = key + kKeyBytes;
    if (room[0] == 0 || !SamePlacement(state, key)) {
        FillDisplacements(state, words, steps);
        KeepPlacement(state, key);
        room[0] = 1;
    }
    return steps;
}

}  // namespace

int RunDecodedShape(SHDrawState* state, std::uint32_t* words) {
    const std::int32_t name = static_cast<std::int32_t>(words[kDecodedNameBytes]);
    const unsigned char* steps = Displacements(state, words);
    state->pendingOp = 0;
    state->penDown = 1;
    const std::uint32_t end = words[kDecodedOpsEnd];
    for (std::uint32_t i = kDecodedOps; i < end; ++i) {
        const std::uint32_t op = words[i];
        const std::uint32_t kind = op & 0xFF;
        if (kind <= kOpDisp) {
            // A vector or displacement: as MoveBy does it, with the kept step.
            double d[3];
            std::memcpy(d, steps, sizeof d);
            steps += sizeof d;
            state->target = state->cursor + shpoint3(d[0], d[1], d[2]);
            EmitStraightMoveInline(state);
            state->cursor = state->target;
            continue;
        }
        // The pen, next commonest, before the operands are taken apart.
        if (kind == kOpPenUp) {
            state->penDown = 0;
            continue;
        }
        if (kind == kOpPenDown) {
            if (state->drawMode != 0) WidenBox(state, state->cursor, state->target);
            state->penDown = 1;
            continue;
        }
        const int a = static_cast<int>((op >> 8) & 0xFF);
        const int b = static_cast<int>((op >> 16) & 0xFF);
        switch (kind) {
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
