// The glyph table of a Unicode font: lookup, header bytes, release and copy.
#include <shx/unicode_font.h>

#include <cstdlib>
#include <cstring>
#include "unifont/decoded_glyphs.h"

namespace Vorn {
namespace SHX {

namespace {

constexpr int kPageEntries = 256;

// A header byte the record does not hold reads as 0, like a missing header glyph.
int HeaderByte(const SHGlyph* header, std::uint32_t k) {
    if (header == nullptr) return 0;
    const std::uint32_t at = header->nameSize + k;
    return at < header->byteCount ? header->bytes[at] : 0;
}

SHGlyph* DuplicateGlyph(const SHGlyph& g) {
    const std::size_t size = offsetof(SHGlyph, bytes) + (g.byteCount > 0 ? g.byteCount : 1);
    SHGlyph* copy = static_cast<SHGlyph*>(std::malloc(size));
    if (copy != nullptr) std::memcpy(copy, &g, size);
    return copy;
}

}  // namespace

void SHFont::InitMasterTable() {
    for (int h = 0; h < kPageEntries; ++h) masterTable[h] = nullptr;
    glyphBlock = nullptr;
    pageBlock = nullptr;
    decoded = nullptr;
}

// Every path that replaces or drops the glyphs (a load, a copy into this
// object, its destruction) comes through here, so decoded forms never outlive
// the records they were decoded from.
void SHFont::FreeMasterTable() {
    FreeDecodedGlyphs(decoded);
    if (pageBlock != nullptr) {
        // A load's glyphs and pages live in two blocks (copies own theirs one by one).
        std::free(glyphBlock);
        std::free(pageBlock);
        InitMasterTable();
        return;
    }
    for (int h = 0; h < kPageEntries; ++h) {
        SHGlyph** page = masterTable[h];
        if (page == nullptr) continue;
        for (int i = 0; i < kPageEntries; ++i) std::free(page[i]);
        std::free(page);
        masterTable[h] = nullptr;
    }
}

// Each copy owns its own records, so every record is released exactly once and
// no object ever draws from records another one has released. When memory runs
// out part-way the copy is left without glyphs rather than half-filled.
void SHFont::CopyMasterTable(const SHFont& other) {
    InitMasterTable();
    for (int h = 0; h < kPageEntries; ++h) {
        const SHGlyph* const* source = other.masterTable[h];
        if (source == nullptr) continue;
        SHGlyph** page = static_cast<SHGlyph**>(std::calloc(kPageEntries, sizeof(SHGlyph*)));
        if (page == nullptr) {
            FreeMasterTable();
            return;
        }
        masterTable[h] = page;
        for (int i = 0; i < kPageEntries; ++i) {
            if (source[i] == nullptr) continue;
            page[i] = DuplicateGlyph(*source[i]);
            if (page[i] == nullptr) {
                FreeMasterTable();
                return;
            }
        }
    }
}

const SHGlyph* SHFont::FindGlyph(int code) const {
    if (code < 0 || code > 0xFFFF) return nullptr;
    const SHGlyph* const* page = masterTable[code >> 8];
    return page != nullptr ? page[code & 0xFF] : nullptr;
}

bool SHFont::HasUCGlyph(int code) const { return FindGlyph(code) != nullptr; }

bool SHFont::IsLeadingByte(char c) const {
    const unsigned char b = static_cast<unsigned char>(c);
    return b != 0 && masterTable[b] != nullptr;
}

bool SHFont::IsFont() const { return encoding != 2; }

int SHFont::GetFontAscent() const { return HeaderByte(FindGlyph(0), 0); }
int SHFont::GetFontDescent() const { return HeaderByte(FindGlyph(0), 1); }
int SHFont::GetFontModes() const { return HeaderByte(FindGlyph(0), 2); }
int SHFont::GetFontEncoding() const { return HeaderByte(FindGlyph(0), 3); }
int SHFont::GetFontType() const { return HeaderByte(FindGlyph(0), 4); }

}  // namespace SHX
}  // namespace Vorn
