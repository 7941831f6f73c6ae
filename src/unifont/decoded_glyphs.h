// Glyph programs decoded once into operations, and the store that keeps them.
//
// A glyph is decoded at its first draw. When every command of its program is
// one the decoded form runs exactly as the byte loop would, and the program
// ends with its own end command inside its bytes, the glyph is "plain": its
// operations run instead of its bytes. Anything else (sub-glyph calls,
// vertical-only prefixes, operands or lists cut off by the end of the record,
// a program without an end) stays with the byte loop.
//
// A plain glyph's straight moves are also kept as the displacement vectors
// they come to under the placement they were last drawn with. The vectors
// depend only on the unit at the glyph's start, the font's direction table
// and the text matrix, so they are used only while all three are bit for bit
// what they were computed from.
#ifndef SHX_UNIFONT_DECODED_GLYPHS_H
#define SHX_UNIFONT_DECODED_GLYPHS_H

#include <cstddef>
#include <cstdint>
#include <shx/unicode_font.h>

namespace Vorn {
namespace SHX {

/// What one decoded operation does. The two moves come first: the runner
/// tells them from the rest by kind <= kMove.
enum class GlyphOpKind : std::uint8_t {
    kVector,      ///< a vector byte (b[0])
    kMove,        ///< a displacement of (dx, dy) = signed b[0], b[1] units: codes 8, 9 and flat bulges
    kPenDown,     ///< code 1
    kPenUp,       ///< code 2
    kDivide,      ///< code 3 by b[0]
    kMultiply,    ///< code 4 by b[0]
    kPush,        ///< code 5
    kPop,         ///< code 6
    kOctantArc,   ///< code 10: radius b[0], octant byte b[1]
    kFractionArc, ///< code 11: operands b[0] to b[4]
    kBulgeArc,    ///< codes 12 and 13: signed b[0], b[1], bulge b[2]
    kEnd,         ///< code 0
    kEndBatch,    ///< code 15
};

/// One operation: what it does, its operand bytes, the work-budget units the
/// byte loop spends before carrying it out, and (for kVector and kMove) the
/// displacement it comes to under the cached placement.
struct GlyphOp {
    shpoint3 d;
    GlyphOpKind kind;
    std::uint8_t cost;
    std::uint8_t b[5];
};

/// A glyph's decoded form, found through the glyph record it was decoded from.
struct DecodedGlyph {
    const SHGlyph* glyph;
    GlyphOp* ops;                ///< opCount operations, the last one kEnd or kEndBatch
    std::uint32_t opCount;
    std::uint32_t cost;          ///< budget units the whole program spends
    bool plain;                  ///< false: the byte loop runs this glyph
    std::uint64_t placementGen;  ///< the store's placement the vectors belong to; 0 none
    std::uint64_t unitBits;      ///< the unit at the glyph's start they were computed with
};

/// The placement every cached vector depends on, compared bit for bit.
struct GlyphPlacement {
    shpoint3 dirVec[16];
    shpoint3 matrix[3];  ///< the rows of the text matrix that vectors go through
};

/// One font's decoded glyphs. The decoded forms live in an arena of chunks
/// and are found through an open-addressing table keyed by glyph record;
/// both are released with the glyphs (a load, a copy into the font, its
/// destruction), so a record's decoded form never outlives the record.
struct DecodedGlyphStore {
    struct Chunk {
        Chunk* next;
        std::size_t used;
        std::size_t size;
    };
    Chunk* chunks;
    std::size_t arenaBytes;      ///< bytes of all chunks, bounded by kMaxDecodedGlyphBytes
    DecodedGlyph** table;        ///< tableSize slots (a power of two), null when empty
    std::uint32_t tableSize;
    std::uint32_t tableUsed;
    bool full;                   ///< memory or room ran out: glyphs not yet decoded stay on the byte loop
    GlyphPlacement placement;    ///< the placement last seen
    std::uint64_t placementGen;  ///< moves on whenever placement changes (never wraps)
    std::uint32_t epochSeen;     ///< gPlacementEpoch when placement was last compared
    std::uint32_t drawStamp;     ///< moves on at every batch the font draws, so a
                                 ///< glyph sees a sink that drew with the same font
};

/// Which way plain glyphs run; tests compare the three.
enum class GlyphRunMode { kBytes, kDecoded, kCached };
/// The process-wide mode, kCached unless a test changes it.
extern GlyphRunMode gGlyphRunMode;

/// The slot of glyph's record in a table of size entries (a power of two).
inline std::uint32_t DecodedGlyphSlot(const SHGlyph* g, std::uint32_t size) {
    const std::uint64_t key = reinterpret_cast<std::uintptr_t>(g) >> 2;
    return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (size - 1);
}

/// FindDecodedGlyph for a glyph not found at its first probe.
DecodedGlyph* FindOrDecodeGlyph(SHFont& font, DecodedGlyphStore*& store, const SHGlyph& glyph);

/// The decoded form of glyph, decoding it now if it has none yet; null when
/// memory is short or the store is full (the byte loop then runs it).
/// Decoding allocates once per glyph (amortised over its draws); a glyph seen
/// before costs one table probe.
inline DecodedGlyph* FindDecodedGlyph(SHFont& font, DecodedGlyphStore*& store, const SHGlyph& glyph) {
    if (store != nullptr && store->tableSize != 0) {
        DecodedGlyph* d = store->table[DecodedGlyphSlot(&glyph, store->tableSize)];
        if (d != nullptr && d->glyph == &glyph) return d;
    }
    return FindOrDecodeGlyph(font, store, glyph);
}

/// Compares the font's direction table and the text matrix with the store's
/// placement, and moves placementGen on when they differ.
void RefreshGlyphPlacement(const SHFont& font, DecodedGlyphStore& store);

/// Releases the store and everything in it; store becomes null.
void FreeDecodedGlyphs(DecodedGlyphStore*& store);

/// Decodes the program of glyph into ops (room for opCapacity of them).
/// Returns the number of operations of a plain program with its total cost,
/// or 0 when the program is not plain or needs more room.
std::uint32_t DecodeGlyphProgram(const SHGlyph& glyph, GlyphOp* ops, std::uint32_t opCapacity, std::uint32_t& cost);

}  // namespace SHX
}  // namespace Vorn

#endif
