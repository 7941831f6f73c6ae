#include "fontfile/big_index.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include "fontfile/byte_reader.h"
#include "fontfile/font_file.h"

namespace Vorn {
namespace SHX {

namespace {

constexpr std::uint32_t kSlotBytes = 8;
constexpr std::uint16_t kNoSlot = 0xFFFF;
constexpr int kPageEntries = 256;

}  // namespace

struct SHBigIndex {
    SHPageStore* store;
    std::uint32_t offset;
    int size;
    std::uint64_t factor;  ///< for HashSlot
    bool anyEmpty;
    BigIndexSlot* slots;
    /// Probes from a slot up to and including the next empty one (when anyEmpty).
    std::uint16_t* toEmpty;
    /// By high byte, then low byte of a code: the slot its walk stops at with
    /// a match, or kNoSlot. Pages exist only for high bytes some slot has.
    std::uint16_t* matchPage[kPageEntries];
    std::uint16_t* pageBlock;
};

namespace {

// key % size without a division, which would cost more than the rest of a
// lookup: exact for keys and divisors below 2^16 (Lemire's remainder by
// multiplication, with factor = ceil(2^32 / size)).
std::uint64_t RemainderFactor(int size) { return (std::uint64_t{1} << 32) / static_cast<std::uint32_t>(size) + 1; }

std::uint32_t HashSlot(std::uint16_t code, int size, std::uint64_t factor) {
    const std::uint32_t key = static_cast<std::uint32_t>(((code & 0xFF) << 8) | (code >> 8));
    const std::uint64_t low = (factor * key) & 0xFFFFFFFFu;
    return static_cast<std::uint32_t>((low * static_cast<std::uint32_t>(size)) >> 32);
}

// Probes from slot start to slot j, the first one counted, going round the ring.
std::uint32_t ProbesTo(std::uint32_t j, std::uint32_t start, int size) {
    return (j >= start ? j - start : j + static_cast<std::uint32_t>(size) - start) + 1;
}

// A slot that cannot be read whole, or whose position is 0, is empty.
void ReadSlots(SHPageStore* store, std::uint32_t offset, int size, BigIndexSlot* slots) {
    const std::uint32_t bytes = static_cast<std::uint32_t>(size) * kSlotBytes;
    unsigned char* raw = static_cast<unsigned char*>(std::malloc(bytes));
    std::uint32_t got = 0;
    if (raw != nullptr && offset <= static_cast<std::uint32_t>(INT32_MAX)) {
        const std::int32_t saved = store->pos;
        store->Seek(static_cast<std::int32_t>(offset));
        got = store->Read(raw, bytes);
        store->Seek(saved);
    }
    for (int i = 0; i < size; ++i) {
        const unsigned char* b = raw + static_cast<std::uint32_t>(i) * kSlotBytes;
        if (raw == nullptr || (static_cast<std::uint32_t>(i) + 1) * kSlotBytes > got) {
            slots[i] = BigIndexSlot{0, 0, 0};
            continue;
        }
        slots[i].code = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
        slots[i].length = static_cast<std::int16_t>(b[2] | (b[3] << 8));
        slots[i].position = static_cast<std::uint32_t>(b[4]) | (static_cast<std::uint32_t>(b[5]) << 8) |
                            (static_cast<std::uint32_t>(b[6]) << 16) | (static_cast<std::uint32_t>(b[7]) << 24);
    }
    std::free(raw);
}

}  // namespace

SHBigIndex* BuildBigIndex(SHPageStore* store, std::uint32_t offset, int size) {
    // Sizes come from a 16-bit field, so slot numbers fit below kNoSlot.
    if (store == nullptr || size < 1 || size >= kNoSlot) return nullptr;
    // Slots past the 32-bit positions the walk can address read as empty there.
    if (static_cast<std::uint64_t>(offset) + std::uint64_t{kSlotBytes} * static_cast<std::uint64_t>(size) >
        UINT32_MAX)
        return nullptr;
    SHBigIndex* index = static_cast<SHBigIndex*>(std::malloc(sizeof(SHBigIndex)));
    BigIndexSlot* slots = static_cast<BigIndexSlot*>(std::malloc(sizeof(BigIndexSlot) * size));
    std::uint16_t* toEmpty = static_cast<std::uint16_t*>(std::malloc(sizeof(std::uint16_t) * size));
    if (index == nullptr || slots == nullptr || toEmpty == nullptr) {
        std::free(index);
        std::free(slots);
        std::free(toEmpty);
        return nullptr;
    }
    index->pageBlock = nullptr;
    index->store = store;
    index->offset = offset;
    index->size = size;
    index->factor = RemainderFactor(size);
    index->slots = slots;
    index->toEmpty = toEmpty;
    ReadSlots(store, offset, size, slots);

    // Two rounds backwards around the ring give every slot its distance to
    // the next empty one, wrapping past the last slot.
    index->anyEmpty = false;
    int run = 0;
    for (int round = 0; round < 2; ++round) {
        for (int i = size - 1; i >= 0; --i) {
            if (slots[i].position == 0) {
                index->anyEmpty = true;
                run = 1;
            } else if (index->anyEmpty) {
                ++run;
            }
            toEmpty[i] = static_cast<std::uint16_t>(run);
        }
    }

    // For each code the first matching slot of its walk: the nearest to its
    // hash slot that no empty slot cuts off.
    int pages = 0;
    for (int h = 0; h < kPageEntries; ++h) index->matchPage[h] = nullptr;
    bool used[kPageEntries] = {};
    for (int j = 0; j < size; ++j) {
        if (slots[j].position == 0 || used[slots[j].code >> 8]) continue;
        used[slots[j].code >> 8] = true;
        ++pages;
    }
    index->pageBlock = static_cast<std::uint16_t*>(
        std::malloc(sizeof(std::uint16_t) * kPageEntries * static_cast<std::size_t>(pages > 0 ? pages : 1)));
    if (index->pageBlock == nullptr) {
        DestroyBigIndex(index);
        return nullptr;
    }
    std::memset(index->pageBlock, 0xFF, sizeof(std::uint16_t) * kPageEntries * static_cast<std::size_t>(pages));
    int nextPage = 0;
    for (int h = 0; h < kPageEntries; ++h)
        if (used[h]) index->matchPage[h] = index->pageBlock + kPageEntries * nextPage++;
    for (int j = 0; j < size; ++j) {
        if (slots[j].position == 0) continue;
        const std::uint16_t code = slots[j].code;
        const std::uint32_t start = HashSlot(code, size, index->factor);
        const std::uint32_t probes = ProbesTo(static_cast<std::uint32_t>(j), start, size);
        if (index->anyEmpty && probes >= toEmpty[start]) continue;
        std::uint16_t& match = index->matchPage[code >> 8][code & 0xFF];
        if (match != kNoSlot && ProbesTo(match, start, size) <= probes) continue;
        match = static_cast<std::uint16_t>(j);
    }
    return index;
}

void DestroyBigIndex(SHBigIndex* index) {
    if (index == nullptr) return;
    std::free(index->slots);
    std::free(index->toEmpty);
    std::free(index->pageBlock);
    std::free(index);
}

bool BigIndexDescribes(const SHBigIndex* index, const SHPageStore* store, std::uint32_t offset, int size) {
    return index != nullptr && index->store == store && index->offset == offset && index->size == size;
}

// The walk through the file leaves the store just after the last slot it read
// (clamped at the end of the data); so does this.
void LeaveStoreAfter(const SHBigIndex& index, std::uint32_t slot) {
    const std::int32_t at = static_cast<std::int32_t>(index.offset + slot * kSlotBytes);
    const std::int32_t end = index.store->size;
    const std::int32_t after = at + static_cast<std::int32_t>(kSlotBytes);
    index.store->Seek(at >= end ? at : (after < end ? after : end));
}

int FindInBigIndex(const SHBigIndex& index, std::uint16_t code, BigIndexSlot* out, int maxProbes) {
    const int size = index.size;
    const std::uint32_t start = HashSlot(code, size, index.factor);
    const std::uint16_t* page = index.matchPage[code >> 8];
    const std::uint16_t j = page != nullptr ? page[code & 0xFF] : kNoSlot;
    int probes = 0;
    int result = 0;
    if (j != kNoSlot && static_cast<int>(ProbesTo(j, start, size)) <= maxProbes) {
        probes = result = static_cast<int>(ProbesTo(j, start, size));
        if (out != nullptr) *out = index.slots[j];
    } else if (j == kNoSlot && index.anyEmpty && index.toEmpty[start] <= maxProbes) {
        probes = index.toEmpty[start];
        result = -probes;
    } else {
        probes = size < maxProbes ? size : maxProbes;
    }
    if (probes > 0) {
        const std::uint32_t last = start + static_cast<std::uint32_t>(probes) - 1;
        LeaveStoreAfter(index, last >= static_cast<std::uint32_t>(size) ? last - size : last);
    }
    return result;
}

}  // namespace SHX
}  // namespace Vorn
