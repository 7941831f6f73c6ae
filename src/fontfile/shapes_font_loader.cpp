// Loading a shapes font: its index and definitions go into the font set's
// store, with an offset table from code to store position.
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include "fontfile/byte_reader.h"
#include "fontfile/font_file.h"
#include "fontfile/path_split.h"

namespace Vorn {
namespace SHX {

namespace {

struct IndexEntry {
    std::int16_t code;
    std::int16_t length;
};

// Version 1.0 files get codes 256 to 258 as copies of the symbols that later
// versions moved: each slot takes the last index entry with one of its codes.
struct ExtraSlot {
    int entry = -1;  // index entry that fills the slot, -1 while empty
    std::int16_t length = 0;
    bool hasCopy = false;
    unsigned char* copy = nullptr;
};
constexpr int kExtraSlots = 3;
constexpr int kFirstExtraCode = 256;

int ExtraSlotFor(int code) {
    switch (code) {
        case 127: case 248: return 0;
        case 128: case 241: return 1;
        case 129: case 237: return 2;
        default: return -1;
    }
}

// Working memory of one load, released on every road out.
struct ShapesLoadScratch {
    IndexEntry* index = nullptr;
    unsigned char* definition = nullptr;
    ExtraSlot slots[kExtraSlots];

    ~ShapesLoadScratch() {
        std::free(index);
        std::free(definition);
        for (ExtraSlot& s : slots) std::free(s.copy);
    }
};

// A damaged font prints the set's message (always empty, so an empty line).
int Damaged(const SHFontSet* set) {
    if (MessagesAllowed()) std::printf("%s\n", set->message);
    CloseLoadFile();
    return 0;
}

// Refused by the role test, or failed without a message (a store that cannot
// take the data, memory that cannot be had).
int Refused() {
    CloseLoadFile();
    return 0;
}

// The name with its zero byte, so that drawing can step over it at once; 0
// when it runs past the definition (drawing then reads on byte by byte).
std::uint16_t NameBytes(const unsigned char* definition, std::uint32_t length) {
    const void* zero = std::memchr(definition, 0, length);
    if (zero == nullptr) return 0;
    return static_cast<std::uint16_t>(static_cast<const unsigned char*>(zero) - definition + 1);
}

bool WriteAll(SHPageStore* store, const void* bytes, std::uint32_t n) { return store->Write(bytes, n) == n; }

bool WriteOffsetTable(SHFontSet* set, std::uint32_t count) {
    set->store->Seek(set->tablePos);
    constexpr std::uint32_t kBatch = 256;
    unsigned char le[4 * kBatch];
    for (std::uint32_t first = 0; first < count; first += kBatch) {
        const std::uint32_t n = count - first < kBatch ? count - first : kBatch;
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t v = set->offsetTable[first + i];
            le[4 * i] = static_cast<unsigned char>(v);
            le[4 * i + 1] = static_cast<unsigned char>(v >> 8);
            le[4 * i + 2] = static_cast<unsigned char>(v >> 16);
            le[4 * i + 3] = static_cast<unsigned char>(v >> 24);
        }
        if (!WriteAll(set->store, le, 4 * n)) return false;
    }
    return true;
}

}  // namespace

int LoadShapesFont(SHFontPair* pair, const wchar_t* path, int mode, int version) {
    if (pair == nullptr || pair->fontSet == nullptr || pair->staging == nullptr) return Refused();
    SHFontSet* set = pair->fontSet;
    SHFontDesc* staging = pair->staging;
    FileReader in = ReadFile(gLoadFile);

    // A path too long for the stored name's working buffer is refused up front,
    // without a message, rather than stored shortened.
    wchar_t storedName[kFontNameCapacity];
    if (!MakeStoredName(path, kNameWorkBuffer, false, storedName)) return Refused();

    // A file that ends before its code range is damaged like one without a count.
    if (!in.U16(staging->firstCode) || !in.U16(staging->lastCode)) return Damaged(set);
    const FontClass cls = staging->firstCode == 0 ? FontClass::kTextFont : FontClass::kShapeFile;
    if (!RoleAccepts(mode, cls)) return Refused();

    std::int16_t count;
    if (!in.I16(count) || count <= 0) return Damaged(set);

    ShapesLoadScratch scratch;
    scratch.index = static_cast<IndexEntry*>(std::calloc(static_cast<std::size_t>(count), sizeof(IndexEntry)));
    if (scratch.index == nullptr) return Refused();
    // The index comes in one read; a file that ends inside it is damaged.
    unsigned char* rawIndex = reinterpret_cast<unsigned char*>(scratch.index);
    if (!in.Bytes(rawIndex, 4 * static_cast<std::size_t>(count))) return Damaged(set);
    for (int i = count - 1; i >= 0; --i) {  // decoded in place, from the end
        const unsigned char* b = rawIndex + 4 * i;
        const std::int16_t code = static_cast<std::int16_t>(b[0] | (b[1] << 8));
        const std::int16_t length = static_cast<std::int16_t>(b[2] | (b[3] << 8));
        scratch.index[i] = IndexEntry{code, length};
    }
    for (int i = 0; i < count; ++i) {
        const IndexEntry& e = scratch.index[i];
        const int slot = version == 1 ? ExtraSlotFor(e.code) : -1;
        if (slot >= 0) {
            scratch.slots[slot].entry = i;
            scratch.slots[slot].length = e.length;
        }
    }
    for (int s = 0; s < kExtraSlots; ++s) {
        const int code = kFirstExtraCode + s;
        if (scratch.slots[s].entry >= 0 && staging->lastCode < code) staging->lastCode = static_cast<std::uint16_t>(code);
    }

    // The format computes the range and the table size in 16 bits, so ranges of
    // kMaxShapesCodeRange codes or more (and reversed ranges) cannot be what the
    // file means: such a font is treated as damaged.
    const int range = static_cast<int>(staging->lastCode) - static_cast<int>(staging->firstCode) + 1;
    if (range <= 0 || range >= kMaxShapesCodeRange) return Damaged(set);
    const std::uint32_t entries = static_cast<std::uint32_t>(range);
    std::free(set->offsetTable);
    set->offsetCount = 0;
    set->nameBytes = nullptr;
    set->offsetTable =
        static_cast<std::uint32_t*>(std::calloc(entries, sizeof(std::uint32_t) + sizeof(std::uint16_t)));
    if (set->offsetTable == nullptr) return Refused();
    set->nameBytes = reinterpret_cast<std::uint16_t*>(set->offsetTable + entries);
    set->offsetCount = entries;
    const std::uint32_t tableBytes = 4 * entries;
    set->writePos = static_cast<std::uint32_t>(set->tablePos) + tableBytes;

    if (set->store == nullptr) set->store = CreatePageStore();
    if (set->store == nullptr) return Refused();
    set->store->Seek(set->tablePos);
    if (!WriteAll(set->store, set->offsetTable, tableBytes)) return Refused();

    staging->typeFlags = kShapeFile;
    staging->height = 1.0;

    // The definitions and the end marker come in one read: the bytes the loop
    // below takes, in its order, up to the entry where it would stop.
    std::size_t wanted = 0;
    {
        std::uint8_t* taken = static_cast<std::uint8_t*>(std::calloc(entries, 1));
        if (taken == nullptr) return Refused();
        for (int i = 0; i < count; ++i) {
            const IndexEntry& e = scratch.index[i];
            if (e.code < staging->firstCode || e.code > staging->lastCode) break;
            std::uint8_t& seen = taken[e.code - staging->firstCode];
            if (seen != 0) continue;
            if (e.length < 0) break;
            seen = 1;
            wanted += static_cast<std::size_t>(e.length);
        }
        std::free(taken);
    }
    scratch.definition = static_cast<unsigned char*>(std::malloc(wanted + 3));
    if (scratch.definition == nullptr) return Refused();
    const std::size_t arrived = in.Some(scratch.definition, wanted + 3);
    std::size_t used = 0;
    for (int i = 0; i < count; ++i) {
        const IndexEntry& e = scratch.index[i];
        if (e.code < staging->firstCode || e.code > staging->lastCode) return Damaged(set);
        std::uint32_t& offset = set->offsetTable[e.code - staging->firstCode];
        // A second entry for a code is passed over without reading its bytes, as
        // stored fonts expect; the reads after it are then misplaced and the
        // end-marker check refuses the font.
        if (offset != 0) continue;
        if (e.length < 0) return Damaged(set);
        const std::uint32_t length = static_cast<std::uint32_t>(e.length);
        if (arrived - used < length) return Damaged(set);
        const unsigned char* definition = scratch.definition + used;
        used += length;
        if (!WriteAll(set->store, definition, length)) return Refused();
        offset = set->writePos;
        set->nameBytes[e.code - staging->firstCode] = NameBytes(definition, length);
        set->writePos += length;
        if (e.code == 0) staging->typeFlags = 0;
        const int slot = version == 1 ? ExtraSlotFor(e.code) : -1;
        if (slot >= 0 && scratch.slots[slot].entry == i) {
            ExtraSlot& s = scratch.slots[slot];
            s.copy = static_cast<unsigned char*>(std::malloc(length > 0 ? length : 1));
            if (s.copy == nullptr) return Refused();
            std::memcpy(s.copy, definition, length);
            s.hasCopy = true;
        }
    }
    for (int s = 0; s < kExtraSlots; ++s) {
        const ExtraSlot& slot = scratch.slots[s];
        if (!slot.hasCopy) continue;
        const std::uint32_t length = static_cast<std::uint32_t>(slot.length);
        if (!WriteAll(set->store, slot.copy, length)) return Refused();
        set->offsetTable[kFirstExtraCode + s - staging->firstCode] = set->writePos;
        set->nameBytes[kFirstExtraCode + s - staging->firstCode] = NameBytes(slot.copy, length);
        set->writePos += length;
    }

    if (arrived - used < 3 || std::memcmp(scratch.definition + used, "EOF", 3) != 0) return Damaged(set);
    CloseLoadFile();

    if (!WriteOffsetTable(set, entries)) return 0;
    std::wmemcpy(staging->name, storedName, kFontNameCapacity);
    set->tablePos = static_cast<std::int32_t>(set->writePos);
    set->normalDesc = *staging;
    return 1;
}

}  // namespace SHX
}  // namespace Vorn
