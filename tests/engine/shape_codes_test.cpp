// The shape interpreter through the public drawing path: every special code,
// the vertical-only prefix, sub-shapes and the bounds on hostile programs.
#include <gtest/gtest.h>
#include "support/engine_fixture.h"

namespace {

using namespace shxtest;
using Vorn::SHX::shpoint3;

// One row of a table test, filled by position, so a reordered field would break the tables or
// silently change their meaning. Both EachCode and TruncatedProgram take their parameters from it.
struct ProgramCase {
    const char* what;
    // Bytes after the shape's name. Nothing appends the end code here: rows call End() themselves,
    // which lets the truncated rows leave it out.
    Bytes program;      // shape 'A'
    // Compared as one string, so the number, order and coordinates of the calls must all match. A
    // failing row lists what was drawn before the failure.
    std::string lines;  // sink calls when drawn from the origin
    // Exact return value of Draw: 0 when the program runs to its end code, -1 when it fails.
    int result;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ProgramCase. Without it a failing row would be reported as a dump of the object's bytes.
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.what; }

// Shape 'B' is a helper sub-shape: one unit up.
Glyph HelperB() { return Glyph{'B', "", Program().Vec(1, 4).End()}; }

// One test body serves two tables, plain codes and codes behind the skip prefix. The
// instantiations need different prefixes, because prefix and suite name together identify a test.
class EachCode : public EngineFixture, public ::testing::WithParamInterface<ProgramCase> {};

// Shape 'B' is loaded for every row, so a row can call it without supplying it. The return value
// and the sink text are both expectations, not assertions, so a mismatch in one still shows the
// other.
TEST_P(EachCode, DrawsAsEncoded) {
    const ProgramCase& c = GetParam();
    ASSERT_TRUE(Load({Glyph{'A', "", c.program}, HelperB()}));
    EXPECT_EQ(c.result, Draw(L'A'));
    EXPECT_EQ(c.lines, sink.Text());
}

// Vec takes a length, then a direction. Directions between the axes keep a longer component of 1
// instead of unit length: Vec(2, 1) moves (2, 1), Vec(1, 2) moves (1, 1), Vec(2, 3) moves (1, 2)
// and Vec(1, 10) moves (-1, -1), which ends at (3, 3). Rows that fail put a vector after the
// offending command; its absence from the expected lines shows that the program stopped there.
const ProgramCase kCodeCases[] = {
    {"pen down, vector 2 up", Program().Down().Vec(2, 4).End(), "V 0,0 -> 0,2\n", 0},
    {"pen up moves without drawing", Program().Up().Vec(2, 4).Down().Vec(1, 0).End(), "V 0,2 -> 1,2\n", 0},
    {"the sixteen directions are not normalised",
     Program().Vec(2, 1).Vec(1, 2).Vec(2, 3).Vec(1, 10).End(),
     "V 0,0 -> 2,1\nV 2,1 -> 3,2\nV 3,2 -> 4,4\nV 4,4 -> 3,3\n", 0},
    {"length 15", Program().Vec(15, 0).End(), "V 0,0 -> 15,0\n", 0},
    {"code 3 divides", Program().Div(2).Vec(2, 0).End(), "V 0,0 -> 1,0\n", 0},
    {"code 4 multiplies", Program().Mul(3).Vec(1, 0).End(), "V 0,0 -> 3,0\n", 0},
    {"push and pop move the cursor only", Program().Push().Vec(2, 0).Pop().Vec(1, 4).End(),
     "V 0,0 -> 2,0\nV 0,0 -> 0,1\n", 0},
    {"a fifth push fails", Program().Push().Push().Push().Push().Push().Vec(1, 0).End(), "", -1},
    {"four pushes are fine", Program().Push().Push().Push().Push().Vec(1, 0).End(), "V 0,0 -> 1,0\n", 0},
    {"pop on an empty stack fails", Program().Pop().Vec(1, 0).End(), "", -1},
    {"code 8, general direction", Program().Disp(2, -3).End(), "V 0,0 -> 2,-3\n", 0},
    {"code 8, diagonal", Program().Disp(-2, 2).End(), "V 0,0 -> -2,2\n", 0},
    {"code 8 with a negative byte on one axis", Program().Disp(-128, 0).End(), "V 0,0 -> -128,0\n", 0},
    {"code 8 along x in multiplied units", Program().Mul(2).Disp(3, 0).End(), "V 0,0 -> 6,0\n", 0},
    {"code 8 along y in divided units", Program().Div(2).Disp(0, -3).End(), "V 0,0 -> 0,-1.5\n", 0},
    {"code 8 diagonal in multiplied units", Program().Mul(2).Disp(-2, 2).End(), "V 0,0 -> -4,4\n", 0},
    {"code 9 along both axes in multiplied units", Program().Mul(3).Disps({{1, 0}, {0, 2}}).End(),
     "V 0,0 -> 3,0\nV 3,0 -> 3,6\n", 0},
    {"code 9 list ends at (0, 0)", Program().Disps({{1, 0}, {0, 1}}).Vec(1, 0).End(),
     "V 0,0 -> 1,0\nV 1,0 -> 1,1\nV 1,1 -> 2,1\n", 0},
    {"code 9 with an empty list", Program().Disps({}).Vec(1, 0).End(), "V 0,0 -> 1,0\n", 0},
    {"code 13 list: one arc, then a new command", Program().Raw({13, 4, 0, 127, 0, 0}).Vec(1, 4).End(),
     "A c=(2,0) r=2 3.1416..0\nV 4,0 -> 4,1\n", 0},
    {"sub-shape", Program().Vec(1, 0).Sub('B').Vec(1, 0).End(), "V 0,0 -> 1,0\nV 1,0 -> 1,1\nV 1,1 -> 2,1\n",
     0},
    {"sub-shape naming itself fails", Program().Vec(1, 0).Sub('A').Vec(1, 0).End(), "V 0,0 -> 1,0\n", -1},
    {"command byte 15 fails", Program().Vec(1, 0).Raw({15}).Vec(1, 0).End(), "V 0,0 -> 1,0\n", -1},
};
INSTANTIATE_TEST_SUITE_P(ShapeCodes, EachCode, ::testing::ValuesIn(kCodeCases));

}  // namespace

