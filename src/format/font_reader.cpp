// Reading the three kinds of font file into Font values. Each reader takes the
// file apart as far as its structure holds; where a damaged file's data cannot
// be rebuilt from the fields, the data is kept whole in Font::preserved so
// that writing the value gives the file back unchanged.
#include <shx/font_model.h>

#include <algorithm>
#include <map>
#include <string>

#include "byte_cursor.h"

namespace Vorn {
namespace SHX {
namespace FontModel {

namespace {

// Shapes and Unicode fonts are recognised after the first 19 bytes have been
// read, so their header's 0x1A is looked for from offset 19; a big font's
// header is scanned again from its start.
constexpr std::size_t kMinHeader = 19;

// The hex part shows the low 16 bits as four digits, highest first, so code 65 gives "65
// (0x0041)".
std::string CodeText(std::uint32_t code) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string s = "0x";
    for (int shift = 12; shift >= 0; shift -= 4) s.push_back(kHex[(code >> shift) & 0xF]);
    return std::to_string(code) + " (" + s + ")";
}

// Takes apart the body of one font after ReadFont has checked its header. The font and the defect
// list belong to the caller and must outlive the reader. Each kind has its own method; start is
// the offset just past the header's 0x1A byte. Cursors run over the whole file, so the offsets in
// defects count from the start of the file, not of the body.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size, Font& font, std::vector<Defect>& defects)
        : data_(data), size_(size), font_(font), defects_(defects) {}

    void Shapes(std::size_t start);
    void BigFont(std::size_t start);
    void Unifont(std::size_t start);

private:
    // Recording a defect does not stop the reading; the calling method decides whether the data
    // after it can still be followed. Inside this class the name hides the struct of the same
    // name, so the struct is written FontModel::Defect here.
    void Defect(std::size_t offset, std::string reason) { defects_.push_back({offset, std::move(reason)}); }
    // Keeps every byte from start on as the font's data.
    void Preserve(std::size_t start) { font_.preserved = Bytes(data_ + start, data_ + size_); }
    void EndMarkerAndTrailing(ByteCursor& c);

