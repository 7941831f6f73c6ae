// Shape programs as commands: the split of program bytes into commands with
// operands, its inverse, and the check of where a program stops.
#include <shx/font_model.h>

#include <string>

namespace Vorn {
namespace SHX {
namespace FontModel {

namespace {

// Turns program bytes into commands and back, and judges whether a program can run to its end.
// Disassemble keeps what it cannot decode as Raw commands with a note, so no byte is lost, and
// Assemble writes those bytes back as they are. CheckProgram runs on the output of Disassemble and
// reads the notes, so their texts become its messages. The dialect decides how sub-shape commands
// are laid out and how strict the position stack is.
const char kInvalidByte[] = "the invalid command byte 15";
const char kAfterEnd[] = "bytes after the end command";

// Reads a byte as a signed number: 127 stays 127, 128 becomes -128 and 255 becomes -1.
int Signed(std::uint8_t b) { return static_cast<std::int8_t>(b); }

// How the operands of one command byte are read. A count of 0 or more is a fixed number of bytes,
// while negative counts select a layout with code of its own in Disassemble. cutShort is the note
// used when the bytes run out.
struct OperandRule {
    int count;  // -1: pairs (code 9), -2: triples (code 13), -3: sub-shape (dialect-dependent)
    bool isSigned;
    const char* cutShort;
};

// Indexed by command byte 0 to 14.
const OperandRule kRules[15] = {
    {0, false, ""},
    {0, false, ""},
    {0, false, ""},
    {1, false, "a scale command is cut short"},
    {1, false, "a scale command is cut short"},
    {0, false, ""},
    {0, false, ""},
    {-3, false, "a sub-shape command is cut short"},
    {2, true, "a displacement is cut short"},
    {-1, true, "a displacement list has no end"},
    {2, false, "an arc command is cut short"},
    {5, false, "an arc command is cut short"},
    {3, true, "an arc command is cut short"},
    {-2, true, "a displacement list has no end"},
    {0, false, ""},
};

// Runs parallel to kRules: both are indexed by the same command byte, so an entry must keep its
// place in both tables.
const Op kOps[15] = {Op::End,          Op::PenDown,    Op::PenUp,           Op::DivideScale,
                     Op::MultiplyScale, Op::Push,      Op::Pop,             Op::SubShape,
                     Op::Displacement, Op::DisplacementList, Op::OctantArc, Op::FractionalArc,
                     Op::BulgeArc,     Op::BulgeList,  Op::VerticalOnly};

// Keeps everything from at to the end as one Raw command. The command byte itself is among the
// operands, so writing them back restores the bytes.
Command RawRest(const Bytes& p, std::size_t at, const std::string& note) {
    Command c;
    c.op = Op::Raw;
    c.offset = at;
    c.note = note;
    for (std::size_t i = at; i < p.size(); ++i) c.operands.push_back(p[i]);
    return c;
}

}  // namespace

// Shapes fonts and big fonts share the general dialect.
Dialect DialectOf(Kind kind) { return kind == Kind::Unifont ? Dialect::Unicode : Dialect::General; }

// Bit 7 is the direction, bits 4 to 6 the start, bit 3 the spare bit and bits 0 to 2 the count.
// 0x9A gives clockwise, start 1, spare bit set, count 2.
Octant DecodeOctant(int b) {
    Octant o;
    o.clockwise = (b & 0x80) != 0;
    o.start = (b >> 4) & 7;
    o.count = b & 7;
    o.spareBit = (b & 0x08) != 0;
    return o;
}

// The inverse of DecodeOctant. Start and count are masked to three bits, so a value of 8 turns
// into 0 and cannot spill into a neighbouring bit.
int EncodeOctant(const Octant& o) {
    return (o.clockwise ? 0x80 : 0) | ((o.start & 7) << 4) | (o.spareBit ? 0x08 : 0) | (o.count & 7);
}

// Splits the program from front to back, recording the offset where each command starts. It does
// not fail: bytes that are cut short or follow the end command become one Raw command, which is
// then the last in the list.
std::vector<Command> Disassemble(const Bytes& p, Dialect dialect) {
    std::vector<Command> out;
    std::size_t i = 0;
    while (i < p.size()) {
        const std::size_t at = i;
        const std::uint8_t b = p[i];
        // Tested before decoding, so that bytes behind the end command are not taken for commands.
        if (!out.empty() && out.back().op == Op::End) {
            out.push_back(RawRest(p, at, kAfterEnd));
            break;
        }
        Command c;
        c.offset = at;
        // Bytes from 0x10 up are vectors that carry length and direction in one byte: 0x4C is
        // length 4, direction 12. The length is therefore at least 1.
        if (b >= 0x10) {
            c.op = Op::Vector;
            c.operands = {b >> 4, b & 15};
            out.push_back(c);
            ++i;
            continue;
        }
        // Byte 15 is outside the tables of 15 entries, so it must be handled before they are
        // indexed. Only this one byte becomes Raw, and decoding goes on after it.
        if (b == 15) {
            c.op = Op::Raw;
            c.operands = {15};
            c.note = kInvalidByte;
            out.push_back(c);
            ++i;
            continue;
        }
        const OperandRule& rule = kRules[b];
        c.op = kOps[b];
        ++i;
        // i never passes the end of p, so the unsigned subtraction cannot wrap.
        const auto have = [&](std::size_t n) { return p.size() - i >= n; };
        const auto take = [&](bool isSigned) {
            const std::uint8_t v = p[i++];
            c.operands.push_back(isSigned ? Signed(v) : v);
        };
        bool cut = false;
        if (rule.count >= 0) {
            if (!have(static_cast<std::size_t>(rule.count))) {
                cut = true;
            } else {
                for (int k = 0; k < rule.count; ++k) take(rule.isSigned);
            }
        } else if (rule.count == -3) {
            if (dialect == Dialect::Unicode) {
                if (!have(2)) {
                    cut = true;
                } else {
                    // The Unicode dialect stores the code in two bytes, high byte first: 0x01 0x2C
                    // is 300.
                    c.operands = {p[i] << 8 | p[i + 1]};
                    i += 2;
                }
            } else if (!have(1)) {
                cut = true;
            } else if (p[i] != 0) {
                // In the general dialect a byte other than 0 is the code itself; a 0 opens the
                // extended form handled below.
                take(false);
            } else if (!have(7)) {
                out.push_back(RawRest(p, at, "an extended sub-shape command is cut short"));
                break;
            } else {
                c.op = Op::ExtendedSubShape;
                // The seven bytes include the 0 at p[i]; after it come the code, high byte first,
                // signed x and y, and unsigned width and height.
                c.operands = {p[i + 1] << 8 | p[i + 2], Signed(p[i + 3]), Signed(p[i + 4]), p[i + 5], p[i + 6]};
                i += 7;
            }
        } else {
            const bool triples = rule.count == -2;
            for (;;) {
                if (!have(2)) {
                    cut = true;
                    break;
                }
                // Two zeros end both kinds of list. The test must come before the one for a third
                // byte, because the end of a bulge list has no bulge.
                if (p[i] == 0 && p[i + 1] == 0) {
                    i += 2;
                    break;
                }
                if (triples && !have(3)) {
                    out.push_back(RawRest(p, at, "a bulge list is cut short"));
                    // Returns at once, since a break would only leave the inner loop and the
                    // unfinished command would then be added as well.
                    return out;
                }
                take(true);
                take(true);
                if (triples) take(true);
            }
        }
        // The command built so far is dropped and its bytes are kept from the command byte on, so
        // operands already taken do not appear twice.
        if (cut) {
            out.push_back(RawRest(p, at, rule.cutShort));
            break;
        }
        out.push_back(c);
    }
    return out;
}

// Writes commands as program bytes, the inverse of Disassemble for the same dialect. The first
// command with wrong operands stops the work; the error counts commands from 1, and the bytes are
// cleared so that no partial program is returned.
BytesResult Assemble(const std::vector<Command>& commands, Dialect dialect) {
    BytesResult r;
    Bytes& out = r.bytes;
    for (std::size_t n = 0; n < commands.size(); ++n) {
        const Command& c = commands[n];
        const std::vector<int>& v = c.operands;
        const std::string where = "command " + std::to_string(n + 1);
        auto fail = [&](const std::string& why) {
            r.error = where + ": " + why;
            r.bytes.clear();
            return r;
        };
        auto count = [&](std::size_t k) { return v.size() == k; };
        // True for an empty operand list as well, so commands with a fixed number of operands must
        // test count first.
        auto inRange = [&](int lo, int hi) {
            for (int x : v) {
                if (x < lo || x > hi) return false;
            }
            return true;
        };
        // Negative operands are stored as two's complement: -1 becomes 0xFF, which Signed turns
        // back into -1.
        auto put = [&](int code) {
            out.push_back(static_cast<std::uint8_t>(code));
            for (int x : v) out.push_back(static_cast<std::uint8_t>(x & 0xFF));
        };
        switch (c.op) {
            case Op::End:
            case Op::PenDown:
            case Op::PenUp:
            case Op::Push:
            case Op::Pop:
            case Op::VerticalOnly: {
                if (!count(0)) return fail("takes no operands");
                // kCode and kOrder are parallel arrays: the command found at position k in one is
                // written as the byte at position k in the other.
                static const int kCode[] = {0, 1, 2, 5, 6, 14};
                const Op kOrder[] = {Op::End, Op::PenDown, Op::PenUp, Op::Push, Op::Pop, Op::VerticalOnly};
                for (int k = 0; k < 6; ++k) {
                    if (kOrder[k] == c.op) out.push_back(static_cast<std::uint8_t>(kCode[k]));
                }
                break;
            }
            case Op::DivideScale:
            case Op::MultiplyScale:
                if (!count(1) || !inRange(0, 255)) return fail("takes one factor from 0 to 255");
                put(c.op == Op::DivideScale ? 3 : 4);
                break;
            case Op::SubShape:
                if (dialect == Dialect::Unicode) {
                    if (!count(1) || !inRange(0, 65535)) return fail("takes one code from 0 to 65535");
                    out.push_back(7);
                    out.push_back(static_cast<std::uint8_t>(v[0] >> 8));
                    out.push_back(static_cast<std::uint8_t>(v[0] & 0xFF));
                } else {
                    // Code 0 is refused because a 0 after the command byte 7 would be read as the
                    // start of an extended sub-shape.
                    if (!count(1) || !inRange(1, 255)) return fail("takes one code from 1 to 255");
                    put(7);
                }
                break;
            case Op::ExtendedSubShape:
                if (dialect == Dialect::Unicode) return fail("a Unicode font has no extended sub-shapes");
                if (!count(5) || v[0] < 0 || v[0] > 65535 || v[1] < -128 || v[1] > 127 || v[2] < -128 || v[2] > 127 ||
                    v[3] < 0 || v[3] > 255 || v[4] < 0 || v[4] > 255) {
                    return fail("takes a code (0 to 65535), x and y (-128 to 127), width and height (0 to 255)");
                }
                // The 0 after the 7 is what marks the extended form for Disassemble.
                out.insert(out.end(), {7, 0, static_cast<std::uint8_t>(v[0] >> 8), static_cast<std::uint8_t>(v[0] & 0xFF),
                                       static_cast<std::uint8_t>(v[1] & 0xFF), static_cast<std::uint8_t>(v[2] & 0xFF),
                                       static_cast<std::uint8_t>(v[3]), static_cast<std::uint8_t>(v[4])});
                break;
            case Op::Displacement:
                if (!count(2) || !inRange(-128, 127)) return fail("takes dx and dy from -128 to 127");
                put(8);
                break;
            case Op::BulgeArc:
                if (!count(3) || !inRange(-128, 127)) return fail("takes dx, dy and a bulge from -128 to 127");
                put(12);
                break;
            case Op::DisplacementList:
            case Op::BulgeList: {
                const std::size_t step = c.op == Op::BulgeList ? 3 : 2;
                // An empty list passes and is written as the command byte and its end pair alone.
                if (v.size() % step != 0 || !inRange(-128, 127)) {
                    return fail(step == 3 ? "takes triples dx, dy, bulge from -128 to 127"
                                          : "takes pairs dx, dy from -128 to 127");
                }
                for (std::size_t k = 0; k < v.size(); k += step) {
                    // For triples the bulge does not count: (0, 0, 5) is refused too, as
                    // Disassemble stops at the two zeros before it looks at the third byte.
                    if (v[k] == 0 && v[k + 1] == 0) return fail("a pair (0, 0) would end the list early");
                }
                put(step == 3 ? 13 : 9);
                out.push_back(0);
                out.push_back(0);
                break;
            }
            case Op::OctantArc:
                if (!count(2) || !inRange(0, 255)) return fail("takes a radius and an octant byte from 0 to 255");
                put(10);
                break;
            case Op::FractionalArc:
                if (!count(5) || !inRange(0, 255)) return fail("takes five bytes from 0 to 255");
                put(11);
                break;
            case Op::Vector:
                // A length of 0 would give a byte below 0x10, which reads as a different command:
                // length 0 with direction 9 would become a displacement list.
                if (!count(2) || v[0] < 1 || v[0] > 15 || v[1] < 0 || v[1] > 15) {
                    return fail("takes a length from 1 to 15 and a direction from 0 to 15");
                }
                out.push_back(static_cast<std::uint8_t>(v[0] << 4 | v[1]));
                break;
            case Op::Raw:
                if (!inRange(0, 255)) return fail("raw bytes are 0 to 255");
                // No command byte is added, since the operands of a Raw command already hold all
                // its bytes.
                for (int x : v) out.push_back(static_cast<std::uint8_t>(x));
                break;
        }
    }
    return r;
}

// Returns the first problem found, or an empty string. The commands are followed in order without
// drawing, and the answer is settled at the end command, so bytes behind it are not reported.
std::string CheckProgram(const Shape& shape, Dialect dialect) {
    if (!shape.nameEnded) return "its name runs to the end of its bytes";
    // The Unicode engine forgives a full or empty position stack; the general
    // engine fails the shape on either.
    const bool general = dialect == Dialect::General;
    int depth = 0;
    bool skipped = false;  // the previous command was the vertical-only prefix
    for (const Command& c : Disassemble(shape.program, dialect)) {
        // The prefix covers exactly one command, so the flag is moved to skip and cleared before
        // each command is looked at.
        const bool skip = skipped;
        skipped = false;
        switch (c.op) {
            case Op::End:
                return std::string();
            case Op::Raw:
                // Only the note for byte 15 is reworded, to fit after a subject; the notes for cut
                // commands are full clauses already.
                return c.note == kInvalidByte ? std::string("it holds the invalid command byte 15") : c.note;
            case Op::Push:
                // The depth changes only when the tests before it hold, so Unicode programs and
                // skipped commands leave it alone. Four saves in a row pass, the fifth is
                // reported.
                if (general && !skip && ++depth > 4) return "it saves more than four positions";
                break;
            case Op::Pop:
                // One save followed by two restores takes the depth to -1 and is reported.
                if (general && !skip && --depth < 0) return "it restores a position it never saved";
                break;
            case Op::SubShape:
                // operands[0] exists here because a sub-shape command without its code has already
                // become Raw.
                if (general && c.operands[0] == shape.code && !skip) return "it calls itself as a sub-shape";
                break;
            case Op::VerticalOnly:
                skipped = true;
                break;
            default:
                break;
        }
    }
    // Reached when the commands run out without an end command, an empty program included.
    return "its program has no end command";
}

}  // namespace FontModel
}  // namespace SHX
}  // namespace Vorn
