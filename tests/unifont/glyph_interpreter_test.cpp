// The Unicode engine's interpreter: each special code and how it differs from
// the general engine, the vertical-only skip, batches and bounds.
#include "unifont/unifont_fixture.h"

#include "shx_limits.h"
#include "unifont/font_engine.h"

namespace unitest {
namespace {

using Lines = std::vector<std::string>;

class InterpreterTest : public UnifontTest {
protected:
    /// Loads glyph X (code 0x58) with the program, plus the marker glyph "A"
    /// (pen down, one unit up), places the font at the origin and draws X.
    Lines DrawProgram(const Bytes& program, bool vertical = false) {
        SHFont font;
        Load(font, {Glyph{0x58, "X", program}, Glyph{0x41, "", Program().Down().Vec(3, 0).End()}});
        Place(font);
        font.SetVertical(vertical);
        shxtest::RecordingSink sink;
        font.DrawUCChar(0x58, &sink);
        return sink.Lines();
    }
};

struct ProgramCase {
    const char* what;
    Bytes program;
    Lines lines;
};

TEST_F(InterpreterTest, SpecialCodes) {
    const ProgramCase cases[] = {
        {"vector up 2", {0x01, 0x24, 0x00}, {"V 0,0 -> 0,2"}},
        {"pen up moves draw nothing", {0x02, 0x24, 0x01, 0x14, 0x00}, {"V 0,2 -> 0,3"}},
        {"divide and multiply", {0x03, 0x02, 0x24, 0x04, 0x04, 0x10, 0x00}, {"V 0,0 -> 0,1", "V 0,1 -> 2,1"}},
        {"push and pop", {0x05, 0x20, 0x06, 0x14, 0x00}, {"V 0,0 -> 2,0", "V 0,0 -> 0,1"}},
        {"fifth push and pop are ignored",
         {0x02, 0x05, 0x10, 0x05, 0x10, 0x05, 0x10, 0x05, 0x10, 0x05, 0x10, 0x01, 0x06, 0x14, 0x06, 0x14, 0x06,
          0x14, 0x06, 0x14, 0x06, 0x14, 0x00},
         {"V 3,0 -> 3,1", "V 2,0 -> 2,1", "V 1,0 -> 1,1", "V 0,0 -> 0,1", "V 0,1 -> 0,2"}},
        {"pop on an empty stack is ignored", {0x06, 0x10, 0x00}, {"V 0,0 -> 1,0"}},
        {"displacement along x", {0x08, 0x05, 0x00, 0x00}, {"V 0,0 -> 5,0"}},
        {"displacement along y", {0x08, 0x00, 0xFD, 0x00}, {"V 0,0 -> 0,-3"}},
        {"displacement through the matrix", {0x08, 0x03, 0xFE, 0x00}, {"V 0,0 -> 3,-2"}},
        {"displacements along the axes in multiplied units", {0x04, 0x02, 0x08, 0x03, 0x00, 0x08, 0x00, 0xFF, 0x00},
         {"V 0,0 -> 6,0", "V 6,0 -> 6,-2"}},
        {"code 9 along the axes in divided units", {0x03, 0x02, 0x09, 0x04, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00},
         {"V 0,0 -> 2,0", "V 2,0 -> 2,3", "V 2,3 -> 2,3"}},
        {"code 9 draws its terminator", {0x09, 0x02, 0x00, 0x00, 0x00, 0x00}, {"V 0,0 -> 2,0", "V 2,0 -> 2,0"}},
        {"code 9 pen up", {0x02, 0x09, 0x02, 0x00, 0x00, 0x00, 0x14, 0x00}, {}},
        {"code 13 zero bulge moves, list ends at 0,0", {0x0D, 0x05, 0x00, 0x00, 0x00, 0x00, 0x14, 0x00},
         {"V 0,0 -> 5,0", "V 5,0 -> 5,1"}},
        {"byte 15 stops", {0x10, 0x0F, 0x10, 0x00}, {"V 0,0 -> 1,0"}},
        {"sub-glyph", {0x10, 0x07, 0x00, 0x41, 0x14, 0x00}, {"V 0,0 -> 1,0", "V 1,0 -> 4,0", "V 4,0 -> 4,1"}},
        {"sub-glyph code 0 draws nothing", {0x07, 0x00, 0x00, 0x14, 0x00}, {"V 0,0 -> 0,1"}},
    };
    for (const ProgramCase& c : cases) EXPECT_EQ(DrawProgram(c.program), c.lines) << c.what;
}

// A command cut off by the end of the record ends the glyph there; what was
// drawn stays, nothing past the record is read, and the batch goes on.
TEST_F(InterpreterTest, ProgramsCutShortEndAtTheirLastByte) {
    const Bytes rich = Program()
                           .Down()
                           .Vec(1, 0)
                           .Div(2)
                           .Push()
                           .Disp(3, 1)
                           .Disps({{1, 2}, {2, 1}})
                           .Octant(2, 0x14)
                           .Fraction(10, 20, 0, 3, 0x92)
                           .Bulge(2, 2, 60)
                           .Bulges({{1, 1, -40}, {2, 0, 0}})
                           .VerticalOnly()
                           .Bulges({{1, 1, 10}})
                           .VerticalOnly()
                           .Fraction(1, 2, 3, 4, 5)
                           .SubUC(0x41)
                           .Pop()
                           .Vec(2, 4)
                           .bytes();
    for (std::size_t n = 0; n <= rich.size(); ++n) {
        SHFont font;
        Load(font, {Glyph{0x58, "", Bytes(rich.begin(), rich.begin() + static_cast<long>(n))},
                    Glyph{0x41, "", Program().Down().Vec(3, 0).End()}});
        Place(font);
        shxtest::RecordingSink sink;
        EXPECT_EQ(font.DrawUCText(L"XA", true, false, &sink), 2) << n;
        ASSERT_FALSE(sink.calls.empty()) << n;
        EXPECT_EQ(sink.calls.back().kind, shxtest::SinkCall::kVector) << n;  // "A" still drawn
    }
}

struct SkipCase {
    const char* what;
    Bytes command;  // what follows the 14, before the marker vector 0x14
    Lines horizontal;
    Lines vertical;
};

// Code 14 then the marker vector 0x14 (one unit up): in horizontal text the
// whole next command is skipped, operands and lists included.
TEST_F(InterpreterTest, VerticalOnlySkipsTheWholeNextCommand) {
    const SkipCase cases[] = {
        {"vector", {0x20}, {"V 0,0 -> 0,1"}, {"V 0,0 -> 2,0", "V 2,0 -> 2,1"}},
        {"pen down", {0x01}, {"V 0,0 -> 0,1"}, {"V 0,0 -> 0,1"}},
        {"pen up", {0x02}, {"V 0,0 -> 0,1"}, {}},
        {"divide", {0x03, 0x02}, {"V 0,0 -> 0,1"}, {"V 0,0 -> 0,0.5"}},
        {"multiply", {0x04, 0x03}, {"V 0,0 -> 0,1"}, {"V 0,0 -> 0,3"}},
        {"sub-glyph", {0x07, 0x00, 0x41}, {"V 0,0 -> 0,1"}, {"V 0,0 -> 3,0", "V 3,0 -> 3,1"}},
        {"displacement", {0x08, 0x02, 0x00}, {"V 0,0 -> 0,1"}, {"V 0,0 -> 2,0", "V 2,0 -> 2,1"}},
        {"pair list", {0x09, 0x02, 0x00, 0x01, 0x01, 0x00, 0x00},
         {"V 0,0 -> 0,1"},
         {"V 0,0 -> 2,0", "V 2,0 -> 3,1", "V 3,1 -> 3,1", "V 3,1 -> 3,2"}},
        {"octant arc", {0x0A, 0x01, 0x00}, {"V 0,0 -> 0,1"}, {"C c=(-1,0) r=1", "V 0,0 -> 0,1"}},
        {"fractional arc", {0x0B, 0x00, 0x00, 0x00, 0x01, 0x00},
         {"V 0,0 -> 0,1"},
         {"A c=(-1,0) r=1 0..6.2832", "V 0,0 -> 0,1"}},
        {"bulge arc", {0x0C, 0x04, 0x00, 0x7F}, {"V 0,0 -> 0,1"}, {"A c=(2,0) r=2 3.1416..0", "V 4,0 -> 4,1"}},
        {"triple list", {0x0D, 0x04, 0x00, 0x7F, 0x00, 0x00},
         {"V 0,0 -> 0,1"},
         {"A c=(2,0) r=2 3.1416..0", "V 4,0 -> 4,1"}},
        {"another 14 runs next", {0x0E, 0x20}, {"V 0,0 -> 0,1"}, {"V 0,0 -> 2,0", "V 2,0 -> 2,1"}},
        {"15 runs next", {0x0F}, {}, {}},
        {"the end is never skipped", {0x00}, {}, {}},
    };
    for (const SkipCase& c : cases) {
        Bytes program{0x0E};
        program.insert(program.end(), c.command.begin(), c.command.end());
        program.push_back(0x14);
        program.push_back(0x00);
        EXPECT_EQ(DrawProgram(program, false), c.horizontal) << c.what;
        EXPECT_EQ(DrawProgram(program, true), c.vertical) << c.what << " (vertical)";
    }
}

TEST_F(InterpreterTest, SkipHonoursStackCommandsAndTheRecordEnd) {
    // Push the origin, move away, then a skipped pop: the marker starts where the pen is.
    const Bytes program{0x05, 0x02, 0x20, 0x01, 0x0E, 0x06, 0x14, 0x00};
    EXPECT_EQ(DrawProgram(program), (Lines{"V 2,0 -> 2,1"}));
    EXPECT_EQ(DrawProgram(program, true), (Lines{"V 0,0 -> 0,1"}));
    // A skipped list that runs past the record ends the glyph without a read past it.
    EXPECT_EQ(DrawProgram(Bytes{0x10, 0x0E, 0x0D, 0x01, 0x01, 0x10}), (Lines{"V 0,0 -> 1,0"}));
    EXPECT_EQ(DrawProgram(Bytes{0x10, 0x0E}), (Lines{"V 0,0 -> 1,0"}));
}

TEST_F(InterpreterTest, DiagonalDisplacementsFollowTheCurrentMatrix) {
    SHFont font;
    Load(font, {Glyph{0x58, "", Program().Disp(3, 0).Disp(0, 3).Disp(3, 3).End()}});
    Place(font);
    // Another placement doubles the shared matrix; this font's directions stay.
    Vorn::SHX::gTextMatrix.mat.row[0].x = 2.0;
    Vorn::SHX::gTextMatrix.mat.row[1].y = 2.0;
    shxtest::RecordingSink sink;
    font.DrawUCChar(0x58, &sink);
    EXPECT_EQ(sink.Lines(), (Lines{"V 0,0 -> 3,0", "V 3,0 -> 3,3", "V 3,3 -> 9,9"}));
}

// Displacements along one axis take the placement's direction and the glyph's
// unit length, as vector bytes do.
TEST_F(InterpreterTest, AxisDisplacementsFollowThePlacementAndTheUnit) {
    SHFont font;
    Load(font, {Glyph{0x58, "", Program().Mul(2).Disp(1, 0).Disp(0, -1).Disps({{-1, 0}, {0, 1}}).End()}});
    font.SetFontMetrics(0.0, 2.0, shpoint3(), 3.0, 0.0, 0, nullptr, 0.0, nullptr, nullptr);
    shxtest::RecordingSink sink;
    font.DrawUCChar(0x58, &sink);
    EXPECT_EQ(sink.Lines(),
              (Lines{"V 0,0 -> 12,0", "V 12,0 -> 12,-4", "V 12,-4 -> 0,-4", "V 0,-4 -> 0,0", "V 0,0 -> 0,0"}));
}

// Until SetFontMetrics computes them the sixteen directions are zero: vector
// bytes and axis displacements move nowhere, arcs still have their size.
TEST_F(InterpreterTest, DrawsBeforeAnyPlacement) {
    SHFont font;
    Load(font, {Glyph{0x58, "", Program().Down().Vec(2, 4).Disp(3, 0).Octant(1, 0x02).End()}});
    shxtest::RecordingSink sink;
    EXPECT_EQ(font.DrawUCChar(0x58, &sink), 0);
    EXPECT_EQ(sink.Lines(), (Lines{"V 0,0 -> 0,0", "V 0,0 -> 0,0", "A c=(-1,0) r=1 0..1.5708"}));
}

TEST_F(InterpreterTest, GlyphsStartWithTheBaseOverTheScaling) {
    SHFont font;
    Load(font, {Glyph{0x41, "", Program().Down().Vec(1, 0).End()},
                Glyph{0x48, "", Program().Div(2).Vec(1, 0).End()}});  // halves without multiplying back
    Place(font);
    font.SetVLenBase(6.0);
    font.SetFontScaling(2.0);
    shxtest::RecordingSink sink;
    font.DrawUCText(L"AHA", true, false, &sink);
    EXPECT_EQ(sink.Lines(), (Lines{"V 0,0 -> 3,0", "V 3,0 -> 4.5,0", "V 4.5,0 -> 6,0"}));
    EXPECT_EQ(font.GetVLenBase(), 3.0);
}

TEST_F(InterpreterTest, SubGlyphsDrawLikeCharacters) {
    const Glyph caller{0x58, "", Program().SubUC(0x4E00).Vec(1, 0).End()};
    const Glyph question{0x3F, "", Program().Down().Vec(1, 4).End()};
    // "?" stands in for a missing sub-glyph.
    {
        SHFont font;
        Load(font, {caller, question});
        Place(font);
        shxtest::RecordingSink sink;
        font.DrawUCChar(0x58, &sink);
        EXPECT_EQ(sink.Lines(), (Lines{"V 0,0 -> 0,1", "V 0,1 -> 1,1"}));
    }
    // Not in a shape collection (encoding 2).
    {
        SHFont font;
        Load(font, {Header(2), caller, question});
        Place(font);
        shxtest::RecordingSink sink;
        font.DrawUCChar(0x58, &sink);
        EXPECT_EQ(sink.Lines(), (Lines{"V 0,0 -> 1,0"}));
    }
    // The sub-glyph's pen state and unit length are the caller's afterwards.
    {
        SHFont font;
        Load(font, {Glyph{0x58, "", Program().Down().SubUC(0x4E00).Vec(2, 0).Down().Vec(2, 0).End()},
                    Glyph{0x4E00, "", Program().Div(2).Up().End()}});
        Place(font);
        shxtest::RecordingSink sink;
        font.DrawUCChar(0x58, &sink);
        EXPECT_EQ(sink.Lines(), (Lines{"V 1,0 -> 2,0"}));
    }
}

TEST_F(InterpreterTest, SelfCallingGlyphStopsAtTheDepthBound) {
    SHFont font;
    Load(font, {Glyph{0x53, "", Program().Down().Vec(1, 0).SubUC(0x53).End()},
                Glyph{0x54, "", Program().Vec(1, 0).SubUC(0x55).End()},
                Glyph{0x55, "", Program().Vec(1, 4).SubUC(0x54).End()}});
    Place(font);
    shxtest::RecordingSink sink;
    EXPECT_EQ(font.DrawUCChar(0x53, &sink), 0);
    EXPECT_EQ(sink.calls.size(), static_cast<std::size_t>(Vorn::SHX::kMaxGlyphDepth) + 1);
    sink.Clear();
    EXPECT_EQ(font.DrawUCChar(0x54, &sink), 0);  // a cycle through two glyphs
    EXPECT_EQ(sink.calls.size(), static_cast<std::size_t>(Vorn::SHX::kMaxGlyphDepth) + 1);
}

// Twenty levels of sixteen calls each would draw 16^19 segments; the work
// budget ends the character instead, and the next one gets a fresh budget.
TEST_F(InterpreterTest, FanOutIsBoundedPerCharacter) {
    std::vector<Glyph> glyphs;
    for (int level = 0; level < 20; ++level) {
        Program p;
        if (level == 19) {
            p.Vec(1, 0);
        } else {
            for (int i = 0; i < 16; ++i) p.SubUC(0x100 + level + 1);
        }
        glyphs.push_back(Glyph{0x100 + level, "", p.End()});
    }
    SHFont font;
    Load(font, glyphs);
    Place(font);
    shxtest::RecordingSink sink;
    EXPECT_EQ(font.DrawUCChar(0x100, &sink), 0);
    const std::size_t first = sink.calls.size();
    EXPECT_GT(first, 0u);
    EXPECT_LT(first, static_cast<std::size_t>(Vorn::SHX::kMaxCommandsPerChar));
    EXPECT_EQ(font.DrawUCText(L"\u0100\u0100", true, false, &sink), 2);
    EXPECT_EQ(sink.calls.size(), 3 * first);
}

TEST_F(InterpreterTest, ByteFifteenEndsTheBatch) {
    SHFont font;
    Load(font, {Glyph{0x41, "", Program().Down().Vec(1, 0).End()},
                Glyph{0x46, "", Program().Down().Vec(1, 4).Raw({0x0F}).Vec(1, 4).End()}});
    Place(font);
    shxtest::RecordingSink sink;
    const Vorn::SHX::SHGlyph* a = font.masterTable[0][0x41];
    const Vorn::SHX::SHGlyph* f = font.masterTable[0][0x46];
    const Vorn::SHX::SHGlyph* list[] = {a, f, a, nullptr};
    EXPECT_EQ(Vorn::SHX::SHFontEngine::DrawGlyphs(font, list, &sink), 1);
    EXPECT_EQ(sink.Lines(), (Lines{"V 0,0 -> 1,0", "V 1,0 -> 1,1"}));

    // Through a text: the rest of that batch is lost, later batches draw.
    sink.Clear();
    font.SetCursorPos(shpoint3());
    std::wstring text = L"F" + std::wstring(129, L'A');
    EXPECT_EQ(font.DrawUCText(text.c_str(), true, false, &sink), 130);
    EXPECT_EQ(sink.calls.size(), 1u + 3u);  // F's first stroke, then the 3 "A" of the second batch
}

}  // namespace
}  // namespace unitest
