// The work budget of the general engine: whatever a font makes one character
// do (sub-shapes fanning out, long names read again and again, a crowded big
// font index probed for every call, characters handed to a Unicode normal
// font), one character runs a bounded number of steps and then fails the way
// a failing shape fails; the next character starts with a fresh budget.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "support/counting_sink.h"
#include "support/engine_fixture.h"

namespace {

using namespace shxtest;
using Vorn::SHX::kMaxCommandsPerChar;
using Vorn::SHX::kMaxSubShapeDepth;

/// `levels` shapes from `first` on, each calling the next `fanOut` times
/// (through `call`), the last one drawing a unit stroke: fanOut^levels strokes
/// without a budget.
template <class Call>
std::vector<Glyph> FanOut(int first, int levels, int fanOut, Call call, const std::string& name = "") {
    std::vector<Glyph> glyphs;
    for (int i = 0; i < levels; ++i) {
        Program p;
        for (int k = 0; k < fanOut; ++k) call(p, first + i + 1);
        glyphs.push_back(Glyph{first + i, name, p.End()});
    }
    glyphs.push_back(Glyph{first + levels, name, Program().Down().Vec(1, 0).End()});
    return glyphs;
}

void SubShape(Program& p, int code) { p.Sub(code); }
void ExtSubShape(Program& p, int code) { p.SubExt(code, 0, 0, 1, 1); }

/// Shape 'P': one stroke, to show the next character is drawn normally.
Glyph Plain() { return Glyph{'P', "", Program().Down().Vec(2, 4).End()}; }

/// A big font whose index slots from `code`'s home slot on are taken by
/// `crowd` other glyphs, so finding `code` probes crowd + 1 slots.
Bytes CrowdedBigFont(int code, int crowd, const Glyph& shape) {
    BigFontRecipe recipe;
    recipe.indexSize = crowd + 64;
    recipe.glyphs.push_back(Glyph{0, "info", ShapesInfo(1, 0)});  // key 0: slot 0
    const int key = ((code & 0xFF) << 8) | (code >> 8);
    const int home = key % recipe.indexSize;
    for (int i = 0; i < crowd; ++i) {
        // A code whose byte-swapped key is the slot itself sits in that slot;
        // slot 0 already holds the font information.
        const int slot = (home + i) % recipe.indexSize;
        if (slot != 0) recipe.glyphs.push_back(Glyph{((slot & 0xFF) << 8) | (slot >> 8), "", Program().End()});
    }
    recipe.glyphs.push_back(shape);
    return BuildBigFont(recipe);
}

Bytes ShapesFontWithout(std::vector<Glyph> glyphs) { return ShapesFontOf(std::move(glyphs)); }

struct BoundCase {
    const char* what;
    Bytes normal;
    std::string bigName;  // empty: no big font
    Bytes big;
    wchar_t hostile;      // the character that would run without end
    wchar_t plain = L'P'; // a character drawn with one stroke, or 0 when the font has none
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.what; }

std::vector<Glyph> With(std::vector<Glyph> glyphs, std::vector<Glyph> more) {
    for (Glyph& g : more) glyphs.push_back(g);
    return glyphs;
}

std::vector<BoundCase> BoundCases() {
    std::vector<BoundCase> cases;
    // Eight calls per level, twelve levels: 8^12 strokes.
    cases.push_back({"sub-shapes fan out through the nesting bound",
                     ShapesFontWithout(With(FanOut('a', 12, 8, SubShape), {Plain()})), "", {}, L'a'});
    // The question mark stands in for every missing code, so each of them fans out.
    std::vector<Glyph> question = FanOut('a', 12, 8, SubShape);
    question.push_back(Glyph{'?', "", Program().Sub('a').End()});
    cases.push_back({"a fanning question mark, drawn for a missing code",
                     ShapesFontWithout(With(question, {Plain()})), "", {}, L'Z'});
    // Fault: the name bytes a sub-shape skips were not counted, so 4000 calls
    // of a shape with a 20000-byte name read 8e7 bytes for one character.
    {
        Program calls;
        for (int k = 0; k < 4000; ++k) calls.Sub('B');
        cases.push_back({"a sub-shape with a long name, called thousands of times",
                         ShapesFontWithout({Glyph{'A', "", calls.End()},
                                            Glyph{'B', std::string(20000, 'n'), Program().Up().Vec(1, 0).End()},
                                            Plain()}),
                         "", {}, L'A'});
    }
    // Extended sub-shapes of a big font, reached through its question mark.
    {
        BigFontRecipe recipe;
        recipe.glyphs.push_back(Glyph{0, "info", ShapesInfo(1, 0)});
        for (Glyph& g : FanOut(0x8141, 12, 8, ExtSubShape)) recipe.glyphs.push_back(g);
        recipe.glyphs.push_back(Glyph{'?', "", Program().SubExt(0x8141, 1, 0, 1, 1).End()});
        const Bytes big = BuildBigFont(recipe);
        cases.push_back({"extended sub-shapes of a big font fan out", ShapesFontWithout({Plain()}), "big.shx", big,
                         L'Z'});
        // Every character of a big font used as the normal font is its question mark.
        cases.push_back({"a big font as the normal font fans out", big, "", {}, L'Z', 0});
    }
    // Fault: the probes of the big font's index were not counted, so each of
    // 2000 calls of a shape at the end of a 3000-slot cluster probed it whole.
    {
        Program calls;
        for (int k = 0; k < 2000; ++k) calls.Sub('x');
        cases.push_back({"sub-shapes found at the end of a crowded big-font index",
                         ShapesFontWithout({Glyph{'A', "", calls.End()}, Plain()}), "big.shx",
                         CrowdedBigFont('x', 3000, Glyph{'x', "", Program().Up().Vec(1, 0).End()}), L'A'});
    }
    // Fault: a character of a Unicode normal font, reached from a big-font
    // shape, got a fresh budget of its own each time, so 100 calls of a
    // fanning glyph cost a hundred budgets.
    {
        UnifontRecipe uni;
        uni.glyphs.push_back(Glyph{0, "", UnifontInfo(8, 2)});
        for (int level = 0; level < 12; ++level) {
            Program p;
            for (int k = 0; k < 8; ++k) p.SubUC(0x100 + level + 1);
            uni.glyphs.push_back(Glyph{level == 0 ? 'b' : 0x100 + level, "", p.End()});
        }
        uni.glyphs.push_back(Glyph{0x100 + 12, "", Program().Down().Vec(1, 0).End()});
        uni.glyphs.push_back(Plain());
        BigFontRecipe recipe;
        recipe.glyphs.push_back(Glyph{0, "info", ShapesInfo(1, 0)});
        Program calls;
        for (int k = 0; k < 100; ++k) calls.Sub('b');  // 'b' is not in the big font: the Unicode font draws it
        recipe.glyphs.push_back(Glyph{'A', "", calls.End()});
        cases.push_back({"big-font shapes handing a fanning glyph to the Unicode normal font", BuildUnifont(uni),
                         "nippa1.shx", BuildBigFont(recipe), L'A'});
    }
    return cases;
}

class WorkBound : public EngineFixture, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(WorkBound, OneCharacterStopsAtTheBudget) {
    const BoundCase& c = GetParam();
    ASSERT_TRUE(LoadBytes(c.normal, c.bigName, c.big));
    CountingSink counter;
    handler->TextDraw(&counter);
    EXPECT_EQ(-1, Draw(c.hostile));
    EXPECT_LE(State().workLeft, 0);
    EXPECT_EQ(0, State().subDepth);
    // The normal share of the budget plus at most one forwarded character's.
    EXPECT_LE(counter.calls, 2L * kMaxCommandsPerChar);

