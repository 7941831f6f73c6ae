// Reading a Unicode font file into the glyph table.
#include <shx/unicode_font.h>

#include <cstdlib>
#include <cstring>
#include "unifont/font_engine.h"

namespace Vorn {
namespace SHX {

namespace {

// Little-endian reads from the stream; every read reports a short read.
class FileReader {
public:
    explicit FileReader(FILE* file) : file_(file) {}

    bool Bytes(void* out, std::size_t count) {
        return count == 0 || std::fread(out, 1, count, file_) == count;
    }
    bool U16(std::uint16_t& value) {
        unsigned char b[2];
        if (!Bytes(b, sizeof b)) return false;
        value = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
        return true;
    }

private:
    FILE* file_;
};

// The name ends at the first zero byte; a record without one is all name, so
// that nothing after the record is ever taken for its program.
std::uint32_t NameSize(const unsigned char* bytes, std::uint32_t count) {
    const void* zero = std::memchr(bytes, 0, count);
    if (zero == nullptr) return count;
    return static_cast<std::uint32_t>(static_cast<const unsigned char*>(zero) - bytes) + 1;
}

SHGlyph* ReadGlyph(FileReader& in, std::uint16_t length) {
    SHGlyph* glyph = static_cast<SHGlyph*>(std::malloc(offsetof(SHGlyph, bytes) + (length > 0 ? length : 1)));
    if (glyph == nullptr) return nullptr;
    if (!in.Bytes(glyph->bytes, length)) {
        std::free(glyph);
        return nullptr;
    }
    glyph->byteCount = length;
    glyph->nameSize = NameSize(glyph->bytes, length);
    return glyph;
}

}  // namespace

bool SHFont::LoadFont(FILE* file) {
    FreeMasterTable();
    // Cleared with the glyphs, so that a failed load leaves an object that
    // answers like one with nothing loaded (IsFont true, codes converted),
    // not with the encoding of the font it was to replace.
    encoding = 0;
    if (file == nullptr) return false;
    bool whole = false;
    if (!SHFontEngine::ReadGlyphsInOneBlock(*this, file, whole)) whole = SHFontEngine::ReadGlyphRecords(*this, file);
    if (!whole) {
        FreeMasterTable();
        return false;
    }
    SetEncodingFromHeader();
    return true;
}

bool SHFontEngine::ReadGlyphRecords(SHFont& font, FILE* file) {
    FileReader in(file);

    char signature[kSignatureLength];
    std::uint16_t count = 0;
    bool ok = in.Bytes(signature, kSignatureLength) &&
              std::memcmp(signature, kUnifontSignature, kSignatureLength) == 0 && in.U16(count);
    for (unsigned i = 0; ok && i < count; ++i) {
        std::uint16_t code = 0;
        std::uint16_t length = 0;
        if (!in.U16(code) || !in.U16(length)) {
            ok = false;
            break;
        }
        SHGlyph**& page = font.masterTable[code >> 8];
        if (page == nullptr) {
            page = static_cast<SHGlyph**>(std::calloc(256, sizeof(SHGlyph*)));
            if (page == nullptr) {
                ok = false;
                break;
            }
        }
        // A code that occurs again keeps its first glyph, and its bytes are
        // not skipped: the next record is read from inside them. Stored fonts
        // have been read this way, so it is kept.
        if (page[code & 0xFF] != nullptr) continue;
        page[code & 0xFF] = ReadGlyph(in, length);
        if (page[code & 0xFF] == nullptr) ok = false;
    }
    return ok;
}

void SHFont::SetEncodingFromHeader() {
    const SHGlyph* header = FindGlyph(0);
    // A header record too short to hold its encoding byte counts as encoding 0.
    if (header != nullptr && header->nameSize + 3 < header->byteCount) encoding = header->bytes[header->nameSize + 3];
}

}  // namespace SHX
}  // namespace Vorn
