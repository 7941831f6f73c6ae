// Shape programs decoded once into operations with their operands, so that a
// shape drawn again runs without reading its bytes. Only programs whose every
// command can be run exactly as the byte interpreter runs it are decoded; all
// others stay on the interpreter.
#ifndef SHX_ENGINE_DECODED_SHAPE_H
#define SHX_ENGINE_DECODED_SHAPE_H

#include <cstdint>
#include "engine/draw_state.h"
#include "fontfile/decoded_shapes.h"
#include "fontfile/page_store.h"

namespace Vorn {
namespace SHX {

/// Operation kinds, in the low byte of each operation word; the operands
/// follow in the three bytes above it.
enum : std::uint32_t {
    kOpVector = 1,      // vector byte
    kOpDisp = 2,        // codes 8 and 9 (not (0, 0)): dx, dy
    kOpPenDown = 3,     // code 1
    kOpPenUp = 4,       // code 2
    kOpScale = 5,       // codes 3 and 4: factor, 1 to divide
    kOpPush = 6,        // code 5: the commands charged up to it (24 bits)
    kOpPop = 7,         // code 6: as kOpPush
    kOpOctant = 8,      // code 10: radius, octant byte
    kOpFraction = 9,    // code 11: start, end, radius high; the next word
    kOpFractionTail = 10,  //   radius low, octant byte
    kOpBulge = 11,      // codes 12 and 13 (not (0, 0)): dx, dy, bulge byte
};

/// The words of a decoded program: a header, then the operations.
enum : std::uint32_t {
    kDecodedNameBytes = 0,  // the name's bytes with its zero
    kDecodedCost = 1,       // the commands the interpreter charges, its end byte included
    kDecodedOpsEnd = 2,     // index past the last operation
    kDecodedMoves = 3,      // operations that are plain moves (kOpVector, kOpDisp)
    kDecodedRuns = 4,       // 0 until the program has run once, then 1
    kDecodedRoom = 5,       // two words: the address of its room (below), 0 while it has none
    kDecodedOps = 7,        // the first operation
};

/// The room beside a program, taken at its second run: which of the store's
/// placements (see decoded_shape_run.cpp) its steps were filled under, 0 for
/// none, a spare word, that placement's generation (two words), then one
/// displacement per move, each as the bytes of its three doubles. A program
/// drawn once has none, so text that draws each character once (as most
/// ideographic text does) keeps only the operations.
constexpr std::uint32_t kPlacementWords = 4;
inline std::uint32_t PlacementRoomWords(std::uint32_t moves) { return kPlacementWords + 6 * moves; }

/// Decodes the program whose definition (name first) starts at pos in store
/// into words (room for capacity); the count written, or 0 when the program
/// must stay on the interpreter. Moves the store's position.
std::uint32_t DecodeShapeProgram(SHPageStore* store, std::int32_t pos, std::uint32_t* words, std::uint32_t capacity);

/// DecodedShapeAt for a program not yet in the store's table.
DecodedWords DecodeShapeAt(SHPageStore* store);
/// The decoded program at the store's position, decoding it on its first
/// draw; the store is left at that position. Inline: it runs once per shape.
inline DecodedWords DecodedShapeAt(SHPageStore* store) {
    const DecodedWords found = FindDecoded(store->decoded, store->pos);
    return found.state != DecodedState::kUnknown ? found : DecodeShapeAt(store);
}

/// Runs a decoded program on a state that entered it as the interpreter's
/// loop would (skip flag clear, not in an extended sub-shape, name and
/// commands within the budget); charges the budget as the loop would. 0, or
/// -1 when a push or pop fails. The first run computes every displacement;
/// later ones keep them in the program's room, filled anew whenever the
/// placement differs from the one they were made under (store keeps the
/// placements its programs were filled under).
int RunDecodedShape(SHDrawState* state, std::uint32_t* words, SHPageStore* store);

}  // namespace SHX
}  // namespace Vorn

#endif
