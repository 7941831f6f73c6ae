// Loading a Unicode font's glyphs from one read of the file into two blocks
// (the glyph records and their pages) instead of one allocation per glyph.
//
// The records are read into the end of the glyph block and moved down into
// place one after the other: each glyph record is at most 8 bytes longer than
// the file's record (a longer header, padding, one byte for an empty
// program), so a gap of 8 bytes per record keeps every move below what is
// still to be read. The block is then cut down to what the glyphs use.
#include <cstdlib>
#include <cstring>
#include "unifont/font_engine.h"

namespace Vorn {
namespace SHX {

namespace {

constexpr int kPageEntries = 256;
constexpr std::size_t kHeaderBytes = kSignatureLength + 2;
constexpr std::size_t kMostGrowth = 8;
// Larger files are read record by record.
constexpr long kMaxOneBlockFile = 64L << 20;

std::size_t GlyphRecordSize(std::uint16_t length) {
    const std::size_t size = offsetof(SHGlyph, bytes) + (length > 0 ? length : 1);
    return (size + alignof(SHGlyph) - 1) / alignof(SHGlyph) * alignof(SHGlyph);
}
static_assert(offsetof(SHGlyph, bytes) + 1 + alignof(SHGlyph) - 1 <= 4 + kMostGrowth, "the growth bound holds");

std::uint32_t NameSize(const unsigned char* bytes, std::uint32_t count) {
    // Most glyphs have no name: their first byte is the name's end.
    if (count > 0 && bytes[0] == 0) return 1;
    const void* zero = std::memchr(bytes, 0, count);
    if (zero == nullptr) return count;
    return static_cast<std::uint32_t>(static_cast<const unsigned char*>(zero) - bytes) + 1;
}

std::uint16_t U16(const unsigned char* b) { return static_cast<std::uint16_t>(b[0] | (b[1] << 8)); }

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

struct Compacted {
    bool whole = false;
    std::size_t consumed = 0;  ///< file bytes after the header that the records took
    std::size_t used = 0;      ///< bytes of the block the glyphs take
    int pages = 0;
};

// Moves the records at block + gap (body bytes of them) down into glyph
// records from block on, in the order the record-by-record reading takes
// them. A code seen before keeps its first glyph and its bytes are not
// skipped (the next record is read from inside them), as that reading does.
Compacted Compact(unsigned char* block, std::size_t gap, std::size_t body, unsigned count, std::uint16_t* codes,
                  bool pageUsed[kPageEntries]) {
    unsigned char seen[0x10000 / 8] = {};
    const unsigned char* src = block + gap;
    std::size_t at = 0;
    std::size_t glyphs = 0;
    // Kept in locals until the end, so that they can stay in registers.
    std::size_t used = 0;
    int pages = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (body - at < 4) return Compacted();
        const std::uint16_t code = U16(src + at);
        const std::uint16_t length = U16(src + at + 2);
        at += 4;
        if (!pageUsed[code >> 8]) ++pages;
        pageUsed[code >> 8] = true;
        if ((seen[code >> 3] & (1u << (code & 7))) != 0) continue;
        seen[code >> 3] |= static_cast<unsigned char>(1u << (code & 7));
        if (body - at < length) return Compacted();
        SHGlyph* glyph = reinterpret_cast<SHGlyph*>(block + used);
        std::memmove(glyph->bytes, src + at, length);
        glyph->byteCount = length;
        glyph->nameSize = NameSize(glyph->bytes, length);
        at += length;
        used += GlyphRecordSize(length);
        codes[glyphs++] = code;
    }
    Compacted c;
    c.whole = true;
    c.consumed = at;
    c.used = used;
    c.pages = pages;
    return c;
}

}  // namespace

bool SHFontEngine::ReadGlyphsInOneBlock(SHFont& font, FILE* file, bool& loaded) {
    long start = 0;
    const long remaining = RemainingBytes(file, start);
    if (remaining < 0 || remaining > kMaxOneBlockFile) return false;
    const std::size_t size = static_cast<std::size_t>(remaining);

    unsigned char header[kHeaderBytes];
    const std::size_t headerGot = std::fread(header, 1, size < kHeaderBytes ? size : kHeaderBytes, file);
    loaded = false;
    if (headerGot < kSignatureLength) {
        LeaveAtEnd(file);
        return true;
    }
    if (std::memcmp(header, kUnifontSignature, kSignatureLength) != 0) {
        std::fseek(file, start + static_cast<long>(kSignatureLength), SEEK_SET);
        return true;
    }
    if (headerGot < kHeaderBytes) {
        LeaveAtEnd(file);
        return true;
    }
    const unsigned count = U16(header + kSignatureLength);

    const std::size_t body = size - kHeaderBytes;
    const std::size_t gap = kMostGrowth * count;
    unsigned char* block = static_cast<unsigned char*>(std::malloc(gap + body + 1));
    std::uint16_t* codes = static_cast<std::uint16_t*>(std::malloc(sizeof(std::uint16_t) * (count + 1)));
    if (block == nullptr || codes == nullptr) {
        std::free(block);
        std::free(codes);
        std::fseek(file, start, SEEK_SET);
        return false;
    }
    const std::size_t got = std::fread(block + gap, 1, body, file);
    bool pageUsed[kPageEntries] = {};
    const Compacted c = Compact(block, gap, got, count, codes, pageUsed);
    if (!c.whole) {
        std::free(block);
        std::free(codes);
        LeaveAtEnd(file);
        return true;
    }

    // Cut down in place; should it move, the glyphs move with it.
    unsigned char* glyphs = static_cast<unsigned char*>(std::realloc(block, c.used > 0 ? c.used : 1));
    if (glyphs == nullptr) glyphs = block;
    SHGlyph** pageBlock = static_cast<SHGlyph**>(
        std::calloc(static_cast<std::size_t>(c.pages > 0 ? c.pages : 1) * kPageEntries, sizeof(SHGlyph*)));
    if (pageBlock == nullptr) {
        std::free(glyphs);
        std::free(codes);
        std::fseek(file, start, SEEK_SET);
        return false;
    }
    int nextPage = 0;
    for (int h = 0; h < kPageEntries; ++h)
        if (pageUsed[h]) font.masterTable[h] = pageBlock + kPageEntries * nextPage++;
    std::size_t at = 0;
    for (std::size_t i = 0; at < c.used; ++i) {
        SHGlyph* glyph = reinterpret_cast<SHGlyph*>(glyphs + at);
        font.masterTable[codes[i] >> 8][codes[i] & 0xFF] = glyph;
        at += GlyphRecordSize(static_cast<std::uint16_t>(glyph->byteCount));
    }
    std::free(codes);
    font.glyphBlock = glyphs;
    font.pageBlock = pageBlock;
    std::fseek(file, start + static_cast<long>(kHeaderBytes + c.consumed), SEEK_SET);
    loaded = true;
    return true;
}

}  // namespace SHX
}  // namespace Vorn
