// Where a character's shape program lies in a loaded font pair.
#include <algorithm>
#include "engine/draw_state.h"
#include "fontfile/big_index.h"
#include "fontfile/byte_reader.h"
#include "fontfile/font_file.h"

namespace Vorn {
namespace SHX {

namespace {

constexpr int kQuestionMark = 63;
constexpr std::uint32_t kSlotBytes = 8;

// Reads one 8-byte slot at position at; false counts the slot as empty.
bool ReadSlot(SHPageStore* store, std::uint32_t at, BigIndexSlot* slot) {
    // A slot beyond any position a store can have reads as empty, instead of
    // leaving the store where it was and reading whatever lies there.
    if (at > static_cast<std::uint32_t>(INT32_MAX)) return false;
    store->Seek(static_cast<std::int32_t>(at));
    StoreReader in = ReadStore(store);
    return in.U16(slot->code) && in.I16(slot->length) && in.U32(slot->position);
}

// The normal shapes font's store position for code, or 0.
std::uint32_t NormalOffset(const SHFontSet& set, int code) {
    if (!IsLoaded(set.normalDesc) || (set.normalDesc.typeFlags & kUnifont) != 0) return 0;
    if (set.offsetTable == nullptr) return 0;
    if (code < set.normalDesc.firstCode || code > set.normalDesc.lastCode) return 0;
    // The table may be smaller than the descriptor's range when a later load
    // into the same set failed part-way; never read past it.
    const std::uint32_t i = static_cast<std::uint32_t>(code - set.normalDesc.firstCode);
    if (i >= set.offsetCount) return 0;
    return set.offsetTable[i];
}

}  // namespace

int FindBigFontEntry(SHFontPair* pair, std::uint16_t code, BigIndexSlot* out, SHPageStore* store,
                     std::uint32_t indexOffset, int size, int maxProbes) {
    if (size < 1 || store == nullptr) return 0;
    SHFontSet* set = pair != nullptr ? pair->fontSet : nullptr;
    if (set != nullptr && set->bigIndexPending && store == set->bigStore && indexOffset == set->bigIndexOffset &&
        size == set->bigIndexSize) {
        // Without memory for it the lookups walk the file's slots instead.
        set->bigIndexPending = false;
        set->bigIndex = BuildBigIndex(store, indexOffset, size);
    }
    const SHBigIndex* index = set != nullptr ? set->bigIndex : nullptr;
    if (BigIndexDescribes(index, store, indexOffset, size)) return FindInBigIndex(*index, code, out, maxProbes);
    const std::uint32_t key = static_cast<std::uint32_t>(((code & 0xFF) << 8) | (code >> 8));
    std::uint32_t slot = key % static_cast<std::uint32_t>(size);
    for (int probes = 1; probes <= size && probes <= maxProbes; ++probes) {
        BigIndexSlot read{};
        const std::uint64_t at = static_cast<std::uint64_t>(indexOffset) + std::uint64_t{kSlotBytes} * slot;
        if (at > UINT32_MAX || !ReadSlot(store, static_cast<std::uint32_t>(at), &read) || read.position == 0)
            return -probes;
        if (read.code == code) {
            if (out != nullptr) *out = read;
            return probes;
        }
        slot = (slot + 1) % static_cast<std::uint32_t>(size);
    }
    return 0;
}

// In a crowded index every sub-shape call could probe thousands of slots, so
// the probes are work of the character like its commands.
int FindBigFontEntryCharged(SHDrawState* state, SHFontPair* pair, std::uint16_t code, BigIndexSlot* out) {
    const SHFontSet& set = *pair->fontSet;
    const int size = set.bigIndexSize;
    const int allowed = state->workLeft > 0 ? state->workLeft : 0;
    const int r = FindBigFontEntry(pair, code, out, set.bigStore, set.bigIndexOffset, size, allowed);
    const int probed = r > 0 ? r : (r < 0 ? -r : (set.bigStore == nullptr || size < 1 ? 0 : std::min(size, allowed)));
    state->workLeft -= probed;
    return r;
}

SHPageStore* LocateShape(SHFontPair* pair, int code, SHDrawState* state, std::uint32_t* nameBytes) {
    if (nameBytes != nullptr) *nameBytes = 0;
    if (pair == nullptr || pair->fontSet == nullptr || state == nullptr) return nullptr;
    const SHFontSet& set = *pair->fontSet;
    int c = code;
    // At most two rounds: the code itself, then the question mark.
    for (;;) {
        if (NormalIsUnifont(set) && !BigFontLoaded(set)) return nullptr;
        const std::uint32_t offset = NormalOffset(set, c);
        if (offset != 0 && set.store != nullptr) {
            state->fontDivisor = set.normalDesc.height;
            set.store->Seek(static_cast<std::int32_t>(offset));
            // NormalOffset checked the code against the table.
            if (nameBytes != nullptr && set.nameBytes != nullptr) *nameBytes = set.nameBytes[c - set.normalDesc.firstCode];
            return set.store;
        }
        const bool shapeFile = (set.normalDesc.typeFlags & kShapeFile) != 0;
        if (set.bigIndexSize == 0 && !shapeFile) {
            if (c == kQuestionMark) return nullptr;
            c = kQuestionMark;
            continue;
        }
        BigIndexSlot slot{};
        const int r = FindBigFontEntryCharged(state, pair, static_cast<std::uint16_t>(c), &slot);
        // A slot whose position has no place in a store (negative as a store
        // position) is taken as missing rather than leaving the store where it was.
        if (BigFontLoaded(set) && r > 0 && slot.position <= static_cast<std::uint32_t>(INT32_MAX)) {
            state->fontDivisor = set.extDesc.height;
            set.bigStore->Seek(static_cast<std::int32_t>(slot.position));
            return set.bigStore;
        }
        if (c == kQuestionMark || shapeFile) return nullptr;
        c = kQuestionMark;
    }
}

// LocateShape's first round, for a lookup whose outcome is already known: the
// same lookup again, with at least as many probes allowed, finds the same slot
// after the same probes.
SHPageStore* LocateFoundBigShape(SHFontPair* pair, int code, SHDrawState* state, const BigIndexSlot& slot, int probes) {
    if (pair == nullptr || pair->fontSet == nullptr || state == nullptr) return nullptr;
    const SHFontSet& set = *pair->fontSet;
    if (NormalIsUnifont(set) && !BigFontLoaded(set)) return nullptr;
    if (NormalOffset(set, code) != 0 && set.store != nullptr) return nullptr;
    if (set.bigIndexSize == 0 && (set.normalDesc.typeFlags & kShapeFile) == 0) return nullptr;
    if (probes < 1 || state->workLeft < probes || slot.code != code) return nullptr;
    if (!BigFontLoaded(set) || set.bigStore == nullptr || slot.position > static_cast<std::uint32_t>(INT32_MAX))
        return nullptr;
    state->workLeft -= probes;
    state->fontDivisor = set.extDesc.height;
    set.bigStore->Seek(static_cast<std::int32_t>(slot.position));
    return set.bigStore;
}

bool LocateNormalShape(SHFontPair* pair, int code, SHDrawState* state, std::uint32_t* nameBytes) {
    if (nameBytes != nullptr) *nameBytes = 0;
    if (pair == nullptr || pair->fontSet == nullptr || state == nullptr) return false;
    const SHFontSet& set = *pair->fontSet;
    const std::uint32_t offset = NormalOffset(set, code);
    if (offset == 0 || set.store == nullptr) return false;
    state->fontDivisor = set.normalDesc.height;
    set.store->Seek(static_cast<std::int32_t>(offset));
    if (nameBytes != nullptr && set.nameBytes != nullptr) *nameBytes = set.nameBytes[code - set.normalDesc.firstCode];
    return true;
}

}  // namespace SHX
}  // namespace Vorn
