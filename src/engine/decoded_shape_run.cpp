// Running a decoded shape program. Its moves' displacements depend only on
// the unit scale, the state's direction table and the text matrix, so from a
// program's second run on they are kept per placement, computed by the same
// step functions the byte interpreter uses while the run that fills them
// goes on; each run then adds them to the cursor exactly as the interpreter
// adds the ones it computes. Every other operation calls the very function
// the interpreter calls for its command.
#include <cstring>
#include <new>
#include "engine/decoded_shape.h"
#include "engine/shape_ops.h"
#include "engine/shape_steps.h"
#include "geometry/xform.h"

namespace Vorn {
namespace SHX {

namespace {

// The placement a program's displacements are computed under, as the bytes
// of: the unit scale, the direction table, the text matrix's linear part (its
// first three rows).
constexpr std::size_t kScaleBytes = sizeof(double);
constexpr std::size_t kDirBytes = sizeof(shpoint3) * 16;
constexpr std::size_t kMatrixBytes = sizeof(shpoint3) * 3;
constexpr std::size_t kKeyBytes = kScaleBytes + kDirBytes + kMatrixBytes;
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

// The placements a store's programs were last filled under, shared by all of
// them: a program's room names the one its steps belong to by its number and
// generation. A generation is never given twice (64 bits), so a room whose
// placement has since been replaced can never pass for filled.
constexpr std::uint32_t kPlacements = 4;
struct Placements {
    std::uint64_t lastGeneration;
    /// Moves on at every run of any of the store's programs, so that a run
    /// filling a room can tell whether a sink's call ran programs meanwhile
    /// (which may have filled the same room under another placement).
    std::uint64_t runs;
    std::uint32_t latest;  ///< the one found last
    std::uint32_t next;    ///< the one replaced next
    struct {
        std::uint64_t generation;  ///< 0 while unused
        unsigned char key[kKeyBytes];
    } placement[kPlacements];
};

// The number of the store's placement equal to the state's, made (replacing
// the oldest) when none is; kPlacements when the store has no room for them.
std::uint32_t FindPlacement(const SHDrawState* state, SHPageStore* store, Placements** out) {
    Placements* p;
    if (store->decoded != nullptr && store->decoded->shared != nullptr &&
        store->decoded->sharedBytes == sizeof(Placements)) {
        p = static_cast<Placements*>(store->decoded->shared);
    } else {
        bool fresh = false;
        void* block = DecodedShared(store, sizeof(Placements), &fresh);
        if (block == nullptr) return kPlacements;
        p = fresh ? new (block) Placements() : static_cast<Placements*>(block);
    }
    *out = p;
    if (p->placement[p->latest].generation != 0 && SamePlacement(state, p->placement[p->latest].key))
        return p->latest;
    for (std::uint32_t k = 0; k < kPlacements; ++k) {
        if (p->placement[k].generation != 0 && SamePlacement(state, p->placement[k].key)) {
            p->latest = k;
            return k;
        }
    }
    const std::uint32_t k = p->next;
    p->next = (k + 1) % kPlacements;
    KeepPlacement(state, p->placement[k].key);
    p->placement[k].generation = ++p->lastGeneration;
    p->latest = k;
    return k;
}

}  // namespace

namespace {

// How a run comes by its moves' displacements.
enum class Steps {
    kLive,  // computed from the state, as the interpreter computes them
    kKept,  // read from the room
    kFill,  // computed as kLive, and written to the room as they are
};

// The operations from first on, the moves' displacements taken as kSteps
// says. The kept ones are taken until a sink's call has placed text anew (the
// only way the inputs of the kept ones can change in the middle of a shape),
// after which the rest runs live, as the interpreter takes the new placement
// from its next command on; a run that was filling then leaves its room
// unfilled (the caller sees that the placement moved).
template <Steps kSteps>
int RunOperations(SHDrawState* state, const std::uint32_t* words, std::uint32_t first, unsigned char* steps) {
    const std::int32_t name = static_cast<std::int32_t>(words[kDecodedNameBytes]);
    const std::uint32_t epoch = gPlacementEpoch;
    const std::uint32_t end = words[kDecodedOpsEnd];
    for (std::uint32_t i = first; i < end; ++i) {
        const std::uint32_t op = words[i];
        const std::uint32_t kind = op & 0xFF;
        if (kind <= kOpDisp) {
            // A vector or displacement: as MoveBy does it.
            shpoint3 d;
            if (kSteps != Steps::kKept) {
                const int a = static_cast<int>((op >> 8) & 0xFF);
                const int b = static_cast<int>((op >> 16) & 0xFF);
                d = kind == kOpVector ? VectorStep(state->dirVec, state->unitScale, a)
                                      : UnitsStep(state->dirVec, state->unitScale, SignedOperand(a), SignedOperand(b));
                if (kSteps == Steps::kFill) {
                    const double bytes[3] = {d.x, d.y, d.z};
                    std::memcpy(steps, bytes, sizeof bytes);
                    steps += sizeof bytes;
                }
            } else {
                double kept[3];
                std::memcpy(kept, steps, sizeof kept);
                steps += sizeof kept;
                d = shpoint3(kept[0], kept[1], kept[2]);
            }
            state->target = state->cursor + d;
            // The placement is looked at only after a sink call, so measuring
            // pays nothing for it.
            const bool called = EmitStraightMoveInline(state);
            state->cursor = state->target;
            if (kSteps != Steps::kLive && called && gPlacementEpoch != epoch)
                return RunOperations<Steps::kLive>(state, words, i + 1, nullptr);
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
        // Arcs call the sink too.
        if (kSteps != Steps::kLive && gPlacementEpoch != epoch)
            return RunOperations<Steps::kLive>(state, words, i + 1, nullptr);
    }
    state->pendingOp = 0;
    state->workLeft -= name + static_cast<std::int32_t>(words[kDecodedCost]);
    return 0;
}

// The program's room, or null while it has none.
std::uint32_t* RoomOf(const std::uint32_t* words) {
    std::uint32_t* room;
    std::memcpy(&room, words + kDecodedRoom, sizeof room);
    return room;
}

// Runs the program filling its room under placement k (of places), and marks
// the room filled when the run went through with nothing else run meanwhile.
int RunFilling(SHDrawState* state, std::uint32_t* words, std::uint32_t* room, Placements* places, std::uint32_t k) {
    room[0] = 0;
    const std::uint64_t runs = places->runs;
    const std::uint32_t epoch = gPlacementEpoch;
    const int result = RunOperations<Steps::kFill>(state, words, kDecodedOps,
                                                   reinterpret_cast<unsigned char*>(room + kPlacementWords));
    if (result == 0 && places->runs == runs && gPlacementEpoch == epoch) {
        room[0] = k + 1;
        std::memcpy(room + 2, &places->placement[k].generation, sizeof places->placement[k].generation);
    }
    return result;
}

}  // namespace

int RunDecodedShape(SHDrawState* state, std::uint32_t* words, SHPageStore* store) {
    state->pendingOp = 0;
    state->penDown = 1;
    Placements* places = nullptr;
    const std::uint32_t k = FindPlacement(state, store, &places);
    if (k == kPlacements) return RunOperations<Steps::kLive>(state, words, kDecodedOps, nullptr);
    ++places->runs;
    std::uint32_t* room = RoomOf(words);
    if (room != nullptr) {
        std::uint64_t filled;
        std::memcpy(&filled, room + 2, sizeof filled);
        if (room[0] == k + 1 && filled == places->placement[k].generation)
            return RunOperations<Steps::kKept>(state, words, kDecodedOps,
                                               reinterpret_cast<unsigned char*>(room + kPlacementWords));
        return RunFilling(state, words, room, places, k);
    }
    // The first run computes its steps; the second takes room for them.
    if (words[kDecodedRuns] == 0) {
        words[kDecodedRuns] = 1;
        return RunOperations<Steps::kLive>(state, words, kDecodedOps, nullptr);
    }
    room = TakeDecodedRoom(store, PlacementRoomWords(words[kDecodedMoves]));
    if (room == nullptr) return RunOperations<Steps::kLive>(state, words, kDecodedOps, nullptr);
    std::memcpy(words + kDecodedRoom, &room, sizeof room);
    return RunFilling(state, words, room, places, k);
}

}  // namespace SHX
}  // namespace Vorn
