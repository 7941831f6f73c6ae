/*
 * Turns a font model into JSON text, either an outline of the whole font with the defects found in
 * reading it, or one shape's program command by command. A program's rows join three views of the
 * same command: its bytes in hex, its font source statement and a plain English wording. The views
 * are matched by position in the program, so the helpers here take care that the lists stay in
 * step or drop the source view altogether.
 */
#include "font_description.h"

#include <cstdio>

#include <shx/font_source.h>

#include "json_text.h"

namespace Vorn {
namespace SHX {
namespace Web {

namespace fm = FontModel;

namespace {

// The format may use at most three int conversions, and the result is cut at 95 characters. Longer
// sentences are joined from several calls.
std::string Format(const char* format, int a, int b = 0, int c = 0) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, a, b, c);
    return buf;
}

// Writes whole groups and drops an incomplete one at the end: 1, 2, 3, 4, 5 in twos gives "(1, 2)
// (3, 4)". The group size must not be 0, or the loop would not advance.
std::string Pairs(const std::vector<int>& v, std::size_t group) {
    std::string out;
    for (std::size_t i = 0; i + group <= v.size(); i += group) {
        out += i == 0 ? "(" : " (";
        for (std::size_t k = 0; k < group; ++k) out += (k ? ", " : "") + std::to_string(v[i + k]);
        out += ')';
    }
    return out;
}

// A count of 0 stands for the full circle. Start 2, count 1, clockwise reads "from octant 2, 1
// octant, clockwise".
std::string OctantWords(int octantByte) {
    const fm::Octant o = fm::DecodeOctant(octantByte);
    std::string out = "from octant " + std::to_string(o.start) + ", ";
    out += o.count == 0 ? std::string("full circle") : std::to_string(o.count) + (o.count == 1 ? " octant" : " octants");
    out += o.clockwise ? ", clockwise" : ", counter-clockwise";
    return out;
}

// Covers from up to but not including to, clipped to the end of the bytes.
std::string Hex(const fm::Bytes& bytes, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < bytes.size(); ++i) {
        char b[4];
        std::snprintf(b, sizeof b, "%02X", bytes[i]);
        if (!out.empty()) out += ' ';
        out += b;
    }
    return out;
}

// The shape's commands as the font source writes them (what `shx decompile`
// prints), one statement per command; empty when they do not pair up.
std::vector<std::string> SourceStatements(const fm::Font& font, const fm::Shape& shape, std::size_t commands) {
    fm::Font one;
    one.kind = font.kind;
    one.header = font.header;
    one.shapes.push_back(shape);
    const std::string text = fm::Decompile(one);
    std::vector<std::string> out;
    bool inShape = false;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // Without a final newline this lands one past the size, which also ends the loop.
        at = end + 1;
        if (line.rfind("shape ", 0) == 0) {
            inShape = true;
            continue;
        }
        if (!inShape || line.rfind("  ", 0) != 0) continue;
        line.erase(0, 2);
        // These indented lines describe the shape itself and match no command, so counting them
        // would upset the pairing.
        if (line.rfind("slot ", 0) == 0 || line.rfind("length ", 0) == 0) continue;
        out.push_back(line);
    }
    // Statements are paired with commands by index, so one too many or too few could put text
    // beside the wrong command; the whole list is dropped instead.
    if (out.size() != commands) out.clear();
    return out;
}

}  // namespace

std::string CommandText(const fm::Command& c, fm::Dialect dialect) {
    const std::vector<int>& v = c.operands;
    // A missing operand reads as 0, so a command with too few operands still gets its wording.
    auto at = [&](std::size_t i) { return i < v.size() ? v[i] : 0; };
    switch (c.op) {
        case fm::Op::End: return "end";
        case fm::Op::PenDown: return "pen down";
        case fm::Op::PenUp: return "pen up";
        case fm::Op::DivideScale: return Format("divide the scale by %d", at(0));
        case fm::Op::MultiplyScale: return Format("multiply the scale by %d", at(0));
        case fm::Op::Push: return "save the position";
        case fm::Op::Pop: return "restore the position";
        case fm::Op::SubShape:
            return dialect == fm::Dialect::Unicode ? Format("draw shape U+%04X", at(0)) : Format("draw shape %d", at(0));
        case fm::Op::ExtendedSubShape:
            return Format("draw shape 0x%04X", at(0)) + Format(" at (%d, %d)", at(1), at(2)) +
                   Format(" in a cell %d wide, %d high", at(3), at(4));
        case fm::Op::Displacement: return Format("move (%d, %d)", at(0), at(1));
        case fm::Op::DisplacementList: return "moves " + Pairs(v, 2);
        case fm::Op::OctantArc: return Format("arc of radius %d, ", at(0)) + OctantWords(at(1));
        case fm::Op::FractionalArc:
            // The radius is split over two operands, high part first: 1 and 44 give 1 * 256 + 44 =
            // 300.
            return Format("arc of radius %d, ", at(2) * 256 + at(3)) + OctantWords(at(4)) +
                   Format(", offsets %d and %d", at(0), at(1));
        case fm::Op::BulgeArc: return Format("arc to (%d, %d), bulge %d", at(0), at(1), at(2));
        case fm::Op::BulgeList: return "arcs " + Pairs(v, 3);
        case fm::Op::VerticalOnly: return "only in vertical text:";
        case fm::Op::Vector: return Format("vector of length %d in direction %d", at(0), at(1));
        case fm::Op::Raw: return c.note.empty() ? std::string("bytes") : c.note;
    }
    return "";
}

