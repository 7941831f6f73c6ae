// Shape programs as commands: disassembly, assembly and the stop check.
#include <gtest/gtest.h>

#include <shx/font_model.h>

#include <random>
#include <string>

namespace fm = Vorn::SHX::FontModel;

namespace {

// Commands as short text: "op operands" joined by "; ", raw notes in brackets.
std::string Text(const std::vector<fm::Command>& cmds) {
    // Indexed by the value of fm::Op, so the names must stand in the order of that enum. A new
    // operation needs its name at the same place, or the ones after it print wrongly and the last
    // reads past the array.
    static const char* kNames[] = {"end",  "down",  "up",   "div",   "mul",    "push",   "pop",
                                   "sub",  "xsub",  "disp", "disps", "octant", "fract", "bulge",
                                   "bulges", "vert", "vec",  "raw"};
    std::string s;
    for (const fm::Command& c : cmds) {
        if (!s.empty()) s += "; ";
        s += kNames[static_cast<int>(c.op)];
        for (int v : c.operands) s += " " + std::to_string(v);
        if (!c.note.empty()) s += " [" + c.note + "]";
    }
    return s;
}

}  // namespace

TEST(ProgramCodec, DisassemblesEveryCommandWithItsOperands) {
    // Two-byte codes have the high byte first: 0x81 0x40 is 129 * 256 + 64 = 33088. Coordinates
    // are signed, so 0xFE is -2. The 0 0 that closes a list is left out of the operands, and an
    // octant byte stays whole: 0x94 shows as 148. After an invalid byte, reading goes on at the
    // next one; after an end, 5 5 is not read as two pushes.
    const struct {
        fm::Bytes program;
        fm::Dialect dialect;
        const char* text;
    } cases[] = {
        {{1, 0x24, 2, 0xF0, 0}, fm::Dialect::General, "down; vec 2 4; up; vec 15 0; end"},
        {{3, 2, 4, 9, 5, 6, 14, 0}, fm::Dialect::General, "div 2; mul 9; push; pop; vert; end"},
        {{7, 65, 7, 0, 0x81, 0x40, 0xFE, 2, 8, 8, 0}, fm::Dialect::General, "sub 65; xsub 33088 -2 2 8 8; end"},
        {{7, 0x4E, 0x2D, 0}, fm::Dialect::Unicode, "sub 20013; end"},
        {{8, 3, 0xFE, 9, 1, 0, 0, 1, 0, 0, 0}, fm::Dialect::General, "disp 3 -2; disps 1 0 0 1; end"},
        {{9, 0, 0, 0}, fm::Dialect::General, "disps; end"},
        {{10, 2, 0x94, 11, 40, 200, 1, 2, 0xC3, 0}, fm::Dialect::General, "octant 2 148; fract 40 200 1 2 195; end"},
        {{12, 4, 0, 127, 13, 5, 0, 64, 0, 3, 0xA6, 0, 0, 0}, fm::Dialect::General,
         "bulge 4 0 127; bulges 5 0 64 0 3 -90; end"},
        // Bytes that are no command stay raw, and say why.
        {{0x10, 15, 0x20, 0}, fm::Dialect::General, "vec 1 0; raw 15 [the invalid command byte 15]; vec 2 0; end"},
        {{0, 5, 5}, fm::Dialect::General, "end; raw 5 5 [bytes after the end command]"},
        {{1, 3}, fm::Dialect::General, "down; raw 3 [a scale command is cut short]"},
        {{9, 1, 2, 3}, fm::Dialect::General, "raw 9 1 2 3 [a displacement list has no end]"},
        {{13, 1, 2}, fm::Dialect::General, "raw 13 1 2 [a bulge list is cut short]"},
        {{7, 0, 1, 2}, fm::Dialect::General, "raw 7 0 1 2 [an extended sub-shape command is cut short]"},
        {{7, 1}, fm::Dialect::Unicode, "raw 7 1 [a sub-shape command is cut short]"},
        {{12, 1, 1}, fm::Dialect::General, "raw 12 1 1 [an arc command is cut short]"},
    };
    for (const auto& c : cases) {
        const std::vector<fm::Command> cmds = fm::Disassemble(c.program, c.dialect);
        EXPECT_EQ(Text(cmds), c.text);
        // Assembly has to put back the closing 0 0 of a list and the raw bytes. It needs the same
        // dialect, which sets the width of a sub-shape code.
        const fm::BytesResult back = fm::Assemble(cmds, c.dialect);
        ASSERT_TRUE(back.ok()) << back.error;
        EXPECT_EQ(back.bytes, c.program) << c.text;
    }
}

TEST(ProgramCodec, OffsetsPointAtEachCommandsFirstByte) {
    // Offsets count bytes, not commands: 8 1 1 is one command of three bytes, so the vector after
    // it starts at 1 + 3 = 4.
    const std::vector<fm::Command> cmds = fm::Disassemble({1, 8, 1, 1, 0x24, 0}, fm::Dialect::General);
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[1].offset, 1u);
    EXPECT_EQ(cmds[2].offset, 4u);
    EXPECT_EQ(cmds[3].offset, 5u);
}