    const std::uint8_t* data_;
    std::size_t size_;
    Font& font_;
    std::vector<FontModel::Defect>& defects_;
};

// With the marker missing the cursor stays put, so the bytes found in its place go into trailing
// and are not lost.
void Reader::EndMarkerAndTrailing(ByteCursor& c) {
    if (c.StartsWith("EOF")) {
        font_.endMarker = true;
        Bytes skip;
        c.Take(3, skip);
    } else {
        font_.endMarker = false;
        Defect(c.pos(), "the shapes font lacks its \"EOF\" end marker");
    }
    font_.trailing = c.Rest();
}

// The index gives code and length of each shape, and the definitions follow it in index order
// without positions of their own. One unusable length therefore hides where all later definitions
// begin, and reading stops there.
void Reader::Shapes(std::size_t start) {
    ByteCursor c(data_, size_, start);
    std::uint16_t first = 0, last = 0;
    std::int16_t count = 0;
    // A failed read leaves the cursor where it was, so c.pos() is the offset of the field that did
    // not fit.
    if (!c.U16(first) || !c.U16(last) || !c.I16(count)) {
        Defect(c.pos(), "the shapes font ends inside its code range and count");
        Preserve(start);
        return;
    }
    font_.firstCode = first;
    font_.lastCode = last;
    // The range is worked out in a signed type so that a reversed one shows: 10..5 gives -4.
    // 0..8190 gives 8191 and passes, 0..8191 gives 8192 and is reported. Reading goes on either
    // way, because the definitions are found by their lengths, not by the range.
    const long range = static_cast<long>(last) - static_cast<long>(first) + 1;
    if (range <= 0 || range >= 8192) {
        Defect(start, "the code range " + std::to_string(first) + ".." + std::to_string(last) +
                          " is not one the library loads (it holds fewer than 8192 codes, first to last)");
    }
    if (count <= 0) {
        Defect(start + 4, "the shape count " + std::to_string(count) + " is not above 0");
        // With no shapes to count, the number from the file is kept separately.
        font_.storedCount = count;
        EndMarkerAndTrailing(c);
        return;
    }
    struct Entry {
        std::uint16_t code;
        std::int16_t length;
        std::size_t at;
    };
    std::vector<Entry> index;
    for (int i = 0; i < count; ++i) {
        Entry e{0, 0, c.pos()};
        if (!c.U16(e.code) || !c.I16(e.length)) {
            Defect(e.at, "the shapes font ends inside its index (entry " + std::to_string(i + 1) + " of " +
                             std::to_string(count) + ")");
            font_.storedCount = count;
            Preserve(start);
            return;
        }
        index.push_back(e);
    }
    std::map<std::uint16_t, bool> seen;
    for (const Entry& e : index) {
        // A shape outside the range is still read below: leaving out its bytes would shift each
        // definition after it.
        if (e.code < first || e.code > last) {
            Defect(e.at, "shape " + CodeText(e.code) + " lies outside the code range " + std::to_string(first) +
                             ".." + std::to_string(last));
        }
        // Looking up a new code inserts it as false. Unlike LoadShapesFont, which passes over a
        // repeated code's bytes, this reader takes them, so the following shapes keep their right
        // data.
        if (seen[e.code]) {
            Defect(e.at, "shape " + CodeText(e.code) +
                             " is indexed twice; the library skips the second definition and reads the rest from "
                             "the wrong place");
        }
        seen[e.code] = true;
        const std::size_t at = c.pos();
        Bytes def;
        if (e.length < 0 || !c.Take(static_cast<std::size_t>(e.length), def)) {
            Defect(at, "the definition of shape " + CodeText(e.code) + " (" + std::to_string(e.length) +
                           " bytes) is cut short");
            // The failed Take did not move the cursor, so Rest starts at this definition and
            // yields what is left of it. The length from the index is stored beside these bytes
            // because the two disagree. Later entries get no shape, and Preserve keeps the whole
            // body.
            Shape s = ShapeFromDefinition(e.code, c.Rest());
            s.storedLength = e.length;
            font_.shapes.push_back(s);
            Preserve(start);
            return;
        }
        font_.shapes.push_back(ShapeFromDefinition(e.code, def));
    }
    EndMarkerAndTrailing(c);
}

// Here each record carries its own code and length directly before its definition, so there is no
// index to read first and no end marker. A count of 0 gives no shapes and puts the remaining bytes
// into trailing.
void Reader::Unifont(std::size_t start) {
    ByteCursor c(data_, size_, start);
    std::uint16_t count = 0;
    if (!c.U16(count)) {
        Defect(c.pos(), "the Unicode font ends before its glyph count");
        Preserve(start);
        return;
    }
    std::map<std::uint16_t, bool> seen;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = c.pos();
        std::uint16_t code = 0, length = 0;
        if (!c.U16(code) || !c.U16(length)) {
            Defect(at, "the Unicode font ends inside glyph record " + std::to_string(i + 1) + " of " +
                           std::to_string(count));
            Preserve(start);
            return;
        }
        if (seen[code]) {
            Defect(at, "glyph " + CodeText(code) +
                           " occurs twice; the library skips the second record's bytes and reads the next record "
                           "from inside them");
        }
        seen[code] = true;
        Bytes def;
        if (!c.Take(length, def)) {
            Defect(at, "the record of glyph " + CodeText(code) + " (" + std::to_string(length) +
                           " bytes) is cut short");
            Shape s = ShapeFromDefinition(code, c.Rest());
            s.storedLength = length;
            font_.shapes.push_back(s);
            Preserve(start);
            return;
        }
        font_.shapes.push_back(ShapeFromDefinition(code, def));
    }
    font_.trailing = c.Rest();
}

// Definitions are reached through file positions in a hash table of slots, so they may lie in any
// order, overlap or leave gaps. The method collects the used slots, sorts them by position and
// checks whether they form one unbroken run.
void Reader::BigFont(std::size_t start) {
    ByteCursor c(data_, size_, start);
    std::uint16_t reserved = 0;
    std::int16_t indexSize = 0, rangeCount = 0;
    if (!c.U16(reserved) || !c.I16(indexSize) || !c.I16(rangeCount)) {
        Defect(c.pos(), "the big font ends inside its index size and range count");
        Preserve(start);
        return;
    }
    font_.reserved = reserved;
    font_.indexSize = indexSize;
    // Stays true while the fields alone can reproduce the body. Once false, the body is also kept
    // whole in preserved, though the shapes are still filled in.
    bool rebuildable = true;
    if (rangeCount < 0) {
        // The library reads no ranges then; the count itself cannot be kept
        // in the fields.
        rebuildable = false;
    }
    for (int i = 0; i < rangeCount; ++i) {
        EscapeRange r;
        if (!c.U16(r.first) || !c.U16(r.last)) {
            Defect(c.pos(), "the big font ends inside its escape ranges");
            Preserve(start);
            return;
        }
        font_.escapeRanges.push_back(r);
    }
    if (indexSize <= 0) {
        Defect(start + 2, "the index size " + std::to_string(indexSize) + " is not above 0");
        font_.trailing = c.Rest();
        if (!rebuildable) {
            // Preserve takes in these same bytes, so they must not be held in trailing as well.
            font_.trailing.clear();
            Preserve(start);
        }
        return;
    }
    const std::size_t indexAt = c.pos();
    // A slot takes 8 bytes: code 2, length 2, position 4. With 20 bytes left, 20 / 8 = 2, so an
    // index of 3 slots is refused. This test also means that the reads in the slot loop cannot
    // fail, which is why their results are not looked at.
    if (c.remaining() / 8 < static_cast<std::size_t>(indexSize)) {
        Defect(indexAt, "the big font ends inside its index of " + std::to_string(indexSize) + " slots");
        Preserve(start);
        return;
    }
    struct Slot {
        std::uint16_t code;
        std::int16_t length;
        std::uint32_t pos;
        int slot;
    };
    std::vector<Slot> used;
    std::vector<bool> occupied(static_cast<std::size_t>(indexSize), false);
    std::vector<std::uint16_t> slotCodes(static_cast<std::size_t>(indexSize), 0);
    for (int i = 0; i < indexSize; ++i) {
        Slot s{0, 0, 0, i};
        c.U16(s.code);
        c.I16(s.length);
        c.U32(s.pos);
        // Position 0 marks an empty slot. A code or length left in one has no shape to carry it,
        // so the fields could not give it back.
        if (s.pos == 0) {
            if (s.code != 0 || s.length != 0) rebuildable = false;
            continue;
        }
        occupied[static_cast<std::size_t>(i)] = true;
        slotCodes[static_cast<std::size_t>(i)] = s.code;
        used.push_back(s);
    }
    const std::size_t defsAt = c.pos();
    // Sorting loses the slot order, which is why each entry remembers its slot and the probe below
    // uses occupied and slotCodes. Slots with equal positions keep their order.
    std::stable_sort(used.begin(), used.end(), [](const Slot& a, const Slot& b) { return a.pos < b.pos; });
    std::size_t expected = defsAt;
    std::map<std::uint16_t, bool> seen;
    for (const Slot& s : used) {
        const std::size_t slotAt = indexAt + 8u * static_cast<std::size_t>(s.slot);
        if (seen[s.code]) Defect(slotAt, "shape " + CodeText(s.code) + " has two index slots");
        seen[s.code] = true;
        Shape shape;
        // The position is tested before the subtraction, which would otherwise wrap around. In a
        // file of 100 bytes, position 90 with length 10 fits and length 11 does not.
        const bool inside = s.length >= 0 && s.pos <= size_ && static_cast<std::size_t>(s.length) <= size_ - s.pos;
        if (inside) {
            shape = ShapeFromDefinition(s.code, Bytes(data_ + s.pos, data_ + s.pos + s.length));
        } else {
            Defect(slotAt, "the definition of shape " + CodeText(s.code) + " lies outside the file");
            shape.code = s.code;
            shape.storedLength = s.length;
            rebuildable = false;
        }
        shape.slot = s.slot;
        // The first definition must start right after the index and each next one where the last
        // ended. With the index ending at 200 and lengths 10 and 5, the positions must be 200 and
        // 210, and trailing starts at 215.
        if (s.pos != expected) rebuildable = false;
        if (inside) expected = s.pos + static_cast<std::size_t>(s.length);
        font_.shapes.push_back(shape);
        // The library finds a shape by probing from its hash slot to the
        // first empty slot: a shape the probe does not reach is lost.
        int probe = HashSlot(s.code, indexSize);
        bool reached = false;
        // The probe wraps at the end of the table: in 5 slots, starting at 4, it visits 4, 0, 1.
        // The count of steps ends it when no slot is empty. It stops at the first slot holding the
        // code, so a second slot with that code counts as not reached.
        for (int n = 0; n < indexSize && occupied[static_cast<std::size_t>(probe)]; ++n) {
            if (slotCodes[static_cast<std::size_t>(probe)] == s.code) {
                reached = probe == s.slot;
                break;
            }
            probe = (probe + 1) % indexSize;
        }
        if (!reached && !seen.empty() && inside) {
            Defect(slotAt, "shape " + CodeText(s.code) + " sits in slot " + std::to_string(s.slot) +
                               ", where the library's lookup does not find it");
        }
    }
    if (!seen.count(0)) Defect(indexAt, "the big font has no font information (code 0)");
    if (rebuildable) {
        // The definitions were copied straight from the data, so the cursor still stands at the
        // end of the index and has to be placed after the last definition.
        c = ByteCursor(data_, size_, std::max(expected, defsAt));
        font_.trailing = c.Rest();
    } else {
        Preserve(start);
    }
}

}  // namespace

