// The store of decoded glyphs: its arena, its table and the placement it was
// last drawn with.
#include <cstdlib>
#include <cstring>
#include <new>
#include "geometry/xform.h"
#include "shx_limits.h"
#include "unifont/decoded_glyphs.h"

namespace Vorn {
namespace SHX {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::uint32_t kFirstTableSize = 256;

std::size_t RoundUp(std::size_t n) { return (n + alignof(GlyphOp) - 1) / alignof(GlyphOp) * alignof(GlyphOp); }

constexpr std::size_t kChunkHeader = (sizeof(DecodedGlyphStore::Chunk) + alignof(GlyphOp) - 1) / alignof(GlyphOp) *
                                     alignof(GlyphOp);

// Room for bytes in the arena; null when memory is short or the store is full.
void* Allocate(DecodedGlyphStore& s, std::size_t bytes) {
    bytes = RoundUp(bytes);
    DecodedGlyphStore::Chunk* c = s.chunks;
    if (c == nullptr || c->size - c->used < bytes) {
        const std::size_t size = kChunkHeader + (bytes > kChunkBytes ? bytes : kChunkBytes);
        if (s.arenaBytes + size > kMaxDecodedGlyphBytes) return nullptr;
        c = static_cast<DecodedGlyphStore::Chunk*>(std::malloc(size));
        if (c == nullptr) return nullptr;
        c->next = s.chunks;
        c->used = kChunkHeader;
        c->size = size;
        s.chunks = c;
        s.arenaBytes += size;
    }
    void* at = reinterpret_cast<unsigned char*>(c) + c->used;
    c->used += bytes;
    return at;
}

// Doubles the table (or makes the first one); false when memory is short.
bool Grow(DecodedGlyphStore& s) {
    const std::uint32_t size = s.tableSize == 0 ? kFirstTableSize : s.tableSize * 2;
    DecodedGlyph** table = static_cast<DecodedGlyph**>(std::calloc(size, sizeof(DecodedGlyph*)));
    if (table == nullptr) return false;
    for (std::uint32_t i = 0; i < s.tableSize; ++i) {
        DecodedGlyph* d = s.table[i];
        if (d == nullptr) continue;
        std::uint32_t k = DecodedGlyphSlot(d->glyph, size);
        while (table[k] != nullptr) k = (k + 1) & (size - 1);
        table[k] = d;
    }
    std::free(s.table);
    s.table = table;
    s.tableSize = size;
    return true;
}

DecodedGlyphStore* NewStore() {
    void* block = std::malloc(sizeof(DecodedGlyphStore));
    if (block == nullptr) return nullptr;
    // Value-initialised: every field zero, the placement all zero bits.
    DecodedGlyphStore* s = new (block) DecodedGlyphStore();
    s->placementGen = 1;
    return s;
}

void ReadPlacement(const SHFont& font, GlyphPlacement& p) {
    for (int k = 0; k < 16; ++k) p.dirVec[k] = font.dirVec[k];
    for (int r = 0; r < 3; ++r) p.matrix[r] = gTextMatrix.mat.row[r];
}

// The decoded form of glyph, placed in the arena; null when there is no room.
DecodedGlyph* Decode(DecodedGlyphStore& s, const SHGlyph& glyph) {
    const std::uint32_t start = glyph.nameSize < glyph.byteCount ? glyph.nameSize : glyph.byteCount;
    const std::uint32_t capacity = glyph.byteCount - start;  // every operation takes at least one byte
    DecodedGlyph* d = static_cast<DecodedGlyph*>(Allocate(s, sizeof(DecodedGlyph)));
    if (d == nullptr) return nullptr;
    d->glyph = &glyph;
    d->ops = nullptr;
    d->opCount = 0;
    d->cost = 0;
    d->plain = false;
    d->placementGen = 0;
    d->unitBits = 0;
    if (capacity == 0) return d;
    // Decoded in place at the arena's end (the last allocation of the newest
    // chunk), then cut down to the size it came to.
    GlyphOp* ops = static_cast<GlyphOp*>(Allocate(s, sizeof(GlyphOp) * capacity));
    if (ops == nullptr) return d;  // too large to keep: the byte loop runs it
    std::uint32_t cost = 0;
    const std::uint32_t n = DecodeGlyphProgram(glyph, ops, capacity, cost);
    s.chunks->used -= RoundUp(sizeof(GlyphOp) * capacity) - RoundUp(sizeof(GlyphOp) * n);
    if (n == 0) return d;
    d->ops = ops;
    d->opCount = n;
    d->cost = cost;
    d->plain = true;
    return d;
}

}  // namespace

GlyphRunMode gGlyphRunMode = GlyphRunMode::kCached;

DecodedGlyph* FindOrDecodeGlyph(SHFont& font, DecodedGlyphStore*& store, const SHGlyph& glyph) {
    if (store == nullptr) {
        store = NewStore();
        if (store == nullptr) return nullptr;
        RefreshGlyphPlacement(font, *store);
    }
    DecodedGlyphStore& s = *store;
    if (s.tableSize != 0) {
        for (std::uint32_t k = DecodedGlyphSlot(&glyph, s.tableSize);; k = (k + 1) & (s.tableSize - 1)) {
            DecodedGlyph* d = s.table[k];
            if (d == nullptr) break;
            if (d->glyph == &glyph) return d;
        }
    }
    // Once memory or room ran out, new glyphs go to the byte loop without
    // asking for memory at every draw.
    if (s.full) return nullptr;
    // Kept at most half full, so probes stay short.
    DecodedGlyph* d = nullptr;
    if (2 * (s.tableUsed + 1) <= s.tableSize || Grow(s)) d = Decode(s, glyph);
    if (d == nullptr) {
        s.full = true;
        return nullptr;
    }
    std::uint32_t k = DecodedGlyphSlot(&glyph, s.tableSize);
    while (s.table[k] != nullptr) k = (k + 1) & (s.tableSize - 1);
    s.table[k] = d;
    ++s.tableUsed;
    return d;
}

void RefreshGlyphPlacement(const SHFont& font, DecodedGlyphStore& s) {
    static_assert(sizeof(shpoint3) == 3 * sizeof(double), "points are compared as their bytes");
    s.epochSeen = gPlacementEpoch;
    // Bits, not values: a NaN entry equals itself here, and -0 differs from +0.
    if (std::memcmp(s.placement.dirVec, font.dirVec, sizeof s.placement.dirVec) == 0 &&
        std::memcmp(s.placement.matrix, gTextMatrix.mat.row, sizeof s.placement.matrix) == 0)
        return;
    ReadPlacement(font, s.placement);
    ++s.placementGen;
}

void FreeDecodedGlyphs(DecodedGlyphStore*& store) {
    if (store == nullptr) return;
    for (DecodedGlyphStore::Chunk* c = store->chunks; c != nullptr;) {
        DecodedGlyphStore::Chunk* next = c->next;
        std::free(c);
        c = next;
    }
    std::free(store->table);
    std::free(store);
    store = nullptr;
}

}  // namespace SHX
}  // namespace Vorn