// Assembly undoes disassembly for every program of up to two bytes and for
// many random longer ones, in both dialects.
TEST(ProgramCodec, AssembleUndoesDisassembleForAnyBytes) {
    for (fm::Dialect d : {fm::Dialect::General, fm::Dialect::Unicode}) {
        // 256 programs of one byte, 65536 of two and 20000 random ones: 85792 for each dialect.
        std::vector<fm::Bytes> programs;
        for (int a = 0; a < 256; ++a) {
            programs.push_back({static_cast<std::uint8_t>(a)});
            for (int b = 0; b < 256; ++b) programs.push_back({static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)});
        }
        // The seed is fixed and set anew for each dialect, so every run and both dialects see the
        // same random programs and a failure can be repeated.
        std::mt19937 rng(13);
        for (int i = 0; i < 20000; ++i) {
            // Lengths run from 0 to 23, so the empty program can occur too.
            fm::Bytes p(rng() % 24);
            // Small values make lists, terminators and short commands common.
            for (auto& b : p) b = static_cast<std::uint8_t>(rng() % 3 == 0 ? rng() % 16 : rng() % 256);
            programs.push_back(p);
        }
        for (const fm::Bytes& p : programs) {
            const fm::BytesResult back = fm::Assemble(fm::Disassemble(p, d), d);
            ASSERT_TRUE(back.ok()) << back.error;
            ASSERT_EQ(back.bytes, p);
        }
    }
}

TEST(ProgramCodec, AssembleRefusesOperandsOutOfRange) {
    // Several of these values would read back as something else. A vector of length 0 and
    // direction 4 would be the byte 0x04, the mul command; a one-byte sub-shape code 0 would
    // announce an extended sub-shape; a (0, 0) pair would end its list early.
    const struct {
        fm::Command command;
        fm::Dialect dialect;
        const char* reason;
    } cases[] = {
        {{fm::Op::Vector, {0, 4}, 0, ""}, fm::Dialect::General, "length from 1 to 15"},
        {{fm::Op::Vector, {2, 16}, 0, ""}, fm::Dialect::General, "direction"},
        {{fm::Op::Displacement, {128, 0}, 0, ""}, fm::Dialect::General, "-128 to 127"},
        {{fm::Op::DisplacementList, {1, 1, 0, 0}, 0, ""}, fm::Dialect::General, "(0, 0)"},
        {{fm::Op::BulgeList, {1, 1}, 0, ""}, fm::Dialect::General, "triples"},
        {{fm::Op::SubShape, {0}, 0, ""}, fm::Dialect::General, "1 to 255"},
        {{fm::Op::SubShape, {70000}, 0, ""}, fm::Dialect::Unicode, "0 to 65535"},
        {{fm::Op::ExtendedSubShape, {1, 0, 0, 1, 1}, 0, ""}, fm::Dialect::Unicode, "no extended"},
        {{fm::Op::PenDown, {1}, 0, ""}, fm::Dialect::General, "no operands"},
        {{fm::Op::Raw, {256}, 0, ""}, fm::Dialect::General, "0 to 255"},
    };
    for (const auto& c : cases) {
        // A valid command goes first, so the error must say command 2, counted from 1, and the
        // byte of that first command must not be returned either.
        const fm::BytesResult r = fm::Assemble({{fm::Op::PenDown, {}, 0, ""}, c.command}, c.dialect);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error.rfind("command 2: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        EXPECT_TRUE(r.bytes.empty());
    }
}

TEST(ProgramCodec, OctantByteFields) {
    // 0x9C is 1001 1100: the top bit for clockwise, 001 for the start, bit 3 as the spare, 100 for
    // the count. If the spare bit were dropped, encoding would give 0x94.
    const fm::Octant o = fm::DecodeOctant(0x9C);
    EXPECT_TRUE(o.clockwise);
    EXPECT_EQ(o.start, 1);
    EXPECT_EQ(o.count, 4);
    EXPECT_TRUE(o.spareBit);
    EXPECT_EQ(fm::EncodeOctant(o), 0x9C);
}

TEST(ProgramCheck, TellsWhereTheEngineStops) {
    // An empty reason means no stop was found. In the General dialect the fifth save is refused,
    // while five pass in Unicode. Command 14 skips the one after it, so the fourth program saves
    // just four times. A shape calling itself is refused in General and passes in Unicode.
    const struct {
        fm::Bytes program;
        fm::Dialect dialect;
        const char* reason;
    } cases[] = {
        {{1, 0x24, 0}, fm::Dialect::General, ""},
        {{5, 5, 5, 5, 5, 0}, fm::Dialect::General, "it saves more than four positions"},
        {{5, 5, 5, 5, 5, 0}, fm::Dialect::Unicode, ""},
        {{14, 5, 5, 5, 5, 5, 0}, fm::Dialect::General, ""},  // the first push is skipped
        {{6, 0}, fm::Dialect::General, "it restores a position it never saved"},
        {{7, 65, 0}, fm::Dialect::General, "it calls itself as a sub-shape"},
        {{7, 0, 65, 0}, fm::Dialect::Unicode, ""},
        {{0x10, 15, 0}, fm::Dialect::General, "it holds the invalid command byte 15"},
        {{8, 1}, fm::Dialect::General, "a displacement is cut short"},
        {{1, 0x24}, fm::Dialect::General, "its program has no end command"},
    };
    for (const auto& c : cases) {
        fm::Shape s;
        // The self-call cases depend on this code: 7 65 calls shape 65 from shape 65.
        s.code = 65;
        s.program = c.program;
        EXPECT_EQ(fm::CheckProgram(s, c.dialect), c.reason);
    }
    // No program is set here, yet the reason given is about the name and not about a missing end.
    fm::Shape unnamed;
    unnamed.name = "runaway";
    unnamed.nameEnded = false;
    EXPECT_EQ(fm::CheckProgram(unnamed, fm::Dialect::General), "its name runs to the end of its bytes");
}