// The first zero byte splits the two parts and is stored in neither: 'A', 'B', 0, 5, 0 gives the
// name "AB" and the program 5, 0. Without a zero byte, as in an empty definition, everything is
// name and nameEnded records that no zero is to be written back.
Shape ShapeFromDefinition(std::uint16_t code, const Bytes& definition) {
    Shape s;
    s.code = code;
    auto zero = std::find(definition.begin(), definition.end(), 0);
    s.name.assign(definition.begin(), zero);
    if (zero == definition.end()) {
        s.nameEnded = false;
    } else {
        s.program.assign(zero + 1, definition.end());
    }
    return s;
}

// A font is handed back once the header holds, even if its body is damaged; the defects then tell
// what was found. The earlier returns give defects and no font.
ReadResult ReadFont(const std::uint8_t* data, std::size_t size) {
    ReadResult result;
    Kind kind;
    ByteCursor c(data, size);
    if (c.StartsWith(Signature(Kind::Shapes))) {
        kind = Kind::Shapes;
    } else if (c.StartsWith(Signature(Kind::BigFont))) {
        kind = Kind::BigFont;
    } else if (c.StartsWith(Signature(Kind::Unifont))) {
        kind = Kind::Unifont;
    } else {
        result.defects.push_back({0, "not an SHX font (no shapes, bigfont or unifont signature)"});
        return result;
    }
    if (size < kMinHeader) {
        result.defects.push_back({size, "the file ends inside its header"});
        return result;
    }
    const std::size_t from = kind == Kind::BigFont ? std::strlen(Signature(kind)) : kMinHeader;
    const std::uint8_t* end = std::find(data + from, data + size, 0x1A);
    if (end == data + size) {
        result.defects.push_back({size, "the header has no end (no byte 0x1A)"});
        return result;
    }
    Font font;
    font.kind = kind;
    font.header.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(end - data));
    // The header text excludes the 0x1A byte and the body starts after it: with that byte at
    // offset 22, the header has 22 bytes and start is 23.
    const std::size_t start = static_cast<std::size_t>(end - data) + 1;
    if (kind == Kind::Unifont && font.header != DefaultHeader(Kind::Unifont)) {
        result.defects.push_back({0, "the library reads only Unicode fonts whose header is exactly \"" +
                                         std::string(Signature(kind)) + " 1.0\" and a line end"});
    }
    Reader reader(data, size, font, result.defects);
    switch (kind) {
        case Kind::Shapes:
            reader.Shapes(start);
            break;
        case Kind::BigFont:
            reader.BigFont(start);
            break;
        case Kind::Unifont:
            reader.Unifont(start);
            break;
    }
    // Defects are recorded in the order of discovery, which for a big font follows the definitions
    // rather than the slots. Those at the same offset keep that order.
    std::stable_sort(result.defects.begin(), result.defects.end(),
                     [](const FontModel::Defect& a, const FontModel::Defect& b) { return a.offset < b.offset; });
    result.font = std::move(font);
    return result;
}

ReadResult ReadFont(const Bytes& bytes) { return ReadFont(bytes.data(), bytes.size()); }

}  // namespace FontModel
}  // namespace SHX
}  // namespace Vorn
