// Loading a big font: the whole file goes into the font set's big store, and
// only its header and font information are read at load time.
#include <cstdlib>
#include <cwchar>
#include <shx/allocator.h>
#include "fontfile/big_index.h"
#include "fontfile/byte_reader.h"
#include "fontfile/font_file.h"
#include "fontfile/path_split.h"

namespace Vorn {
namespace SHX {

int gBigFontEncoding = 0;

namespace {

struct EncodingName {
    const wchar_t* name;
    int encoding;
};
constexpr EncodingName kEncodingNames[] = {
    {L"nippa1.shx", 1}, {L"nippa2.shx", 1}, {L"nippa3.shx", 1}, {L"@nippa3.shx", 1}, {L"hanzs1.shx", 5},
    {L"hanzt1.shx", 2}, {L"korea1.shx", 3}, {L"korea2.shx", 3}, {L"korea3.shx", 3}, {L"korea4.shx", 3},
};

// Case-insensitive for ASCII letters, which is all the table holds; other
// units must match exactly, so no locale is consulted.
bool SameNameIgnoringCase(const wchar_t* a, const wchar_t* b) {
    for (;; ++a, ++b) {
        wchar_t x = *a, y = *b;
        if (x >= L'A' && x <= L'Z') x = static_cast<wchar_t>(x - L'A' + L'a');
        if (y >= L'A' && y <= L'Z') y = static_cast<wchar_t>(y - L'A' + L'a');
        if (x != y) return false;
        if (x == 0) return true;
    }
}

int Refused() {
    CloseLoadFile();
    return 0;
}

}  // namespace

void SetBigFontEncoding(const wchar_t* name) {
    gBigFontEncoding = 0;
    if (name == nullptr) return;
    for (const EncodingName& e : kEncodingNames) {
        if (SameNameIgnoringCase(name, e.name)) {
            gBigFontEncoding = e.encoding;
            return;
        }
    }
}

int LoadBigFont(SHFontPair* pair, const wchar_t* path, int mode, int /*kind*/) {
    if (pair == nullptr || pair->fontSet == nullptr || pair->staging == nullptr) return Refused();
    if (!RoleAccepts(mode, FontClass::kBigFont)) return Refused();
    SHFontSet* set = pair->fontSet;
    SHFontDesc* staging = pair->staging;
    staging->typeFlags = kBigFont;
    // Names beyond the working buffer or the splitter's limits refuse the font:
    // the encoding class is chosen by name, so a shortened name could pick the wrong one.
    if (!MakeStoredName(path, kNameWorkBuffer, true, staging->name)) return Refused();

    if (std::fseek(gLoadFile, 0, SEEK_SET) != 0) return Refused();
    DestroyBigIndex(set->bigIndex);
    set->bigIndex = nullptr;
    set->bigIndexPending = false;
    DestroyPageStore(set->bigStore);
    set->bigStore = CreatePageStore();
    if (set->bigStore == nullptr) return Refused();
    // Beyond the store's 4 MiB the copy stops short: the font is refused.
    const bool copied = set->bigStore->WriteFrom(gLoadFile);
    CloseLoadFile();
    if (!copied) return 0;
    return ParseBigFontHeader(pair, staging) ? 1 : 0;
}

bool ParseBigFontHeader(SHFontPair* pair, SHFontDesc* desc) {
    if (pair == nullptr || pair->fontSet == nullptr || desc == nullptr) return false;
    SHFontSet* set = pair->fontSet;
    SHPageStore* store = set->bigStore;
    if (store == nullptr) return false;
    StoreReader in = ReadStore(store);

    store->Seek(0);
    if (!in.SkipPast(0x1A)) return false;
    std::uint16_t reserved;
    std::int16_t ranges;
    if (!in.U16(reserved) || !in.I16(set->bigIndexSize) || !in.I16(ranges)) return false;
    // A negative range count reads no ranges.
    for (int i = 0; i < 2 * static_cast<int>(ranges); ++i) {
        std::uint16_t bound;
        if (!in.U16(bound)) return false;
    }
    set->bigIndexOffset = static_cast<std::uint32_t>(store->pos);
    // Built when the first character is looked up, so that a load costs little
    // more than reading the file.
    DestroyBigIndex(set->bigIndex);
    set->bigIndex = nullptr;
    set->bigIndexPending = true;

    BigIndexSlot info;
    if (FindBigFontEntry(nullptr, 0, &info, store, set->bigIndexOffset, set->bigIndexSize) < 1) return false;
    const std::int32_t at = static_cast<std::int32_t>(info.position);
    if (at < 0 || info.length < 0) return false;
    store->Seek(at);
    const std::size_t length = static_cast<std::size_t>(info.length);
    unsigned char* entry = static_cast<unsigned char*>(std::malloc(length > 0 ? length : 1));
    if (entry == nullptr) return false;
    const bool whole = in.Bytes(entry, length);

    // The name must end inside the entry and be followed by height, below and
    // modes; an entry without them is refused rather than read past its end.
    // Only the bytes that arrived are scanned: a short read leaves the rest unset.
    std::size_t nameEnd = 0;
    while (whole && nameEnd < length && entry[nameEnd] != 0) ++nameEnd;
    const bool complete = whole && nameEnd < length && length - (nameEnd + 1) >= 3;
    double charWidth = 1.0;
    if (complete) {
        const std::size_t after = nameEnd + 1 + 3;
        if (length - after == 2 && entry[after] != 0) charWidth = static_cast<std::int8_t>(entry[after]);
    }
    std::free(entry);
    if (!complete) return false;

    desc->typeFlags = kBigFont;
    desc->height = 1.0;
    desc->charWidth = charWidth;
    set->extDesc = *desc;
    SetBigFontEncoding(set->extDesc.name);
    return true;
}

}  // namespace SHX
}  // namespace Vorn