// The defects are written whether or not a font came out of the reading; with no font they are all
// that follows the false flag.
std::string DescribeFont(const fm::ReadResult& read) {
    JsonText j;
    j.BeginObject().Key("font").Bool(read.font.has_value());
    if (read.font) {
        const fm::Font& f = *read.font;
        j.Key("kind").String(fm::KindName(f.kind));
        j.Key("version").String(Latin1(fm::HeaderVersion(f.header)));
        j.Key("info");
        if (const auto info = fm::ReadInfo(f)) {
            j.BeginObject().Key("name").String(Latin1(info->name));
            j.Key("above").Integer(info->above).Key("below").Integer(info->below).Key("modes").Integer(info->modes);
            if (f.kind == fm::Kind::Unifont) j.Key("encoding").Integer(info->encoding).Key("type").Integer(info->type);
            // The key is left out, not set to null, when the font gives no width.
            if (info->width) j.Key("width").Integer(*info->width);
            j.EndObject();
        } else {
            j.Null();
        }
        if (f.kind == fm::Kind::Shapes) {
            j.Key("firstCode").Integer(fm::FirstCode(f)).Key("lastCode").Integer(fm::LastCode(f));
        }
        j.Key("ranges").BeginArray();
        for (const fm::EscapeRange& r : f.escapeRanges) j.BeginArray().Integer(r.first).Integer(r.last).EndArray();
        j.EndArray();
        j.Key("shapes").BeginArray();
        const fm::Dialect dialect = fm::DialectOf(f.kind);
        for (const fm::Shape& s : f.shapes) {
            j.BeginArray().Integer(s.code).String(Latin1(s.name)).Integer(static_cast<long long>(s.program.size()));
            // Code 0 holds the font's own description in SHX text fonts, not drawing commands, so
            // its check text is left empty.
            j.String(s.code == 0 ? std::string() : fm::CheckProgram(s, dialect));
            j.EndArray();
        }
        j.EndArray();
    }
    j.Key("defects").BeginArray();
    for (const fm::Defect& d : read.defects) {
        j.BeginArray().Integer(static_cast<long long>(d.offset)).String(Latin1(d.reason)).EndArray();
    }
    j.EndArray().EndObject();
    return j.Text();
}

std::string DescribeProgram(const fm::Font& font, int code) {
    // Tested before the cast to 16 bits, which would otherwise turn 0x10041 into 0x0041 and
    // describe a different shape. An unknown code gives the same JSON null.
    if (code < 0 || code > 0xFFFF) return "null";
    const fm::Shape* shape = font.Find(static_cast<std::uint16_t>(code));
    if (shape == nullptr) return "null";
    const fm::Dialect dialect = fm::DialectOf(font.kind);
    const std::vector<fm::Command> commands = fm::Disassemble(shape->program, dialect);
    const std::vector<std::string> source = SourceStatements(font, *shape, commands.size());
    JsonText j;
    j.BeginObject().Key("name").String(Latin1(shape->name));
    j.Key("size").Integer(static_cast<long long>(shape->program.size()));
    j.Key("commands").BeginArray();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // A command runs up to the next one's offset, and the last to the end of the program:
        // offsets 0, 1 and 4 in 6 bytes give lengths 1, 3 and 2.
        const std::size_t end = i + 1 < commands.size() ? commands[i + 1].offset : shape->program.size();
        j.BeginArray().Integer(static_cast<long long>(commands[i].offset));
        // With no source list the field is an empty string, so each row keeps its four fields in
        // the same places.
        j.String(Hex(shape->program, commands[i].offset, end)).String(source.empty() ? "" : source[i]);
        j.String(CommandText(commands[i], dialect)).EndArray();
    }
    j.EndArray();
    j.Key("stops").String(code == 0 ? std::string() : fm::CheckProgram(*shape, dialect));
    j.EndObject();
    return j.Text();
}

}  // namespace Web
}  // namespace SHX
}  // namespace Vorn
