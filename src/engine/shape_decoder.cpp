// Decoding a shape program: the interpreter's loop followed over the bytes
// once, with every command it would run written down instead of run.
#include <cstdlib>
#include "engine/decoded_shape.h"
#include "fontfile/page_store.h"

namespace Vorn {
namespace SHX {

namespace {

// Longest program decoded; real glyphs have a few hundred commands.
constexpr std::uint32_t kMaxDecodedWords = 16384;

// The store's bytes in order, -1 from the end of its data on, as the
// interpreter's read-ahead sees them.
class ProgramBytes {
public:
    explicit ProgramBytes(SHPageStore* store) : store_(store) {}
    int Next() {
        if (at_ == count_) {
            at_ = 0;
            count_ = store_->Read(buf_, sizeof buf_);
            if (count_ == 0) return -1;
        }
        return buf_[at_++];
    }

private:
    SHPageStore* store_;
    unsigned char buf_[256];
    std::uint32_t at_ = 0;
    std::uint32_t count_ = 0;
};

std::uint32_t Op(std::uint32_t kind, int a = 0, int b = 0, int c = 0) {
    return kind | static_cast<std::uint32_t>(a) << 8 | static_cast<std::uint32_t>(b) << 16 |
           static_cast<std::uint32_t>(c) << 24;
}

}  // namespace

std::uint32_t DecodeShapeProgram(SHPageStore* store, std::int32_t pos, std::uint32_t* words, std::uint32_t capacity) {
    if (store == nullptr || pos < 0 || capacity < kDecodedOps) return 0;
    constexpr std::uint32_t kBudget = static_cast<std::uint32_t>(kMaxCommandsPerChar);
    store->Seek(pos);
    ProgramBytes in(store);
    std::uint32_t name = 0;
    for (;;) {
        const int b = in.Next();
        if (b < 0 || ++name > kBudget) return 0;
        if (b == 0) break;
    }
    std::uint32_t n = kDecodedOps;
    std::uint32_t cost = 0;
    std::uint32_t moves = 0;
    auto put = [&](std::uint32_t w) {
        if (n == capacity) return false;
        words[n++] = w;
        return true;
    };
    // The pending multi-byte command, as the loop keeps it: 8 to 13, or 0.
    int pending = 0;
    for (;;) {
        const int b = in.Next();
        // A program the whole budget cannot cover is left to the loop, which
        // stops it where the budget runs out.
        if (++cost + name > kBudget) return 0;
        if (b < 0) return 0;  // the data ends inside the program
        if (pending != 0) {
            const int dy = in.Next();
            if (dy < 0) return 0;
            const bool end = b == 0 && dy == 0;
            switch (pending) {
                case 8:
                case 9:
                    if (!end) {
                        if (!put(Op(kOpDisp, b, dy))) return 0;
                        ++moves;
                    }
                    if (pending == 8 || end) pending = 0;
                    break;
                case 10:
                    // dy is the octant byte.
                    if (!put(Op(kOpOctant, b, dy))) return 0;
                    pending = 0;
                    break;
                case 11: {
                    const int radiusHi = in.Next();
                    const int radiusLo = in.Next();
                    const int octant = in.Next();
                    if (radiusHi < 0 || radiusLo < 0 || octant < 0) return 0;
                    if (!put(Op(kOpFraction, b, dy, radiusHi)) || !put(Op(kOpFractionTail, radiusLo, octant))) return 0;
                    pending = 0;
                    break;
                }
                default: {  // 12 and 13
                    if (!end) {
                        const int bulge = in.Next();
                        if (bulge < 0 || !put(Op(kOpBulge, b, dy, bulge))) return 0;
                    }
                    if (pending == 12 || end) pending = 0;
                    break;
                }
            }
            continue;
        }
        if (b > 15) {
            if (!put(Op(kOpVector, b))) return 0;
            ++moves;
            continue;
        }
        if (b == 0) break;
        if (b >= 8 && b <= 13) {
            pending = b;
            continue;
        }
        switch (b) {
            case 1:
                if (!put(Op(kOpPenDown))) return 0;
                break;
            case 2:
                if (!put(Op(kOpPenUp))) return 0;
                break;
            case 3:
            case 4: {
                const int factor = in.Next();
                if (factor < 0 || !put(Op(kOpScale, factor, b == 3 ? 1 : 0))) return 0;
                break;
            }
            case 5:
            case 6:
                if (!put((b == 5 ? kOpPush : kOpPop) | cost << 8)) return 0;
                break;
            default:
                // Sub-shapes (7), the skip flag (14) and byte 15 stay on the
                // interpreter.
                return 0;
        }
    }
    words[kDecodedNameBytes] = name;
    words[kDecodedCost] = cost;
    words[kDecodedOpsEnd] = n;
    words[kDecodedMoves] = moves;
    words[kDecodedRuns] = 0;
    words[kDecodedRoom] = words[kDecodedRoom + 1] = 0;
    return n;
}

DecodedWords DecodeShapeAt(SHPageStore* store) {
    const std::int32_t pos = store->pos;
    const DecodedWords found{DecodedState::kUnknown, nullptr, 0};
    // Once per program per store, into words the store keeps for it.
    std::uint32_t* words = DecodeScratch(store, kMaxDecodedWords);
    if (words == nullptr) return found;
    const std::uint32_t count = DecodeShapeProgram(store, pos, words, kMaxDecodedWords);
    // A program the table has no room for stays on the interpreter for good,
    // rather than being decoded again at every draw.
    const bool kept = KeepDecoded(store, pos, words, count) || (count != 0 && KeepDecoded(store, pos, nullptr, 0));
    store->Seek(pos);
    return kept ? FindDecoded(store->decoded, pos) : found;
}

}  // namespace SHX
}  // namespace Vorn
