// Fonts as source text: decompiling and compiling back gives the same bytes,
// every command compiles to its bytes, and errors say where and what.
#include <gtest/gtest.h>

#include <shx/font_source.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "model_fixtures.h"

using namespace shxformat;
using shxtest::Program;

namespace {

// The bytes written from the source of what ReadFont made of bytes.
void ExpectSourceRoundTrip(const shxtest::Bytes& bytes, const std::string& what) {
    const fm::ReadResult r = fm::ReadFont(bytes);
    if (!r.font) return;
    const std::string text = fm::Decompile(*r.font);
    const fm::CompileResult c = fm::Compile(text);
    // ASSERT guards the dereference of c.font below. In a void helper it leaves this function, not
    // the test that called it, so the caller's loops go on to the next input.
    ASSERT_TRUE(c.ok()) << what << ": " << c.error.line << ":" << c.error.column << ": " << c.error.message << "\n"
                        << text;
    EXPECT_EQ(fm::WriteFont(*c.font).bytes, bytes) << what << "\n" << text;
}

std::string Source(fm::Kind kind, const std::string& shapeLines) {
    return std::string("font ") + fm::KindName(kind) + "\nshape 0x41 \"\"\n" + shapeLines + "\n";
}

// Compiles the text and returns the program of its first shape.
fm::Bytes ProgramOf(const std::string& text) {
    const fm::CompileResult c = fm::Compile(text);
    // A failed compile comes back as bytes, so the caller's comparison fails and prints the place:
    // an error at 3:7 gives {0xEE, 3, 7}. The casts keep the low eight bits, enough for sources of
    // a few short lines.
    if (!c.ok()) return {0xEE, static_cast<std::uint8_t>(c.error.line), static_cast<std::uint8_t>(c.error.column)};
    return c.font->shapes.at(0).program;
}

}  // namespace

TEST(FontSource, BundledFixtureAndDamagedFontsRoundTripByteForByte) {
    // directory_iterator throws when the directory does not exist, so a wrong SHX_FONTS_DIR fails
    // the test instead of checking nothing.
    for (const auto& entry : std::filesystem::directory_iterator(SHX_FONTS_DIR)) {
        if (entry.path().extension() != ".shx") continue;
        // Binary mode matters: on Windows a text stream would turn "\r\n" into "\n" and could stop
        // at a 0x1A byte.
        std::ifstream in(entry.path(), std::ios::binary);
        ExpectSourceRoundTrip(fm::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
                              entry.path().string());
    }
    for (const DamageCase& c : DamageCases()) ExpectSourceRoundTrip(c.bytes, c.what);
    for (const Fixture& f : kFixtures) {
        const shxtest::Bytes bytes = f.make();
        // Every prefix, and every byte set to values that end headers, lists
        // and names or turn counts negative: damaged as far as can be read.
        for (std::size_t n = 0; n <= bytes.size(); ++n) {
            // n runs from 0, the empty file, to bytes.size(), the fixture whole and undamaged.
            ExpectSourceRoundTrip(shxtest::Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n)),
                                  std::string(f.name) + " prefix " + std::to_string(n));
        }
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            for (int v : {0x00, 0x0F, 0x1A, 0x80, 0xFF}) {
                // A fresh copy for each value keeps the damage to one byte. Changes to the same
                // array would pile up, and a failure's message would no longer describe its input.
                shxtest::Bytes changed = bytes;
                changed[i] = static_cast<std::uint8_t>(v);
                ExpectSourceRoundTrip(changed, std::string(f.name) + " byte " + std::to_string(i) + " = " +
                                                   std::to_string(v));
            }
        }
    }
}