namespace {

// Code 14 skips the next command; what "skip" means differs per command.
const ProgramCase kSkipCases[] = {
    {"vector: not drawn", Program().VerticalOnly().Vec(1, 4).Vec(1, 0).End(), "V 0,0 -> 1,0\n", 0},
    {"code 1: pen stays up", Program().Up().VerticalOnly().Down().Vec(1, 0).End(), "", 0},
    {"code 2: pen stays down", Program().VerticalOnly().Up().Vec(1, 0).End(), "V 0,0 -> 1,0\n", 0},
    {"code 1: the command after it runs", Program().Up().VerticalOnly().Down().Vec(1, 0).Down().Vec(1, 4).End(),
     "V 1,0 -> 1,1\n", 0},
    {"code 3: its operand runs as the next command (pen up)",
     Program().VerticalOnly().Raw({3, 2}).Vec(1, 0).End(), "", 0},
    {"code 4: its operand runs as the next command (a vector)",
     Program().VerticalOnly().Raw({4}).Vec(1, 4).Vec(1, 0).End(), "V 0,0 -> 0,1\nV 0,1 -> 1,1\n", 0},
    {"code 5: no push, so the pop fails", Program().VerticalOnly().Push().Pop().Vec(1, 0).End(), "", -1},
    {"code 6: no pop", Program().Push().Vec(1, 0).VerticalOnly().Pop().Vec(1, 4).End(),
     "V 0,0 -> 1,0\nV 1,0 -> 1,1\n", 0},
    {"code 7: operand taken, no sub-shape", Program().VerticalOnly().Sub('B').Vec(1, 0).End(), "V 0,0 -> 1,0\n",
     0},
    {"code 7 naming the shape itself still fails", Program().VerticalOnly().Sub('A').Vec(1, 0).End(), "", -1},
    {"code 8: operands taken, no move", Program().VerticalOnly().Disp(2, 0).Vec(1, 0).End(), "V 0,0 -> 1,0\n",
     0},
    {"code 9: no moves, and the flag also skips the command after the list",
     Program().VerticalOnly().Disps({{2, 0}, {0, 2}}).Vec(1, 4).Vec(1, 0).End(), "V 0,0 -> 1,0\n", 0},
    {"code 10: the arc is drawn and the flag cleared", Program().VerticalOnly().Octant(0, 0x12).Vec(1, 0).End(),
     "A c=(0,0) r=0 0.7854..2.3562\nV 0,0 -> 1,0\n", 0},
    {"code 11: the arc is drawn and the flag cleared",
     Program().VerticalOnly().Fraction(0, 0, 0, 0, 0x02).Vec(1, 0).End(), "A c=(0,0) r=0 0..1.5708\nV 0,0 -> 1,0\n",
     0},
    {"code 12 with bulge 0: no move, flag cleared", Program().VerticalOnly().Bulge(2, 0, 0).Vec(1, 0).End(),
     "V 0,0 -> 1,0\n", 0},
    {"code 12 with a bulge: the arc is drawn, flag cleared", Program().VerticalOnly().Bulge(4, 0, 127).Vec(1, 0).End(),
     "A c=(2,0) r=2 3.1416..0\nV 4,0 -> 5,0\n", 0},
    {"code 13: zero bulges not moved, arcs drawn, the flag outlives the list",
     Program().VerticalOnly().Bulges({{2, 0, 0}, {4, 0, 127}}).Vec(1, 4).Vec(1, 0).End(),
     "A c=(2,0) r=2 3.1416..0\nV 4,0 -> 5,0\n", 0},
    {"code 14: the flag stays set", Program().VerticalOnly().VerticalOnly().Vec(1, 4).Vec(1, 0).End(),
     "V 0,0 -> 1,0\n", 0},
};
// The rows for codes 10 and 11 use radius 0, so the arc still reaches the sink but the pen stays
// at the origin, and the vector after it shows that the flag is gone. In the code 3 row the flag
// consumes byte 3 alone; byte 2 then runs as pen up, so the last vector moves unseen.
INSTANTIATE_TEST_SUITE_P(VerticalOnly, EachCode, ::testing::ValuesIn(kSkipCases));

// For rules that a single table row cannot express: state carried between characters, reloaded
// fonts, long programs and the engine's internal counters.
class ShapeRules : public EngineFixture {
protected:
    /// Ends the handlers (they borrow the loaded data) and clears the sink, so
    /// that the font can be loaded again within one test.
    void StartOver() {
        // Deletion has to come before the next Load, which replaces the data these handlers point
        // into. The list and the single pointer are reset afterwards so that neither keeps a
        // deleted handler.
        for (Vorn::SHX::SHDrawHandler* h : handlers) h->Delete();
        handlers.clear();
        handler = nullptr;
        sink.Clear();
    }
};

// The skip flag lives in the drawing state, not in the running program. 'A' ends with it set, so
// 'B' loses its upward vector and draws only the horizontal one, from (1, 0) where 'A' left the
// pen.
TEST_F(ShapeRules, PrefixAtTheEndCostsTheNextCharacterItsFirstCommand) {
    ASSERT_TRUE(Load({Glyph{'A', "", Program().Vec(1, 0).VerticalOnly().End()},
                      Glyph{'B', "", Program().Vec(1, 4).Vec(1, 0).End()}}));
    Draw(L'A');
    Draw(L'B');
    EXPECT_EQ("V 0,0 -> 1,0\nV 1,0 -> 2,0\n", sink.Text());
}

// Code 3 changes the scale and nothing restores it when the character ends. The first 'A' halves 1
// to 0.5 and draws 2 x 0.5 = 1; the second halves again to 0.25 and draws 2 x 0.25 = 0.5.
TEST_F(ShapeRules, UnbalancedScaleCarriesToTheNextCharacter) {
    ASSERT_TRUE(Load({Glyph{'A', "", Program().Div(2).Vec(2, 0).End()}}));
    Draw(L'A');
    Draw(L'A');
    EXPECT_EQ("V 0,0 -> 1,0\nV 1,0 -> 1.5,0\n", sink.Text());
    EXPECT_DOUBLE_EQ(0.25, State().baseScale);
}

// 'B' lifts the pen and never lowers it, so the caller's own vector moves without drawing. 'D'
// fails at once, which also ends 'C', and the depth counter must be back at 0 even on that path.
TEST_F(ShapeRules, SubShapeLeavesItsPenStateAndFailureToTheCaller) {
    ASSERT_TRUE(Load({Glyph{'A', "", Program().Sub('B').Vec(1, 0).End()}, Glyph{'B', "", Program().Up().End()},
                      Glyph{'C', "", Program().Sub('D').Vec(1, 0).End()}, Glyph{'D', "", Program().Raw({15})}}));
    EXPECT_EQ(0, Draw(L'A'));
    EXPECT_EQ("", sink.Text());
    EXPECT_DOUBLE_EQ(1.0, State().cursor.x);  // moved with the pen up
    EXPECT_EQ(-1, Draw(L'C'));
    EXPECT_EQ("", sink.Text());
    EXPECT_EQ(0, State().subDepth);
}

// Displacements along one axis take the placement's direction and the shape's
// unit length, as vector bytes do.
TEST_F(ShapeRules, AxisDisplacementsFollowThePlacementAndTheUnit) {
    // One unit along x is code 4's 2 times height 2 times width factor 3, so 12; along y the width
    // does not count, so 2 x 2 = 4. The first two moves use code 8 and the last two code 9, and
    // together they close the path at the origin.
    ASSERT_TRUE(Load({Glyph{'A', "", Program().Mul(2).Disp(1, 0).Disp(0, -1).Disps({{-1, 0}, {0, 1}}).End()}}));
    ResetTextMatrix();
    Place(0, 2, {}, 3);
    handler = Acquire();
    EXPECT_EQ(0, Draw(L'A'));
    EXPECT_EQ("V 0,0 -> 12,0\nV 12,0 -> 12,-4\nV 12,-4 -> 0,-4\nV 0,-4 -> 0,0\n", sink.Text());
}

// A sub-shape that fails after drawing fails every caller at once; what was
// drawn stays drawn and the caller's later commands do not run.
TEST_F(ShapeRules, SubShapeFailingPartWayFailsItsCaller) {
    // Each program draws one step up, fails, and has a second step up behind the failure. Reaching
    // y = 2 would mean that the failure had not stopped it.
    const struct {
        const char* what;
        Bytes failing;  // shape 'D'
    } cases[] = {
        {"command byte 15", Program().Vec(1, 4).Raw({15}).Vec(1, 4).End()},
        {"pop on an empty stack", Program().Vec(1, 4).Pop().Vec(1, 4).End()},
        {"a fifth push", Program().Vec(1, 4).Push().Push().Push().Push().Push().Vec(1, 4).End()},
        {"a failing sub-shape of its own", Program().Vec(1, 4).Sub('E').Vec(1, 4).End()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartOver();
        // 'E' is loaded in every round, but only the last case calls it. There the failure has to
        // pass through two callers, 'D' and then 'A'.
        ASSERT_TRUE(Load({Glyph{'A', "", Program().Vec(1, 0).Sub('D').Vec(1, 0).End()}, Glyph{'D', "", c.failing},
                          Glyph{'E', "", Program().Raw({15})}}));
        EXPECT_EQ(-1, Draw(L'A'));
        EXPECT_EQ("V 0,0 -> 1,0\nV 1,0 -> 1,1\n", sink.Text());
        // The cursor is not rolled back on failure: it stays where the failing sub-shape left it.
        EXPECT_DOUBLE_EQ(1.0, State().cursor.y);
        EXPECT_EQ(0, State().subDepth);
    }
}

// The operand of code 7 near the end of the 32-byte read-ahead: the definition
// starts with the name's zero byte, so k vectors put code 7 at buffer byte k + 1.
TEST_F(ShapeRules, SubShapeResumesRightAfterAnOperandAtTheEndOfTheReadAhead) {
    // The operand sits at byte k + 2 of a buffer holding bytes 0 to 31. With k = 28 operand and
    // following command both fit; with 29 the operand is the last byte and the command needs a
    // refill; with 30 code 7 itself is last and its operand comes from the refill.
    for (int k : {28, 29, 30}) {
        SCOPED_TRACE(k);
        StartOver();
        Program a;
        for (int i = 0; i < k; ++i) a.Vec(1, 0);
        a.Sub('B').Vec(1, 4);
        ASSERT_TRUE(Load({Glyph{'A', "", a.End()}, Glyph{'B', "", Program().Vec(1, 2).End()}}));
        EXPECT_EQ(0, Draw(L'A'));
        const std::vector<std::string> lines = sink.Lines();
        // An assertion, because the checks below index the list. The count is k vectors, one from
        // 'B' and one after the call; the diagonal of 'B' cannot be mistaken for a line of 'A'.
        ASSERT_EQ(static_cast<std::size_t>(k + 2), lines.size());
        const std::string x = std::to_string(k);
        const std::string x1 = std::to_string(k + 1);
        EXPECT_EQ("V " + x + ",0 -> " + x1 + ",1", lines[k]);
        EXPECT_EQ("V " + x1 + ",1 -> " + x1 + ",2", lines[k + 1]);
    }
}

// Both names exceed the read-ahead as well, so skipping a name needs refills too.
TEST_F(ShapeRules, SubShapeResumesAfterItsOperandAcrossBufferRefills) {
    // A name and program longer than the 32-byte read-ahead, around the call.
    Program a;
    for (int i = 0; i < 40; ++i) a.Vec(1, 0);
    a.Sub('B');
    for (int i = 0; i < 40; ++i) a.Vec(1, 0);
    Program b;
    // The rise is made with the pen up, so 'B' adds no lines but lifts the cursor by 50. The pen
    // comes down again each time, otherwise the rest of 'A' would not be drawn.
    for (int i = 0; i < 50; ++i) b.Up().Vec(1, 4).Down();
    ASSERT_TRUE(Load({Glyph{'A', std::string(45, 'n'), a.End()}, Glyph{'B', std::string(70, 'm'), b.End()}}));
    EXPECT_EQ(0, Draw(L'A'));
    EXPECT_EQ(80u, sink.calls.size());
    EXPECT_EQ("V 40,50 -> 41,50", sink.Lines()[40]);
    EXPECT_EQ("V 79,50 -> 80,50", sink.Lines()[79]);
}

// Both the handler's path and the direct DrawShape call refuse the number, hence the message twice
// in the captured output.
TEST_F(ShapeRules, ShapeZeroPrintsItsMessageAndDrawsNothing) {
    ASSERT_TRUE(Load({Glyph{'A', "", Program().Vec(1, 0).End()}}));
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(-1, Draw(L'\0'));  // the font-information shape is not drawable
    EXPECT_EQ(-1, Vorn::SHX::DrawShape(handler->state, 0, 0));
    EXPECT_EQ("\ncannot draw shape number 0\n \ncannot draw shape number 0\n ",
              ::testing::internal::GetCapturedStdout());
    EXPECT_TRUE(sink.calls.empty());
}

// The cursor must advance as if a sink were attached. The vector ends at (2, 0), the full circle
// leaves the pen there, and the quarter arc of radius 1 about (1, 0) ends at (1, 1).
TEST_F(ShapeRules, NullSinkDropsGeometrySilently) {
    ASSERT_TRUE(Load({Glyph{'A', "", Program().Vec(2, 0).Octant(1, 0x00).Octant(1, 0x02).End()}}));
    handler->TextDraw(nullptr);
    EXPECT_EQ(0, Draw(L'A'));
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_DOUBLE_EQ(1.0, State().cursor.x);
    EXPECT_DOUBLE_EQ(1.0, State().cursor.y);
}

// Truncated programs end cleanly at the end of the stored data: 'A' is the last
// definition of the font, so its bytes end the store.
class TruncatedProgram : public EngineFixture, public ::testing::WithParamInterface<ProgramCase> {};

// Unlike EachCode, this loads no helper shape, since a definition stored behind 'A' would mean
// that its program no longer ends the data.
TEST_P(TruncatedProgram, FailsAtTheEndOfData) {
    const ProgramCase& c = GetParam();
    ASSERT_TRUE(Load({Glyph{'A', "", c.program}}));
    EXPECT_EQ(c.result, Draw(L'A'));
    EXPECT_EQ(c.lines, sink.Text());
}

// In the code 11 row the radius bytes both read as -1, giving -1 x 256 - 1 = -257. The octant byte
// is -1 too, which selects clockwise, octant 7 and count 7: from 315 degrees back to 0, reported
// with the ends exchanged as 0..5.4978.
const ProgramCase kTruncatedCases[] = {
    {"no end code", Program().Vec(1, 0), "V 0,0 -> 1,0\n", -1},
    {"code 9 list without its (0, 0)", Program().Raw({9, 1, 0}), "V 0,0 -> 1,0\n", -1},
    {"code 13 list without its (0, 0)", Program().Raw({13, 4, 0, 0}), "V 0,0 -> 4,0\n", -1},
    {"code 3 without its operand", Program().Vec(1, 0).Raw({3}), "V 0,0 -> 1,0\n", -1},
    {"code 7 without its operand", Program().Vec(1, 0).Raw({7}), "V 0,0 -> 1,0\n", -1},
    {"code 8 without operands", Program().Vec(1, 0).Raw({8}), "V 0,0 -> 1,0\n", -1},
    // The missing operands read as -1 and are used as values; the next command fails.
    {"code 11 cut short", Program().Raw({11, 0, 0}), "A c=(181.73,-181.73) r=-257 0..5.4978\n", -1},
};
INSTANTIATE_TEST_SUITE_P(ShapeCodes, TruncatedProgram, ::testing::ValuesIn(kTruncatedCases));

// The font is built as bytes first so that one can be removed before loading. Loading must still
// succeed; the failure belongs to drawing, when the search for the name's end finds no zero.
TEST_F(ShapeRules, NameRunningToTheEndOfDataFails) {
    ShapesFontRecipe layout;
    layout.glyphs = {InfoGlyph(), Glyph{'A', "abc", {}, 3}};
    Bytes bytes = BuildShapesFont(layout);
    bytes.erase(bytes.end() - 4);  // drop the name's zero byte: "abc" then "EOF"
    ASSERT_TRUE(LoadBytes(bytes));
    EXPECT_EQ(-1, Draw(L'A'));
    EXPECT_TRUE(sink.calls.empty());
}

// Neither shape names itself, so only the depth bound ends the recursion. 'B' draws before it
// calls 'A', which makes the line count a measure of the depth reached: a bound of 8 would give (8
// + 1) / 2 = 4 lines, from depths 1, 3, 5 and 7.
TEST_F(ShapeRules, CyclicSubShapesStopAtTheDepthBound) {
    ASSERT_TRUE(Load({Glyph{'A', "", Program().Sub('B').End()}, Glyph{'B', "", Program().Vec(1, 0).Sub('A').End()}}));
    EXPECT_EQ(-1, Draw(L'A'));
    // 'B' runs at every odd depth up to the bound.
    EXPECT_EQ(static_cast<std::size_t>((Vorn::SHX::kMaxSubShapeDepth + 1) / 2), sink.calls.size());
    EXPECT_EQ(0, State().subDepth);
}

TEST_F(ShapeRules, FanOutStopsAtTheWorkBudget) {
    // Thirty levels, each calling the next twice: 2^30 leaves without a budget.
    std::vector<Glyph> glyphs;
    const int levels = 30;
    for (int i = 0; i < levels; ++i) {
        glyphs.push_back(Glyph{'A' + i, "", Program().Sub('A' + i + 1).Sub('A' + i + 1).End()});
    }
    // The leaf moves with the pen up, so the many repeated calls do not fill the sink.
    glyphs.push_back(Glyph{'A' + levels, "", Program().Up().Vec(1, 0).End()});
    ASSERT_TRUE(Load(glyphs));
    EXPECT_EQ(-1, Draw(L'A'));
    // Too deep a nesting also returns -1, so this check shows that the budget was what ran out.
    EXPECT_LE(State().workLeft, 0);
    // The next character gets a fresh budget.
    sink.Clear();
    EXPECT_EQ(0, Draw(static_cast<wchar_t>('A' + levels)));
    EXPECT_GT(State().workLeft, 0);
}

}  // namespace
