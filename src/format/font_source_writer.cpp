// Writing a Font value as source text.
#include <shx/font_source.h>

#include <cstdio>

#include "source_words.h"

namespace Vorn {
namespace SHX {
namespace FontModel {

namespace {

// Byte lists are cut into lines of this many bytes.
constexpr std::size_t kBytesPerLine = 16;

// Pads to the given width but does not cut: with two digits, 10 gives 0x0A and 0x1234 stays
// 0x1234.
std::string Hex(unsigned v, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", digits, v);
    return buf;
}

// The result stays on one line of printable ASCII and LineLexer::String turns it back into the
// same bytes. As the reader takes two digits after \x, a digit that follows is not drawn into the
// escape.
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    // Unsigned, so that a byte such as 0xE9 prints as \xE9 and not as a negative number widened to
    // eight digits.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c >= 0x20 && c < 0x7F) {
                    out.push_back(static_cast<char>(c));
                } else {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\x%02X", c);
                    out += buf;
                }
        }
    }
    return out + "\"";
}

// Whether writing the big font without its slots puts every shape back in
// the slot it has.
bool SlotsAsWritten(const Font& font) {
    const int size = IndexSize(font);
    // With more shapes than slots the search below would find no free slot and would not end.
    if (size <= 0 || font.shapes.size() > static_cast<std::size_t>(size)) return false;
    std::vector<bool> taken(static_cast<std::size_t>(size), false);
    for (const Shape& s : font.shapes) {
        // Starts at the hash and steps to the next free slot, wrapping at the end: with size 5 and
        // slots 4 and 0 taken, a hash of 4 ends at 1. The outcome depends on the order of the
        // shapes.
        int slot = HashSlot(s.code, size);
        while (taken[static_cast<std::size_t>(slot)]) slot = (slot + 1) % size;
        taken[static_cast<std::size_t>(slot)] = true;
        // One shape without a slot, or in another slot, is enough to have the slots written out.
        if (!s.slot || *s.slot != slot) return false;
    }
    return true;
}

class SourceWriter {
public:
    // Keeps a reference, so the font must outlive the writer.
    explicit SourceWriter(const Font& font)
        : font_(font), writeSlots_(font.kind == Kind::BigFont && !SlotsAsWritten(font)) {}
    std::string Text();

private:
    void Line(const std::string& indent, const std::string& s) { out_ += indent + s + "\n"; }
    void ByteLines(const std::string& indent, const char* word, const Bytes& bytes, const std::string& note = "");
    void FileFields();
    void ShapeRecord(const Shape& s);
    void CommandLine(const Command& c);

    const Font& font_;
    std::string out_;
    // A big font whose shapes all sit where the writer would place them
    // (by the hash, in order) has its slots left out.
    bool writeSlots_ = true;
};



// Repeats the word on each line, which the reader joins again: 20 bytes give a line of 16 and a
// line of 4. The note goes on the first line alone, and an empty list writes nothing, not even its
// note.
void SourceWriter::ByteLines(const std::string& indent, const char* word, const Bytes& bytes,
                             const std::string& note) {
    for (std::size_t i = 0; i < bytes.size(); i += kBytesPerLine) {
        std::string line = word;
        for (std::size_t k = i; k < bytes.size() && k < i + kBytesPerLine; ++k) line += " " + Hex(bytes[k], 2);
        if (i == 0 && !note.empty()) line += "  # " + note;
        Line(indent, line);
    }
}

// The font line must come first, since the reader refuses anything before it. The tests on the
// kind match the reader's, which rejects a field of another kind.
void SourceWriter::FileFields() {
    Line("", std::string(kFontWord) + " " + KindName(font_.kind));
    Line("", "header " + Quoted(font_.header));
    if (font_.kind == Kind::Shapes) {
        if (font_.firstCode) Line("", "first-code " + std::to_string(*font_.firstCode));
        if (font_.lastCode) Line("", "last-code " + std::to_string(*font_.lastCode));
        if (!font_.endMarker) Line("", "end-marker no");
    }
    if (font_.kind == Kind::BigFont) {
        if (font_.reserved != 0) Line("", "reserved " + std::to_string(font_.reserved));
        if (font_.indexSize) Line("", "index-size " + std::to_string(*font_.indexSize));
        for (const EscapeRange& r : font_.escapeRanges) Line("", "escape " + Hex(r.first, 2) + " " + Hex(r.last, 2));
    }
    if (font_.storedCount) Line("", "stored-count " + std::to_string(*font_.storedCount));
}