TEST(FontSource, DecompiledProgramsReadAsCommands) {
    const std::string text = fm::Decompile(*fm::ReadFont(ShapesFixture()).font);
    // The texts that span several lines also check that those lines follow each other directly,
    // with their indentation. Shape 0 is expected as data bytes, not commands, because it holds
    // the font information.
    for (const char* line : {"font shapes\n", "header \"Tessarn-86 shapes 1.1\\r\\n\"\n",
                             "shape 0x0000 \"Fixture\"  # the font information\n  data 0x08 0x02 0x02 0x00\n",
                             "shape 0x0042 \"bee\"  # 'B'\n  arc 2 1 4 ccw\n  sub 0x41\n  end\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
    }
    const std::string big = fm::Decompile(*fm::ReadFont(BigFixture()).font);
    for (const char* line : {"escape 0x81 0x9F\n", "index-size 7\n", "  sub-ext 0x8140 1 -1 4 4\n"}) {
        EXPECT_NE(big.find(line), std::string::npos) << line << "\nin\n" << big;
    }
    // The slots are where the writer puts them anyway: left out. A shape moved
    // elsewhere keeps them all.
    EXPECT_EQ(big.find("slot"), std::string::npos) << big;
    for (const DamageCase& c : DamageCases()) {
        // The case is picked by its description, so this text has to stay equal to the one in
        // DamageCases().
        if (std::string(c.what) != "big shape its lookup does not reach") continue;
        EXPECT_NE(fm::Decompile(*fm::ReadFont(c.bytes).font).find("  slot 4\n"), std::string::npos);
    }
}

TEST(FontSource, EveryCommandCompilesToItsBytes) {
    // Worked values for the packed bytes: vec puts the length in the high four bits and the
    // direction in the low four, so "vec 4 12" is 0x4C. An arc puts its start in bits 4 to 6 and
    // its count in bits 0 to 2, so "1 4" gives 0x14; cw adds 0x80 and spare adds 0x08, which makes
    // "7 0 cw spare" 0xF8. In arc-part the radius 258 is 0x0102 and takes two bytes, 1 then 2.
    const struct {
        // The kind changes the encoding: a sub code is one byte in a shapes font but two in a
        // unifont, high byte first.
        fm::Kind kind;
        const char* lines;
        // moves and bulges get their closing 0, 0 from the compiler, even when the list is empty.
        // The final 0 of a program is not added: it appears where the source says end.
        fm::Bytes bytes;
    } cases[] = {
        {fm::Kind::Shapes, "down\nup\nend", {1, 2, 0}},
        {fm::Kind::Shapes, "div 2\nmul 0xFF", {3, 2, 4, 255}},
        {fm::Kind::Shapes, "push\npop\nvertical", {5, 6, 14}},
        {fm::Kind::Shapes, "sub 65\nsub-ext 0x8140 1 -1 4 4", {7, 65, 7, 0, 0x81, 0x40, 1, 0xFF, 4, 4}},
        {fm::Kind::Unifont, "sub 0x4E2D", {7, 0x4E, 0x2D}},
        {fm::Kind::Shapes, "move 3 -2\nmoves 1 0   0 -1", {8, 3, 0xFE, 9, 1, 0, 0, 0xFF, 0, 0}},
        {fm::Kind::Shapes, "moves", {9, 0, 0}},
        {fm::Kind::Shapes, "arc 3 1 4 ccw\narc 1 7 0 cw spare", {10, 3, 0x14, 10, 1, 0xF8}},
        {fm::Kind::Shapes, "arc-part 40 200 258 4 3 cw", {11, 40, 200, 1, 2, 0xC3}},
        {fm::Kind::Shapes, "bulge 4 0 127\nbulges 5 0 64   0 3 -90", {12, 4, 0, 127, 13, 5, 0, 64, 0, 3, 0xA6, 0, 0}},
        {fm::Kind::Shapes, "vec 4 12\nvec 15 0", {0x4C, 0xF0}},
        {fm::Kind::Shapes, "raw 0x0F 9 1\ndata 2 0", {15, 9, 1, 2, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProgramOf(Source(c.kind, c.lines)), c.bytes) << c.lines;
    }
}

// Lists are written a pair or a triple to a group, so a reader sees where
// each displacement or arc starts.
TEST(FontSource, DecompiledListsAreGroupedByTheirEntries) {
    const fm::CompileResult c =
        fm::Compile(Source(fm::Kind::Shapes, "  moves 1 0 0 -1 -2 3\n  bulges 5 0 64 0 3 -90\n  bulge 2 -2 -128\n  end"));
    ASSERT_TRUE(c.ok()) << c.error.message;
    const std::string text = fm::Decompile(*c.font);
    // The newline at both ends pins the whole line: the closing 0 0 of a list must not be printed
    // as one more entry. -128 is the lowest bulge accepted.
    for (const char* line : {"\n  moves 1 0   0 -1   -2 3\n", "\n  bulges 5 0 64   0 3 -90\n", "\n  bulge 2 -2 -128\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
    }
}

TEST(FontSource, FileFieldsAndShapeFieldsCompile) {
    // The slot shape 0 gets in an index of 5, the same size as the index-size line below. Giving
    // it explicitly tests the slot field while the shape stays where a lookup finds it, so reading
    // back can be free of defects.
    const int home = fm::HashSlot(0, 5);
    const fm::CompileResult c = fm::Compile(
        "# a big font by hand\n"
        "font bigfont\n"
        "header \"Tessarn-86 bigfont 1.0\\r\\n\"\n"
        "reserved 3\nindex-size 5\nescape 0x81 0x9F\nescape 0xE0 0xFC\n"
        "shape 0 \"big \\\"one\\\"\\xE9\"\n  slot " + std::to_string(home) + "\n  data 10 2 0\n"
        "shape 0x8140 \"\"  # a comment\n  move 1 1  # and another\n  end\n"
        "trailing 1 2\ntrailing 3\n");
    ASSERT_TRUE(c.ok()) << c.error.line << ":" << c.error.column << ": " << c.error.message;
    const fm::Font& f = *c.font;
    EXPECT_EQ(f.kind, fm::Kind::BigFont);
    EXPECT_EQ(f.reserved, 3);
    EXPECT_EQ(f.indexSize, 5);
    ASSERT_EQ(f.escapeRanges.size(), 2u);
    EXPECT_EQ(f.escapeRanges[1].last, 0xFC);
    ASSERT_EQ(f.shapes.size(), 2u);
    // The escapes are decoded by the compiler, not by C++: the source holds a backslash, x, E and
    // 9, which become the single byte 0xE9.
    EXPECT_EQ(f.shapes[0].name, "big \"one\"\xE9");
    EXPECT_EQ(f.shapes[0].slot, home);
    EXPECT_EQ(f.shapes[1].program, (fm::Bytes{8, 1, 1, 0}));
    // Repeated trailing lines append in order, unlike header or slot, which may be given once.
    EXPECT_EQ(f.trailing, (fm::Bytes{1, 2, 3}));
    const fm::ReadResult back = fm::ReadFont(fm::WriteFont(f).bytes);
    // The message is evaluated only on failure, so front() is not called on an empty list of
    // defects.
    EXPECT_TRUE(back.ok()) << back.defects.front().reason;
}

// No definition holds more than 65535 bytes: a statement or a shape that
// grows past that stops where it does, without holding the rest.
TEST(FontSource, WhatNoDefinitionCanHoldStopsWhereItPassesTheBound) {
    std::string one = "font unifont\nshape 1 \"\"\n  raw";
    for (int i = 0; i < 1000000; ++i) one += " 1";
    std::string many = "font unifont\nshape 1 \"\"\n";
    for (int i = 0; i < 5000; ++i) many += "  data 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
    const struct {
        const char* what;
        const std::string& text;
        int line;
        int column;
        const char* message;
    } cases[] = {
        // The 65552nd token, the first past what a statement can hold.
        {"one line of a million operands", one, 3, 5 + 2 * 65551, "a statement longer than any definition can hold"},
        // 4096 lines of 16 bytes reach 65536, one more than a definition holds.
        {"many lines of one shape", many, 4098, 3, "the shape grows longer than any definition can hold"},
    };
    for (const auto& c : cases) {
        // Failures are labelled with the short name, as the text itself is far too long to print.
        SCOPED_TRACE(c.what);
        const fm::CompileResult r = fm::Compile(c.text);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error.line, c.line) << r.error.message;
        EXPECT_EQ(r.error.column, c.column) << r.error.message;
        EXPECT_NE(r.error.message.find(c.message), std::string::npos) << r.error.message;
    }
    // Just within the bound, a unifont's definition compiles.
    std::string fits = "font unifont\nshape 1 \"\"\n  data";
    // 65534 bytes in one statement stay under both limits, the one on tokens and the one on the
    // definition. The source also ends without a newline, which the compiler accepts.
    for (int i = 0; i < 65534; ++i) fits += " 1";
    EXPECT_TRUE(fm::Compile(fits).ok());
}

TEST(FontSource, ErrorsNameTheLineTheColumnAndWhatWasExpected) {
    const struct {
        const char* text;
        int line;
        // Columns count from 1. A bad number in data, arc or shape is reported at the number,
        // while move, vec, sub and the lists report at the command's own word. Something missing
        // at the end is placed just past the last character: "  arc 2 1 4" has 11 characters, so
        // the direction is expected at 12. An unknown escape points at its backslash, but an
        // unclosed string or a zero byte points at the opening quote.
        int column;
        // A part of the message, so the wording around it may change without touching this table.
        const char* message;
    } cases[] = {
        {"", 1, 1, "expected 'font'"},
        {"shape 0x41 \"\"\n", 1, 1, "expected 'font'"},
        {"font fancy\n", 1, 6, "expected shapes, bigfont or unifont"},
        {"font shapes\nfont shapes\n", 2, 1, "'font' is given twice"},
        {"font shapes\nshape 0x41\n", 2, 11, "expected the shape's name"},
        {"font shapes\nshape 70000 \"\"\n", 2, 7, "from 0 to 65535, not 70000"},
        {"font shapes\nshape 1 \"a\\q\"\n", 2, 11, "unknown escape"},
        {"font shapes\nshape 1 \"open\n", 2, 9, "closing quote"},
        {"font shapes\nshape 1 \"\\x00\"\n", 2, 9, "zero byte"},
        {"font shapes\nshape 1 \"\"\n  vec 16 0\n", 3, 3, "'vec' takes a length from 1 to 15"},
        {"font shapes\nshape 1 \"\"\n  move 1\n", 3, 3, "'move' takes dx and dy"},
        {"font shapes\nshape 1 \"\"\n  moves 1 0 0 0\n", 3, 3, "(0, 0) would end the list"},
        {"font shapes\nshape 1 \"\"\n  arc 2 1 9 cw\n", 3, 11, "from 0 to 7, not 9"},
        {"font shapes\nshape 1 \"\"\n  arc 2 1 4\n", 3, 12, "expected the direction, cw or ccw"},
        {"font shapes\nshape 1 \"\"\n  sub 0\n", 3, 3, "'sub' takes one code from 1 to 255"},
        {"font unifont\nshape 1 \"\"\n  sub-ext 1 0 0 1 1\n", 3, 3, "no extended sub-shapes"},
        {"font shapes\nshape 1 \"\"\n  draw 1 2\n", 3, 3, "expected a shape, a command or a font field, not 'draw'"},
        {"font shapes\nshape 1 \"\"\n  end\n  length 3\n", 4, 3, "comes before the shape's commands"},
        {"font shapes\nshape 1 \"\"\n  data 256\n", 3, 8, "from 0 to 255, not 256"},
        {"font shapes\nshape 1 \"\"\n  move 1 0x\n", 3, 10, "hexadecimal digits"},
        {"font shapes\nshape 1 \"\"\n  move 1 2 @\n", 3, 12, "unexpected character '@'"},
        {"font shapes\nescape 1 2\n", 2, 1, "'escape' belongs to a bigfont font"},
        {"font bigfont\nshape 1 \"\"\n  slot 3\n  slot 4\n", 4, 3, "'slot' is given twice"},
        {"font shapes\nend-marker maybe\n", 2, 12, "expected yes or no"},
        {"font shapes\nheader \"a\"\nheader \"b\"\n", 3, 1, "'header' is given twice"},
        {"font shapes\nend-marker yes\nend-marker no\n", 3, 1, "'end-marker' is given twice"},
        {"font shapes\nshape 1 \"a\" extra\n", 2, 13, "expected the end of the line after 'shape'"},
        {"font shapes\nshape 1 \"a\" unended 2\n", 2, 21, "expected the end of the line after 'shape'"},
        {"font shapes\nshape 1 \"\"\n  bulge 1 1 128\n", 3, 3, "'bulge' takes dx, dy and a bulge from -128 to 127"},
        {"font shapes\nshape 1 \"\"\n  bulges 1 1 -129\n", 3, 3, "'bulges' takes triples"},
        {"font shapes\nshape 1 \"\"\n  moves 1 1 2\n", 3, 3, "'moves' takes pairs"},
    };
    for (const auto& c : cases) {
        const fm::CompileResult r = fm::Compile(c.text);
        // A source that compiles ends the test here, since it has no error to compare. The checks
        // after it do not stop, so one run reports the line, column and message of each mismatch.
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error.line, c.line) << c.text << r.error.message;
        EXPECT_EQ(r.error.column, c.column) << c.text << r.error.message;
        EXPECT_NE(r.error.message.find(c.message), std::string::npos) << c.text << r.error.message;
    }
}
