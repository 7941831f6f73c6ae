// The table of a store's decoded programs: open addressing over program
// positions, the words of every program in a chain of chunks that never move.
#include "fontfile/decoded_shapes.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include "fontfile/page_store.h"
#include "shx_limits.h"

namespace Vorn {
namespace SHX {

namespace {

constexpr std::uint32_t kFirstSlotBits = 8;
// Past a bound a store decodes no more programs, so that the table stays
// within a small multiple of the font's own size whatever a hostile font's
// programs look like. A decoded program with its room takes ten to twenty
// times the bytes of its definition (a step of 24 bytes for a move of one to
// three bytes), so the bound is 16 bytes for each byte of the store plus
// 1 MiB: room for every shape of ordinary fonts, and for thousands of a big
// font's.
constexpr std::uint32_t kWordsPerStoreByte = 4;
constexpr std::uint32_t kExtraWords = 1u << 18;

// The bytes of every store's chunks, against kMaxDecodedShapeBytes.
std::atomic<std::size_t> gChunkBytes{0};

// Takes bytes from the process's allowance; false when it has too few left.
bool Reserve(std::size_t bytes) {
    std::size_t now = gChunkBytes.load(std::memory_order_relaxed);
    do {
        if (bytes > kMaxDecodedShapeBytes || now > kMaxDecodedShapeBytes - bytes) return false;
    } while (!gChunkBytes.compare_exchange_weak(now, now + bytes, std::memory_order_relaxed));
    return true;
}

void Unreserve(std::size_t bytes) { gChunkBytes.fetch_sub(bytes, std::memory_order_relaxed); }

std::size_t WordBound(const SHPageStore& store) {
    const std::size_t size = store.size > 0 ? static_cast<std::size_t>(store.size) : 0;
    return kWordsPerStoreByte * size + kExtraWords;
}

SHDecodedShapes* NewTable() {
    SHDecodedShapes* t = static_cast<SHDecodedShapes*>(std::calloc(1, sizeof(SHDecodedShapes)));
    if (t == nullptr) return nullptr;
    t->slotBits = kFirstSlotBits;
    t->keys = static_cast<std::uint32_t*>(std::calloc(std::size_t{1} << kFirstSlotBits, sizeof(std::uint32_t)));
    t->programs = static_cast<std::uint32_t**>(std::calloc(std::size_t{1} << kFirstSlotBits, sizeof(std::uint32_t*)));
    if (t->keys == nullptr || t->programs == nullptr) {
        std::free(t->keys);
        std::free(t->programs);
        std::free(t);
        return nullptr;
    }
    return t;
}

// True when key was not in the table before.
bool Insert(std::uint32_t* keys, std::uint32_t** programs, std::uint32_t bits, std::uint32_t key,
            std::uint32_t* program) {
    const std::uint32_t mask = (1u << bits) - 1;
    std::uint32_t i = DecodedSlot(key, bits);
    while (keys[i] != 0 && keys[i] != key) i = (i + 1) & mask;
    const bool added = keys[i] == 0;
    keys[i] = key;
    programs[i] = program;
    return added;
}

// Doubles the slots when half of them are taken.
bool MakeRoomForOne(SHDecodedShapes& t) {
    if (2 * (t.used + 1) <= (1u << t.slotBits)) return true;
    if (t.slotBits >= 24) return false;
    const std::uint32_t bits = t.slotBits + 1;
    std::uint32_t* keys = static_cast<std::uint32_t*>(std::calloc(std::size_t{1} << bits, sizeof(std::uint32_t)));
    std::uint32_t** programs = static_cast<std::uint32_t**>(std::calloc(std::size_t{1} << bits, sizeof(std::uint32_t*)));
    if (keys == nullptr || programs == nullptr) {
        std::free(keys);
        std::free(programs);
        return false;
    }
    for (std::uint32_t i = 0; i < (1u << t.slotBits); ++i)
        if (t.keys[i] != 0) Insert(keys, programs, bits, t.keys[i], t.programs[i]);
    std::free(t.keys);
    std::free(t.programs);
    t.keys = keys;
    t.programs = programs;
    t.slotBits = bits;
    return true;
}

// A chunk holds this many words unless a program needs more; the first
// chunks are small, so that a font of which a few shapes are drawn takes
// little, and later ones larger, so that a font drawn whole takes few.
constexpr std::uint32_t kFirstChunkWords = 1024;
constexpr std::uint32_t kLargestChunkWords = 1u << 16;

// Room for n words in the current chunk, a new chunk taken when it has too
// little, within the store's bound; null when that cannot be had. What is
// left at the end of a full chunk stays unused: at most one program's worth.
std::uint32_t* TakeWords(SHDecodedShapes& t, std::uint32_t n, std::size_t bound) {
    SHDecodedChunk* c = t.chunks;
    if (c != nullptr && c->capacity - c->used >= n) {
        std::uint32_t* at = c->words + c->used;
        c->used += n;
        return at;
    }
    std::size_t words = c == nullptr ? kFirstChunkWords : std::size_t{c->capacity} * 2;
    if (words > kLargestChunkWords) words = kLargestChunkWords;
    if (words < n) words = n;
    if (words > bound || t.chunkWords > bound - words) {
        // The last chunk may be smaller than the rest, to use the bound whole.
        if (n > bound || t.chunkWords > bound - n) return nullptr;
        words = bound - t.chunkWords;
    }
    const std::size_t bytes = offsetof(SHDecodedChunk, words) + words * sizeof(std::uint32_t);
    if (!Reserve(bytes)) return nullptr;
    void* block = std::malloc(bytes);
    if (block == nullptr) {
        Unreserve(bytes);
        return nullptr;
    }
    c = static_cast<SHDecodedChunk*>(block);
    c->next = t.chunks;
    c->used = n;
    c->capacity = static_cast<std::uint32_t>(words);
    t.chunks = c;
    t.chunkWords += words;
    return c->words;
}

}  // namespace

bool KeepDecoded(SHPageStore* store, std::int32_t pos, const std::uint32_t* words, std::uint32_t count) {
    if (store == nullptr || pos < 0) return false;
    if (store->decoded == nullptr) store->decoded = NewTable();
    SHDecodedShapes* t = store->decoded;
    if (t == nullptr || !MakeRoomForOne(*t)) return false;
    std::uint32_t* program = nullptr;
    if (count != 0) {
        if (count == UINT32_MAX) return false;
        program = TakeWords(*t, count + 1, WordBound(*store));
        if (program == nullptr) return false;
        program[0] = count;
        std::memcpy(program + 1, words, std::size_t{count} * sizeof(std::uint32_t));
    }
    if (Insert(t->keys, t->programs, t->slotBits, static_cast<std::uint32_t>(pos) + 1, program)) ++t->used;
    return true;
}

std::uint32_t* TakeDecodedRoom(SHPageStore* store, std::uint32_t count) {
    if (store == nullptr || store->decoded == nullptr || count == 0) return nullptr;
    return TakeWords(*store->decoded, count, WordBound(*store));
}

std::uint32_t* DecodeScratch(SHPageStore* store, std::uint32_t count) {
    if (store == nullptr) return nullptr;
    if (store->decoded == nullptr) store->decoded = NewTable();
    SHDecodedShapes* t = store->decoded;
    if (t == nullptr) return nullptr;
    if (t->scratch == nullptr) t->scratch = static_cast<std::uint32_t*>(std::malloc(count * sizeof(std::uint32_t)));
    return t->scratch;
}

std::size_t DecodedShapeBytesInUse() { return gChunkBytes.load(std::memory_order_relaxed); }

void* DecodedShared(SHPageStore* store, std::size_t bytes, bool* fresh) {
    *fresh = false;
    if (store == nullptr || bytes == 0) return nullptr;
    if (store->decoded == nullptr) store->decoded = NewTable();
    SHDecodedShapes* t = store->decoded;
    if (t == nullptr) return nullptr;
    if (t->shared == nullptr) {
        t->shared = std::calloc(1, bytes);
        if (t->shared == nullptr) return nullptr;
        t->sharedBytes = bytes;
        *fresh = true;
    }
    return t->sharedBytes == bytes ? t->shared : nullptr;
}

void ClearDecoded(SHPageStore* store) {
    if (store == nullptr || store->decoded == nullptr) return;
    std::free(store->decoded->shared);
    std::free(store->decoded->keys);
    std::free(store->decoded->programs);
    std::free(store->decoded->scratch);
    for (SHDecodedChunk* c = store->decoded->chunks; c != nullptr;) {
        SHDecodedChunk* next = c->next;
        Unreserve(offsetof(SHDecodedChunk, words) + std::size_t{c->capacity} * sizeof(std::uint32_t));
        std::free(c);
        c = next;
    }
    std::free(store->decoded);
    store->decoded = nullptr;
}

}  // namespace SHX
}  // namespace Vorn
