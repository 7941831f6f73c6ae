// The table of a store's decoded programs: open addressing over program
// positions, the words of every program in one growing arena.
#include "fontfile/decoded_shapes.h"

#include <cstdlib>
#include <cstring>
#include "fontfile/page_store.h"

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

std::uint32_t WordBound(const SHPageStore& store) {
    const std::uint32_t size = store.size > 0 ? static_cast<std::uint32_t>(store.size) : 0;
    return kWordsPerStoreByte * size + kExtraWords;
}

SHDecodedShapes* NewTable() {
    SHDecodedShapes* t = static_cast<SHDecodedShapes*>(std::calloc(1, sizeof(SHDecodedShapes)));
    if (t == nullptr) return nullptr;
    t->slotBits = kFirstSlotBits;
    t->keys = static_cast<std::uint32_t*>(std::calloc(std::size_t{1} << kFirstSlotBits, sizeof(std::uint32_t)));
    t->values = static_cast<std::uint32_t*>(std::calloc(std::size_t{1} << kFirstSlotBits, sizeof(std::uint32_t)));
    if (t->keys == nullptr || t->values == nullptr) {
        std::free(t->keys);
        std::free(t->values);
        std::free(t);
        return nullptr;
    }
    return t;
}

// True when key was not in the table before.
bool Insert(std::uint32_t* keys, std::uint32_t* values, std::uint32_t bits, std::uint32_t key, std::uint32_t value) {
    const std::uint32_t mask = (1u << bits) - 1;
    std::uint32_t i = DecodedSlot(key, bits);
    while (keys[i] != 0 && keys[i] != key) i = (i + 1) & mask;
    const bool added = keys[i] == 0;
    keys[i] = key;
    values[i] = value;
    return added;
}

// Doubles the slots when half of them are taken.
bool MakeRoomForOne(SHDecodedShapes& t) {
    if (2 * (t.used + 1) <= (1u << t.slotBits)) return true;
    if (t.slotBits >= 24) return false;
    const std::uint32_t bits = t.slotBits + 1;
    std::uint32_t* keys = static_cast<std::uint32_t*>(std::calloc(std::size_t{1} << bits, sizeof(std::uint32_t)));
    std::uint32_t* values = static_cast<std::uint32_t*>(std::calloc(std::size_t{1} << bits, sizeof(std::uint32_t)));
    if (keys == nullptr || values == nullptr) {
        std::free(keys);
        std::free(values);
        return false;
    }
    for (std::uint32_t i = 0; i < (1u << t.slotBits); ++i)
        if (t.keys[i] != 0) Insert(keys, values, bits, t.keys[i], t.values[i]);
    std::free(t.keys);
    std::free(t.values);
    t.keys = keys;
    t.values = values;
    t.slotBits = bits;
    return true;
}

// Room for n more words in the arena, within the store's bound.
bool MakeRoomForWords(SHDecodedShapes& t, std::uint32_t n, std::uint32_t bound) {
    if (n > bound || t.wordCount > bound - n) return false;
    const std::uint32_t need = t.wordCount + n;
    if (need <= t.wordCapacity) return true;
    std::uint32_t capacity = t.wordCapacity < 1024 ? 1024 : t.wordCapacity;
    while (capacity < need) capacity = capacity > UINT32_MAX / 2 ? need : capacity * 2;
    std::uint32_t* words = static_cast<std::uint32_t*>(std::realloc(t.words, std::size_t{capacity} * sizeof(std::uint32_t)));
    if (words == nullptr) return false;
    t.words = words;
    t.wordCapacity = capacity;
    return true;
}

}  // namespace

bool KeepDecoded(SHPageStore* store, std::int32_t pos, const std::uint32_t* words, std::uint32_t count) {
    if (store == nullptr || pos < 0) return false;
    if (store->decoded == nullptr) store->decoded = NewTable();
    SHDecodedShapes* t = store->decoded;
    if (t == nullptr || !MakeRoomForOne(*t)) return false;
    std::uint32_t value = 0;
    if (count != 0) {
        if (count == UINT32_MAX || !MakeRoomForWords(*t, count + 1, WordBound(*store))) return false;
        value = t->wordCount + 1;
        t->words[t->wordCount] = count;
        std::memcpy(t->words + t->wordCount + 1, words, std::size_t{count} * sizeof(std::uint32_t));
        t->wordCount += count + 1;
    }
    if (Insert(t->keys, t->values, t->slotBits, static_cast<std::uint32_t>(pos) + 1, value)) ++t->used;
    return true;
}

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
    std::free(store->decoded->values);
    std::free(store->decoded->words);
    std::free(store->decoded);
    store->decoded = nullptr;
}

}  // namespace SHX
}  // namespace Vorn