void SourceWriter::CommandLine(const Command& c) {
    std::string line = WordOf(c.op);
    const std::vector<int>& v = c.operands;
    // Writes the operands in the order the reader's octant expects them.
    auto octant = [&](int b) {
        const Octant o = DecodeOctant(b);
        line += " " + std::to_string(o.start) + " " + std::to_string(o.count) + " " +
                (o.clockwise ? kClockwise : kCounterClockwise) + (o.spareBit ? std::string(" ") + kSpareBit : "");
    };
    switch (c.op) {
        case Op::OctantArc:
            line += " " + std::to_string(v[0]);
            octant(v[1]);
            break;
        case Op::FractionalArc:
            // Joins the two bytes that the reader split: 1 and 44 give 300.
            line += " " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2] * 256 + v[3]);
            octant(v[4]);
            break;
        case Op::Raw: {
            Bytes bytes(v.begin(), v.end());
            ByteLines("  ", WordOf(Op::Raw), bytes, c.note);
            // Returns early because ByteLines has already written whole lines; falling through
            // would add one more with just the word.
            return;
        }
        case Op::SubShape:
        case Op::ExtendedSubShape:
            // Two-byte codes get four digits.
            line += " " + Hex(static_cast<unsigned>(v[0]),
                              font_.kind == Kind::Unifont || c.op == Op::ExtendedSubShape ? 4 : 2);
            for (std::size_t k = 1; k < v.size(); ++k) line += " " + std::to_string(v[k]);
            break;
        default:
            for (std::size_t k = 0; k < v.size(); ++k) {
                // Lists are written a pair or a triple at a time.
                const std::size_t group = c.op == Op::BulgeList ? 3 : 2;
                // The wider gap is for the eye, as the reader skips spaces: pairs come out as "1 2
                // 3 4".
                const bool list = c.op == Op::DisplacementList || c.op == Op::BulgeList;
                line += (list && k != 0 && k % group == 0 ? "   " : " ") + std::to_string(v[k]);
            }
    }
    Line("  ", line);
}

// Slot and length go before the program, because the reader refuses them once a command has been
// read.
void SourceWriter::ShapeRecord(const Shape& s) {
    std::string head = "shape " + Hex(s.code, 4) + " " + Quoted(s.name);
    if (!s.nameEnded) head += " unended";
    if (s.code == 0) {
        head += "  # the font information";
    } else if (font_.kind != Kind::BigFont && s.code > 0x20 && s.code < 0x7F) {
        // The limits leave out the space and the control codes. The character stands in a comment,
        // so reading the text back ignores it.
        head += std::string("  # '") + static_cast<char>(s.code) + "'";
    }
    out_ += "\n";
    Line("", head);
    if (s.slot && writeSlots_) Line("  ", "slot " + std::to_string(*s.slot));
    if (s.storedLength) Line("  ", "length " + std::to_string(*s.storedLength));
    // The program of code 0 is written as plain data and not taken apart into commands.
    if (s.code == 0) {
        ByteLines("  ", kDataWord, s.program);
        return;
    }
    for (const Command& c : Disassemble(s.program, DialectOf(font_.kind))) CommandLine(c);
}

// Appends to out_ without clearing it, so it is meant to be called once for a writer.
std::string SourceWriter::Text() {
    FileFields();
    for (const Shape& s : font_.shapes) ShapeRecord(s);
    if (!font_.trailing.empty()) {
        out_ += "\n";
        ByteLines("", "trailing", font_.trailing);
    }
    if (font_.preserved) {
        out_ += "\n# The file's data as stored: it cannot be rebuilt from the records above.\n";
        ByteLines("", "preserved", *font_.preserved);
        // ByteLines wrote nothing for an empty list; the bare word keeps it apart from a font
        // without one when the text is read back.
        if (font_.preserved->empty()) Line("", "preserved");
    }
    return out_;
}

}  // namespace

std::string Decompile(const Font& font) { return SourceWriter(font).Text(); }

}  // namespace FontModel
}  // namespace SHX
}  // namespace Vorn