    // Each character has a budget of its own: the same one again costs as
    // much again, and a plain one is drawn whole.
    const long first = counter.calls;
    counter.calls = 0;
    EXPECT_EQ(-1, Draw(c.hostile));
    EXPECT_EQ(first, counter.calls);
    if (c.plain != 0) {
        counter.calls = 0;
        EXPECT_EQ(0, Draw(c.plain));
        EXPECT_EQ(1, counter.calls);
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, WorkBound, ::testing::ValuesIn(BoundCases()));

class BudgetAccounting : public EngineFixture {};

// The budget is spent by what the font makes the engine do, not by the
// character count: a character that fits the budget is drawn whole.
TEST_F(BudgetAccounting, AFittingCharacterIsDrawnWhole) {
    // Four levels of four calls: 256 strokes, far below the budget.
    ASSERT_TRUE(Load(With(FanOut('a', 4, 4, SubShape), {Plain()})));
    CountingSink counter;
    handler->TextDraw(&counter);
    EXPECT_EQ(0, Draw(L'a'));
    EXPECT_EQ(256, counter.calls);
    EXPECT_GT(State().workLeft, 0);
}

// The dispatch's own probe of the big font's index counts as well.
TEST_F(BudgetAccounting, TheDispatchProbeIsCounted) {
    const Bytes big = CrowdedBigFont('y', 3000, Glyph{'y', "", Program().Down().Vec(1, 0).End()});
    ASSERT_TRUE(LoadBytes(ShapesFontWithout({Plain()}), "nippa1.shx", big));
    EXPECT_EQ(0, Draw(L'y'));
    // The dispatch and the lookup each probed the 3001 slots up to 'y'.
    EXPECT_LE(State().workLeft, kMaxCommandsPerChar - 2 * 3001);
}

// Nesting alone stops at the depth bound, well inside the budget.
TEST_F(BudgetAccounting, ADeepChainStopsAtTheDepthBound) {
    ASSERT_TRUE(Load(With(FanOut('a', kMaxSubShapeDepth + 4, 1, SubShape), {Plain()})));
    CountingSink counter;
    handler->TextDraw(&counter);
    EXPECT_EQ(-1, Draw(L'a'));
    EXPECT_EQ(0, counter.calls);
    EXPECT_GT(State().workLeft, 0);
}

}  // namespace
