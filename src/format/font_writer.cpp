// Writing Font values as files of their kind.
#include <shx/font_model.h>

#include <algorithm>
#include <cstring>

#include "byte_cursor.h"

namespace Vorn {
namespace SHX {
namespace FontModel {

namespace {

// Shapes fonts store counts and lengths as signed 16-bit numbers.
constexpr int kShapesFieldMax = 32767;
// Unicode fonts get the full unsigned 16-bit range for the glyph count and for record lengths.
constexpr int kUnifontFieldMax = 65535;

void PutText(Bytes& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }

std::string CodeName(const Shape& s) { return "shape " + std::to_string(s.code); }

// A stored length is returned as it stands, even where it differs from the real size. Without one
// the length covers name, zero byte and program: a name of 1 byte and a program of 5 give 7.
int LengthField(const Shape& s) {
    return s.storedLength ? *s.storedLength : static_cast<int>(s.Definition().size());
}

// Writes the code range and the count, then a table of code and length pairs, then the
// definitions. The table holds no positions, so both loops must walk the shapes in the same order
// or lengths and definitions no longer match.
bool PutShapes(const Font& font, Bytes& out, std::string& error) {
    const int count = font.storedCount ? *font.storedCount : static_cast<int>(font.shapes.size());
    // The limit applies only to a count taken from the shapes; a stored count is written without
    // this check, and the same goes for stored lengths below.
    if (!font.storedCount && count > kShapesFieldMax) {
        error = "a shapes font holds at most 32767 shapes";
        return false;
    }
    PutU16(out, FirstCode(font));
    PutU16(out, LastCode(font));
    PutU16(out, static_cast<std::uint32_t>(count));
    for (const Shape& s : font.shapes) {
        const int length = LengthField(s);
        if (!s.storedLength && length > kShapesFieldMax) {
            error = "the definition of " + CodeName(s) + " is longer than a shapes font's 32767 bytes";
            return false;
        }
        PutU16(out, s.code);
        PutU16(out, static_cast<std::uint32_t>(length));
    }
    for (const Shape& s : font.shapes) {
        const Bytes d = s.Definition();
        out.insert(out.end(), d.begin(), d.end());
    }
    if (font.endMarker) PutText(out, "EOF");
    return true;
}

// Unlike a shapes font there is no code range and no separate table: each definition follows
// directly after its own code and length.
bool PutUnifont(const Font& font, Bytes& out, std::string& error) {
    const int count = font.storedCount ? *font.storedCount : static_cast<int>(font.shapes.size());
    if (!font.storedCount && count > kUnifontFieldMax) {
        error = "a Unicode font holds at most 65535 glyphs";
        return false;
    }
    PutU16(out, static_cast<std::uint32_t>(count));
    for (const Shape& s : font.shapes) {
        const Bytes d = s.Definition();
        const int length = LengthField(s);
        if (!s.storedLength && length > kUnifontFieldMax) {
            error = "the record of " + CodeName(s) + " is longer than a Unicode font's 65535 bytes";
            return false;
        }
        PutU16(out, s.code);
        PutU16(out, static_cast<std::uint32_t>(length));
        out.insert(out.end(), d.begin(), d.end());
    }
    return true;
}

// headerSize is the number of bytes that come before this data in the file, the end byte of the
// header included. It is needed because out starts empty here while the index stores positions
// counted from the start of the file.
bool PutBigFont(const Font& font, std::size_t headerSize, Bytes& out, std::string& error) {
    const int size = IndexSize(font);
    if (size > kShapesFieldMax) {
        error = "a big font's index holds at most 32767 slots";
        return false;
    }
    if (font.escapeRanges.size() > static_cast<std::size_t>(kShapesFieldMax)) {
        error = "a big font holds at most 32767 escape ranges";
        return false;
    }
    PutU16(out, font.reserved);
    PutU16(out, static_cast<std::uint32_t>(size));
    PutU16(out, static_cast<std::uint32_t>(font.escapeRanges.size()));
    for (const EscapeRange& r : font.escapeRanges) {
        PutU16(out, r.first);
        PutU16(out, r.last);
    }
    const std::size_t slots = size > 0 ? static_cast<std::size_t>(size) : 0;
    // This check also protects the placement below: with no more shapes than slots, the probe
    // finds a free slot and ends, and a size of 0 never reaches its remainder operation.
    if (font.shapes.size() > slots) {
        error = "the big font's index of " + std::to_string(size) + " slots cannot hold " +
                std::to_string(font.shapes.size()) + " shapes";
        return false;
    }
    // Shapes that name their slot keep it; the others are placed the way the
    // library probes: from the hash slot onwards to the first free one.
    std::vector<int> slotOf(font.shapes.size(), -1);
    std::vector<bool> taken(slots, false);
    // Named slots are claimed in a pass of their own, before any probing, so that a shape without
    // a slot cannot take one that a later shape names.
    for (std::size_t i = 0; i < font.shapes.size(); ++i) {
        const Shape& s = font.shapes[i];
        if (!s.slot) continue;
        // The order of the tests matters: the slot must be known to be in range before it indexes
        // taken.
        if (*s.slot < 0 || static_cast<std::size_t>(*s.slot) >= slots || taken[static_cast<std::size_t>(*s.slot)]) {
            error = CodeName(s) + " names slot " + std::to_string(*s.slot) + ", which is outside the index or taken";
            return false;
        }
        taken[static_cast<std::size_t>(*s.slot)] = true;
        slotOf[i] = *s.slot;
    }
    for (std::size_t i = 0; i < font.shapes.size(); ++i) {
        if (slotOf[i] >= 0) continue;
        // Probing wraps at the end of the index: with 7 slots and hash slot 6 taken, slot 0 is
        // tried next.
        int slot = HashSlot(font.shapes[i].code, size);
        while (taken[static_cast<std::size_t>(slot)]) slot = (slot + 1) % size;
        taken[static_cast<std::size_t>(slot)] = true;
        slotOf[i] = slot;
    }
    // The index is reserved at full size before it is filled, since entries are written by slot
    // and not in sequence. Slots without a shape stay all zero.
    const std::size_t indexAt = out.size();
    out.resize(out.size() + 8 * slots, 0);
    // Position of the first definition in the file. With 25 header bytes, no escape ranges and 3
    // slots, out holds 6 + 24 bytes, so the first definition lies at 55.
    std::size_t defAt = headerSize + out.size();
    for (std::size_t i = 0; i < font.shapes.size(); ++i) {
        const Shape& s = font.shapes[i];
        if (defAt > 0xFFFFFFFFu) {
            error = "the big font is too large for its 32-bit positions";
            return false;
        }
        const int length = LengthField(s);
        if (!s.storedLength && length > kShapesFieldMax) {
            error = "the definition of " + CodeName(s) + " is longer than a big font's 32767 bytes";
            return false;
        }
        // One index entry of 8 bytes: code, length and 32-bit position. The size must agree with
        // the 8 bytes per slot reserved above.
        Bytes slot;
        PutU16(slot, s.code);
        PutU16(slot, static_cast<std::uint32_t>(length));
        PutU32(slot, static_cast<std::uint32_t>(defAt));
        std::copy(slot.begin(), slot.end(), out.begin() + static_cast<long>(indexAt + 8u * static_cast<std::size_t>(slotOf[i])));
        // Advances by the real size and not by the length field, so that later positions stay
        // right when a stored length differs.
        defAt += s.Definition().size();
    }
    // Definitions go out in shape order, whatever their slots are, because defAt was added up in
    // that order.
    for (const Shape& s : font.shapes) {
        const Bytes d = s.Definition();
        out.insert(out.end(), d.begin(), d.end());
    }
    return true;
}

}  // namespace

// Joins name, zero byte and program into the bytes a file stores. A name that was never ended has
// no zero byte, and the program is then left out.
Bytes Shape::Definition() const {
    Bytes d(name.begin(), name.end());
    if (!nameEnded) return d;
    d.push_back(0);
    d.insert(d.end(), program.begin(), program.end());
    return d;
}

// Searches in order, so among shapes with the same code the first one is returned; nullptr when
// there is none.
const Shape* Font::Find(std::uint16_t code) const {
    for (const Shape& s : shapes) {
        if (s.code == code) return &s;
    }
    return nullptr;
}

// Reuses the const search. Casting const away is allowed because this overload is called on a font
// that is not const.
Shape* Font::Find(std::uint16_t code) {
    return const_cast<Shape*>(static_cast<const Font*>(this)->Find(code));
}

const char* Signature(Kind kind) {
    switch (kind) {
        case Kind::Shapes:
            return "Tessarn-86 shapes";
        case Kind::BigFont:
            return "Tessarn-86 bigfont";
        case Kind::Unifont:
            return "Tessarn-86 unifont";
    }
    return "";
}

// For a Unicode font this text is also what Validate demands byte for byte, so changing it changes
// which headers pass.
std::string DefaultHeader(Kind kind) {
    return std::string(Signature(kind)) + (kind == Kind::Shapes ? " 1.1\r\n" : " 1.0\r\n");
}

// Takes the word after the signature: "Tessarn-86 shapes 1.1" and a line end give "1.1". It stops
// at a space, at a line end or after 16 characters, and gives an empty string when no signature
// matches.
std::string HeaderVersion(const std::string& header) {
    for (Kind k : {Kind::Shapes, Kind::BigFont, Kind::Unifont}) {
        const std::string sig = Signature(k);
        if (header.compare(0, sig.size(), sig) != 0) continue;
        std::size_t i = sig.size();
        while (i < header.size() && header[i] == ' ') ++i;
        std::string v;
        while (i < header.size() && v.size() < 16 && header[i] != '\r' && header[i] != '\n' && header[i] != ' ') {
            v.push_back(header[i++]);
        }
        return v;
    }
    return std::string();
}

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Shapes:
            return "shapes";
        case Kind::BigFont:
            return "bigfont";
        case Kind::Unifont:
            return "unifont";
    }
    return "";
}

// A first code set in the font wins. Otherwise it is 0 for a font without shapes or with a shape
// 0, else the lowest code: shapes 65 and 97 give 65.
std::uint16_t FirstCode(const Font& font) {
    if (font.firstCode) return *font.firstCode;
    if (font.shapes.empty() || font.Find(0) != nullptr) return 0;
    std::uint16_t lowest = font.shapes.front().code;
    for (const Shape& s : font.shapes) lowest = std::min(lowest, s.code);
    return lowest;
}

// Without a set last code the highest one in use is taken; a font without shapes gives 0.
std::uint16_t LastCode(const Font& font) {
    if (font.lastCode) return *font.lastCode;
    std::uint16_t highest = 0;
    for (const Shape& s : font.shapes) highest = std::max(highest, s.code);
    return highest;
}

// The default leaves more than half of the slots free, which keeps probe runs short: 10 shapes get
// 21 slots.
int IndexSize(const Font& font) {
    return font.indexSize ? *font.indexSize : static_cast<int>(font.shapes.size()) * 2 + 1;
}

// Swaps the two bytes of the code before taking the remainder. Code 65 is 0x0041, which becomes
// 0x4100 or 16640, and with 7 slots that gives slot 1. A size below 1 gives 0 to avoid a division
// by zero.
int HashSlot(std::uint16_t code, int size) {
    if (size < 1) return 0;
    const int key = ((code & 0xFF) << 8) | (code >> 8);
    return key % size;
}

// Puts the header and its end byte 0x1A first, then either the preserved bytes or newly built data
// followed by the trailing bytes. Preserved bytes are copied unchanged, and shapes, counts and
// trailing are then ignored.
BytesResult WriteFont(const Font& font) {
    BytesResult result;
    Bytes& out = result.bytes;
    out.insert(out.end(), font.header.begin(), font.header.end());
    out.push_back(0x1A);
    if (font.preserved) {
        out.insert(out.end(), font.preserved->begin(), font.preserved->end());
        return result;
    }
    Bytes data;
    bool ok = false;
    switch (font.kind) {
        case Kind::Shapes:
            ok = PutShapes(font, data, result.error);
            break;
        case Kind::BigFont:
            // out holds just the header and its end byte at this point, so its size is the offset
            // that the big font's positions need.
            ok = PutBigFont(font, out.size(), data, result.error);
            break;
        case Kind::Unifont:
            ok = PutUnifont(font, data, result.error);
            break;
    }
    if (!ok) {
        // A failed write returns no bytes at all, not even the header, so a caller cannot store
        // half a font.
        out.clear();
        return result;
    }
    out.insert(out.end(), data.begin(), data.end());
    out.insert(out.end(), font.trailing.begin(), font.trailing.end());
    return result;
}

}  // namespace FontModel
}  // namespace SHX
}  // namespace Vorn
