/*
 * Serialises a list of shapes into one of two font layouts, after checking the order and limits
 * that the 16-bit fields impose. Both writers run CheckOrder first and then rely on it: the first
 * code is 0 and the last one is the highest. They differ in where the definitions go: a shapes
 * font puts a complete index before them, while a Unicode font puts each one right behind its own
 * code and length.
 */
#include "convert/shx_writer.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// Writes the low byte first, so 0x1234 becomes 34 12. Higher bits are dropped without notice,
// which is why the writers check ranges before calling it.
void PutU16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutText(Bytes& out, const std::string& s) {
    out.insert(out.end(), s.begin(), s.end());
}

// The zero separates the name from the program, so the length is name + 1 + program. A zero inside
// the name would end it early, hence the test in CheckOrder.
Bytes Definition(const ShapeDefinition& s) {
    Bytes d(s.name.begin(), s.name.end());
    d.push_back(0);
    d.insert(d.end(), s.program.begin(), s.program.end());
    return d;
}

bool CheckOrder(const std::vector<ShapeDefinition>& shapes, std::string& error) {
    if (shapes.empty() || shapes[0].code != 0) {
        error = "a font needs its font information (code 0) first";
        return false;
    }
    // The comparison is strict, so duplicate codes are refused too.
    for (std::size_t i = 1; i < shapes.size(); ++i) {
        if (shapes[i].code <= shapes[i - 1].code) {
            error = "shapes must come in increasing code order";
            return false;
        }
    }
    for (const ShapeDefinition& s : shapes) {
        if (s.name.find('\0') != std::string::npos) {
            error = "a shape name may not hold a zero byte";
            return false;
        }
    }
    return true;
}

}  // namespace

bool WriteShapesFont(const std::vector<ShapeDefinition>& shapes, Bytes& out, std::string& error) {
    if (!CheckOrder(shapes, error)) return false;
    const std::uint32_t last = shapes.back().code;
    // The loader keeps one table entry per code of the range and computes
    // its size in 16 bits; it refuses ranges of 8192 codes or more.
    if (last >= 8191) {
        error = "code " + std::to_string(last) + " is too high for a shapes font (use a Unicode font)";
        return false;
    }
    if (shapes.size() > 32767) {
        error = "too many shapes for a shapes font";
        return false;
    }
    // The caller's bytes survive the checks above, but a shape found too long further down leaves
    // a partly written font in out.
    out.clear();
    PutText(out, "Tessarn-86 shapes 1.1\r\n\x1A");
    // The first code of the range, which CheckOrder has shown to be 0.
    PutU16(out, 0);
    PutU16(out, last);
    PutU16(out, static_cast<std::uint32_t>(shapes.size()));
    std::vector<Bytes> defs;
    // The index is written while the definitions are held back, because they follow only after its
    // last entry. It stores lengths and no offsets, so the definitions must be appended in the
    // same order.
    for (const ShapeDefinition& s : shapes) {
        defs.push_back(Definition(s));
        // Definition lengths are signed 16-bit in the index.
        if (defs.back().size() > 32767) {
            error = "the shape of code " + std::to_string(s.code) + " is too long";
            return false;
        }
        PutU16(out, s.code);
        PutU16(out, static_cast<std::uint32_t>(defs.back().size()));
    }
    for (const Bytes& d : defs) out.insert(out.end(), d.begin(), d.end());
    PutText(out, "EOF");
    return true;
}

bool WriteUnifont(const std::vector<ShapeDefinition>& shapes, Bytes& out, std::string& error) {
    if (!CheckOrder(shapes, error)) return false;
    if (shapes.back().code > 0xFFFF) {
        error = "code " + std::to_string(shapes.back().code) + " does not fit a Unicode font's 16-bit codes";
        return false;
    }
    // Codes 0 to 0xFFFF could give 65536 shapes, a count that would be stored as 0 in 16 bits.
    if (shapes.size() > 0xFFFF) {
        error = "too many glyphs for a Unicode font";
        return false;
    }
    out.clear();
    PutText(out, "Tessarn-86 unifont 1.0\r\n\x1A");
    PutU16(out, static_cast<std::uint32_t>(shapes.size()));
    for (const ShapeDefinition& s : shapes) {
        const Bytes d = Definition(s);
        // The length is limited to 65535 here, against 32767 in a shapes font.
        if (d.size() > 0xFFFF) {
            error = "the glyph of code " + std::to_string(s.code) + " is too long";
            return false;
        }
        PutU16(out, s.code);
        PutU16(out, static_cast<std::uint32_t>(d.size()));
        out.insert(out.end(), d.begin(), d.end());
    }
    return true;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
