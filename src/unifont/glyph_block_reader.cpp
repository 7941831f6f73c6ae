// Loading a Unicode font's glyphs from one read of the file into two blocks
// (the glyph records and their pages) instead of one allocation per glyph.
#include <cstdlib>
#include <cstring>
#include "unifont/font_engine.h"

namespace Vorn {
namespace SHX {

namespace {

constexpr int kPageEntries = 256;
// Larger files are read record by record rather than held twice in memory.
constexpr long kMaxOneBlockFile = 64L << 20;

std::size_t GlyphRecordSize(std::uint16_t length) {
    const std::size_t size = offsetof(SHGlyph, bytes) + (length > 0 ? length : 1);
    return (size + alignof(SHGlyph) - 1) / alignof(SHGlyph) * alignof(SHGlyph);
}

std::uint32_t NameSize(const unsigned char* bytes, std::uint32_t count) {
    const void* zero = std::memchr(bytes, 0, count);
    if (zero == nullptr) return count;
    return static_cast<std::uint32_t>(static_cast<const unsigned char*>(zero) - bytes) + 1;
}

// The records as the record-by-record reading meets them. A code seen before
// keeps its first glyph and its bytes are not skipped (the next record is read
// from inside them), as that reading does.
class RecordWalk {
public:
    RecordWalk(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    /// Calls take(code, bytes, length) for each first occurrence of a code and
    /// page(high byte) for every record; isNew(code) tells first occurrences.
    /// False when the data ends inside the header or a record.
    template <class IsNew, class Page, class Take>
    bool Run(IsNew isNew, Page page, Take take) {
        at_ = 0;
        atEnd_ = false;
        if (size_ < kSignatureLength) return Fail();
        at_ = kSignatureLength;
        if (std::memcmp(data_, kUnifontSignature, kSignatureLength) != 0) return false;
        if (size_ - at_ < 2) return Fail();
        const unsigned count = U16();
        for (unsigned i = 0; i < count; ++i) {
            if (size_ - at_ < 4) return Fail();
            const std::uint16_t code = U16();
            const std::uint16_t length = U16();
            if (!page(code >> 8)) return false;
            if (!isNew(code)) continue;
            if (size_ - at_ < length) return Fail();
            take(code, data_ + at_, length);
            at_ += length;
        }
        return true;
    }
    std::size_t consumed() const { return at_; }
    /// Whether a failed walk ran into the end of the data.
    bool atEnd() const { return atEnd_; }

private:
    std::uint16_t U16() {
        const std::uint16_t v = static_cast<std::uint16_t>(data_[at_] | (data_[at_ + 1] << 8));
        at_ += 2;
        return v;
    }
    bool Fail() {
        at_ = size_;
        atEnd_ = true;
        return false;
    }

    const unsigned char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool atEnd_ = false;
};

// The size of the rest of the file, or -1 when it cannot be told.
long RemainingBytes(FILE* file, long& start) {
    start = std::ftell(file);
    if (start < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(file);
    if (std::fseek(file, start, SEEK_SET) != 0 || end < start) return -1;
    return end - start;
}

// The stream as a record-by-record reading that met the end leaves it: at
// the end of the file with its end-of-file indicator set.
void LeaveAtEnd(FILE* file) {
    std::fseek(file, 0, SEEK_END);
    std::fgetc(file);
}

}  // namespace

bool SHFontEngine::ReadGlyphsInOneBlock(SHFont& font, FILE* file, bool& loaded) {
    long start = 0;
    const long remaining = RemainingBytes(file, start);
    if (remaining < 0 || remaining > kMaxOneBlockFile) return false;
    const std::size_t size = static_cast<std::size_t>(remaining);
    unsigned char* data = static_cast<unsigned char*>(std::malloc(size > 0 ? size : 1));
    if (data == nullptr) return false;
    const std::size_t got = std::fread(data, 1, size, file);

    // First pass: whether the records are whole, and what they need.
    unsigned char seen[0x10000 / 8] = {};
    bool pageUsed[kPageEntries] = {};
    int pages = 0;
    std::size_t glyphBytes = 0;
    RecordWalk walk(data, got);
    const bool whole = walk.Run(
        [&](std::uint16_t code) {
            const bool fresh = (seen[code >> 3] & (1u << (code & 7))) == 0;
            seen[code >> 3] |= static_cast<unsigned char>(1u << (code & 7));
            return fresh;
        },
        [&](int high) {
            if (!pageUsed[high]) ++pages;
            pageUsed[high] = true;
            return true;
        },
        [&](std::uint16_t, const unsigned char*, std::uint16_t length) { glyphBytes += GlyphRecordSize(length); });
    if (!whole) {
        std::free(data);
        if (walk.atEnd()) LeaveAtEnd(file);
        else std::fseek(file, start + static_cast<long>(walk.consumed()), SEEK_SET);
        loaded = false;
        return true;
    }

    unsigned char* glyphs = static_cast<unsigned char*>(std::malloc(glyphBytes > 0 ? glyphBytes : 1));
    SHGlyph** pageBlock =
        static_cast<SHGlyph**>(std::calloc(static_cast<std::size_t>(pages > 0 ? pages : 1) * kPageEntries,
                                           sizeof(SHGlyph*)));
    if (glyphs == nullptr || pageBlock == nullptr) {
        std::free(glyphs);
        std::free(pageBlock);
        std::free(data);
        std::fseek(file, start, SEEK_SET);
        return false;
    }

    // Second pass: the same walk fills the blocks.
    int nextPage = 0;
    std::size_t at = 0;
    walk.Run(
        [&](std::uint16_t code) { return font.masterTable[code >> 8][code & 0xFF] == nullptr; },
        [&](int high) {
            if (font.masterTable[high] == nullptr) font.masterTable[high] = pageBlock + kPageEntries * nextPage++;
            return true;
        },
        [&](std::uint16_t code, const unsigned char* bytes, std::uint16_t length) {
            SHGlyph* glyph = reinterpret_cast<SHGlyph*>(glyphs + at);
            at += GlyphRecordSize(length);
            glyph->byteCount = length;
            if (length > 0) std::memcpy(glyph->bytes, bytes, length);
            glyph->nameSize = NameSize(glyph->bytes, length);
            font.masterTable[code >> 8][code & 0xFF] = glyph;
        });
    font.glyphBlock = glyphs;
    font.pageBlock = pageBlock;
    std::fseek(file, start + static_cast<long>(walk.consumed()), SEEK_SET);
    std::free(data);
    loaded = true;
    return true;
}

}  // namespace SHX
}  // namespace Vorn
