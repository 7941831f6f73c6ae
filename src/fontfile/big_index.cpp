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
constexpr int kCodes = 0x10000;

}  // namespace

struct SHBigIndex {
    SHPageStore* store;
    std::uint32_t offset;
    int size;
    bool anyEmpty;
    BigIndexSlot* slots;
    /// Probes from a slot up to and including the next empty one (when anyEmpty).
    std::uint16_t* toEmpty;
    /// The slot the walk for a code stops at with a match, or kNoSlot.
    std::uint16_t matchSlot[kCodes];
};

namespace {

std::uint32_t HashSlot(std::uint16_t code, int size) {
    const std::uint32_t key = static_cast<std::uint32_t>(((code & 0xFF) << 8) | (code >> 8));
    return key % static_cast<std::uint32_t>(size);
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
    index->store = store;
    index->offset = offset;
    index->size = size;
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
    std::memset(index->matchSlot, 0xFF, sizeof index->matchSlot);
    for (int j = 0; j < size; ++j) {
        if (slots[j].position == 0) continue;
        const std::uint16_t code = slots[j].code;
        const std::uint32_t start = HashSlot(code, size);
        const std::uint32_t distance = (static_cast<std::uint32_t>(j) + size - start) % size;
        if (index->anyEmpty && distance + 1 >= toEmpty[start]) continue;
        const std::uint16_t known = index->matchSlot[code];
        if (known != kNoSlot && (known + size - start) % size <= distance) continue;
        index->matchSlot[code] = static_cast<std::uint16_t>(j);
    }
    return index;
}

void DestroyBigIndex(SHBigIndex* index) {
    if (index == nullptr) return;
    std::free(index->slots);
    std::free(index->toEmpty);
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
    const std::uint32_t start = HashSlot(code, size);
    const std::uint16_t j = index.matchSlot[code];
    int probes = 0;
    int result = 0;
    if (j != kNoSlot && static_cast<int>((j + size - start) % size) + 1 <= maxProbes) {
        probes = result = static_cast<int>((j + size - start) % size) + 1;
        if (out != nullptr) *out = index.slots[j];
    } else if (j == kNoSlot && index.anyEmpty && index.toEmpty[start] <= maxProbes) {
        probes = index.toEmpty[start];
        result = -probes;
    } else {
        probes = size < maxProbes ? size : maxProbes;
    }
    if (probes > 0) LeaveStoreAfter(index, (start + static_cast<std::uint32_t>(probes) - 1) % size);
    return result;
}

}  // namespace SHX
}  // namespace Vorn
