// The per-handler members of the general font: drawing mode, measured box,
// pen, ascent and descent, and how handlers relate to the template and to
// SetFontMetrics.
#include <gtest/gtest.h>
#include "support/engine_fixture.h"

namespace {

using namespace shxtest;
namespace shx = Vorn::SHX;
using shx::shpoint3;

// Draws small hand-made glyphs and checks either the vectors that reach the sink or the box that
// was measured. The usual path is to load a font, place it, acquire a handler that copies the
// template, and then draw through that handler. Pen, box, mode and scales belong to the record
// drawn with, while the text matrix is shared by them all. Passing a null handler selects the
// template itself.
struct Box {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
};

class GeneralFontDrawing : public EngineFixture {
protected:
    Box Extents(shx::SHDrawHandler* h) {
        Box b;
        font.GetExtents(b.minX, b.maxX, b.minY, b.maxY, h);
        return b;
    }
    static void ExpectBox(const Box& b, double minX, double maxX, double minY, double maxY) {
        EXPECT_DOUBLE_EQ(minX, b.minX);
        EXPECT_DOUBLE_EQ(maxX, b.maxX);
        EXPECT_DOUBLE_EQ(minY, b.minY);
        EXPECT_DOUBLE_EQ(maxY, b.maxY);
    }
    // An empty box is held inverted, with each minimum above its maximum, so the first measured
    // point replaces both bounds.
    static void ExpectEmpty(const Box& b) { ExpectBox(b, 1e10, -1e10, 1e10, -1e10); }

    std::vector<Glyph> Glyphs() {
        return {
            // Pen up 3 along x, then a stroke of 1 upwards.
            {'A', "", Program().Up().Vec(3, 0).Down().Vec(1, 4).End()},
            // Arcs and a circle only.
            {'B', "", Program().Octant(1, 0x14).Octant(2, 0x00).Bulge(4, 0, 127).End()},
            // A stroke from x 5 to x 7.
            {'C', "", Program().Up().Vec(5, 0).Down().Vec(2, 0).End()},
            {'D', "", Program().Vec(1, 1).End()},
            {'H', "", Program().Div(2).Vec(2, 0).End()},
        };
    }
};

// Each mode gets a new handler because box and pen persist in the record. A moves from (0,0) to
// (3,0) with the pen up, then strokes to (3,1). Measuring strokes therefore gives x 3 to 3, while
// measuring everything also counts the start and gives x 0 to 3.
TEST_F(GeneralFontDrawing, MeasuringModesWidenTheBoxInsteadOfDrawing) {
    const struct {
        shx::_SHXFontDrawingMode mode;
        const char* lines;
        Box box;
        bool empty;
    } rows[] = {
        {shx::kDraw, "V 3,0 -> 3,1\n", {}, true},
        // Code 1 widens by the pen's point; the stroke adds its own.
        {shx::kMeasureStrokes, "", {3, 3, 0, 1}, false},
        {shx::kMeasureAll, "", {0, 3, 0, 1}, false},
    };
    ASSERT_TRUE(Load(Glyphs()));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mode);
        Place();
        shx::SHDrawHandler* h = Acquire();
        font.SetTexExMode(r.mode, h);
        sink.Clear();
        font.DrawChar(L'A', h);
        EXPECT_EQ(r.lines, sink.Text());
        if (r.empty) ExpectEmpty(Extents(h));
        else ExpectBox(Extents(h), r.box.minX, r.box.maxX, r.box.minY, r.box.maxY);
    }
}

TEST_F(GeneralFontDrawing, ArcsMoveThePenButNeverWidenTheBox) {
    ASSERT_TRUE(Load(Glyphs()));
    for (shx::_SHXFontDrawingMode mode : {shx::kMeasureStrokes, shx::kMeasureAll}) {
        Place();
        shx::SHDrawHandler* h = Acquire();
        font.SetTexExMode(mode, h);
        sink.Clear();
        font.DrawChar(L'B', h);
        EXPECT_TRUE(sink.calls.empty());
        ExpectEmpty(Extents(h));
        // The first arc spans four octants from 45 degrees on radius 1, so it ends opposite its
        // start, 2 x 0.7071 = 1.4142 to the left. The full circle returns to where it began, and
        // the bulge adds 4.
        EXPECT_NEAR(-1.4142 + 4, h->state->cursor.x, 1e-4);
    }
}

// Straight after LoadFont the template is a fresh record: the standard
// directions, unit scales, the pen at the origin and a box that is the point
// (0, 0) rather than empty.
TEST_F(GeneralFontDrawing, DrawsBeforeAnyPlacement) {
    ASSERT_TRUE(LoadFonts(font, dir, "normal.shx", ShapesFontOf(Glyphs())));
    handler = Acquire();
    ASSERT_NE(nullptr, handler);
    font.DrawChar(L'C', handler);
    font.DrawChar(L'D', handler);
    EXPECT_EQ("V 5,0 -> 7,0\nV 7,0 -> 8,0.5\n", sink.Text());
    // Drawing does not touch the box, so it is still the initial point after two strokes.
    ExpectBox(Extents(handler), 0, 0, 0, 0);

    font.SetTexExMode(shx::kMeasureStrokes, handler);
    // Without this the pen would still be at (8,0.5), and C would be measured from x 13 to 15.
    font.SetCursorPos(shpoint3(), handler);
    font.DrawChar(L'C', handler);
    ExpectBox(Extents(handler), 0, 7, 0, 0);
}

TEST_F(GeneralFontDrawing, InitTextExtStartsTheBoxAtTheOrigin) {
    ASSERT_TRUE(Load(Glyphs()));
    font.SetTexExMode(shx::kMeasureStrokes, handler);
    font.InitTextExt(handler);
    ExpectBox(Extents(handler), 0, 0, 0, 0);
    font.SetCursorPos(shpoint3(0, 3, 0), handler);
    font.DrawChar(L'C', handler);
    // The origin stays part of the box. C strokes from (5,3) to (7,3), which gives 0 to 7 and 0 to
    // 3 instead of 5 to 7 and 3 to 3.
    ExpectBox(Extents(handler), 0, 7, 0, 3);
    EXPECT_DOUBLE_EQ(7.0, State().cursor.x);  // the pen was not touched by InitTextExt
}

TEST_F(GeneralFontDrawing, TemplateMeasuresButNeverDraws) {
    ASSERT_TRUE(Load(Glyphs()));
    ExpectEmpty(Extents(nullptr));
    font.templateState->sink = &sink;
    Place();  // clears the template's sink, not the handler's
    EXPECT_EQ(nullptr, font.templateState->sink);
    EXPECT_EQ(&sink, handler->TextDraw());
    // With no sink nothing is sent, yet the template's pen still advances to x 7.
    font.DrawChar(L'C', nullptr);
    EXPECT_TRUE(sink.calls.empty());
    font.SetTexExMode(shx::kMeasureStrokes, nullptr);
    font.DrawChar(L'C', nullptr);
    // The second C starts at 7, moves 5 with the pen up to 12 and strokes 2 to 14.
    ExpectBox(Extents(nullptr), 12, 14, 0, 0);  // the template's pen went on from 7
    ExpectEmpty(Extents(handler));
    // A mode set on the template after a handler was acquired does not reach that handler.
    EXPECT_EQ(shx::kDraw, State().drawMode);
}

TEST_F(GeneralFontDrawing, SetCursorPosMovesOnlyThatRecord) {
    ASSERT_TRUE(Load(Glyphs()));
    shx::SHDrawHandler* other = Acquire();
    font.SetCursorPos(shpoint3(4, 5, 6), handler);
    EXPECT_DOUBLE_EQ(4.0, State().cursor.x);
    EXPECT_DOUBLE_EQ(6.0, State().cursor.z);
    EXPECT_DOUBLE_EQ(0.0, State().target.x);  // target stays
    EXPECT_DOUBLE_EQ(0.0, other->state->cursor.x);
    EXPECT_DOUBLE_EQ(0.0, font.templateState->cursor.x);
    font.DrawChar(L'D', handler);
    // D adds (1,0.5) to the pen, and the z of 6 is carried through unchanged.
    EXPECT_EQ("V 4,5,6 -> 5,5.5,6\n", sink.Text());
}

TEST_F(GeneralFontDrawing, HandlersKeepThePlacementTheyWereAcquiredWith) {
    ASSERT_TRUE(Load(Glyphs()));
    shx::SHDrawHandler* before = handler;
    Place(0, 2, shpoint3(10, 0, 0));
    shx::SHDrawHandler* after = Acquire();
    font.DrawChar(L'D', before);
    font.DrawChar(L'D', after);
    // The second placement has height 2, so D becomes (2,1) from x 10. The first handler keeps its
    // unit directions and its pen at the origin.
    EXPECT_EQ("V 0,0 -> 1,0.5\nV 10,0 -> 12,1\n", sink.Text());
    // Arcs read the shared matrix, so the earlier handler's arc follows the new one.
    sink.Clear();
    font.SetCursorPos(shpoint3(4, 0, 0), before);
    font.DrawChar(L'B', before);
    ASSERT_FALSE(sink.calls.empty());
    // Under the shared scale of 2 the pen's x of 4 counts as 4 / 2 = 2. From that comes off
    // 0.70711, the x part of radius 1 at 45 degrees.
    EXPECT_NEAR(2.0 - 0.70711, sink.calls[0].a.x, 1e-5);
}

TEST_F(GeneralFontDrawing, PlacementsAccumulateOnTheTextMatrix) {
    ASSERT_TRUE(Load(Glyphs()));
    Place(0, 2);
    Place(0, 2);
    EXPECT_DOUBLE_EQ(4.0, shx::gTextMatrix.mat[0][0]);
    EXPECT_DOUBLE_EQ(4.0, shx::gTextMatrix.mat[1][1]);
    font.SetFontMetrics(0, 1, shpoint3(1, 2, 99), 1, 0, 0, nullptr, 5.0, nullptr, nullptr);
    shx::SHDrawHandler* h = Acquire();
    font.DrawChar(L'D', h);
    // The height of 1 multiplies onto the existing 4, so D's (1,0.5) becomes (4,2) and the stroke
    // from (1,2) ends at (5,4).
    EXPECT_EQ("V 1,2,5 -> 5,4,5\n", sink.Text());  // elevation is the pen's z; the insertion z is not
}

TEST_F(GeneralFontDrawing, SetFontMetricsResetsScalesForLaterHandlersOnly) {
    ASSERT_TRUE(Load(Glyphs()));
    font.DrawChar(L'H', handler);
    // The halving in H outlasts the glyph, but only in the handler that drew it.
    EXPECT_DOUBLE_EQ(0.5, State().baseScale);
    EXPECT_DOUBLE_EQ(1.0, font.templateState->baseScale);
    font.SetTexExMode(shx::kMeasureAll, handler);
    Place();
    EXPECT_DOUBLE_EQ(0.5, State().baseScale);
    EXPECT_EQ(shx::kMeasureAll, State().drawMode);
    shx::SHDrawHandler* fresh = Acquire();
    EXPECT_EQ(shx::kDraw, fresh->state->drawMode);
    sink.Clear();
    font.DrawChar(L'D', fresh);
    // A scale of 0.5 carried over from the older handler would have ended this stroke at
    // (0.5,0.25).
    EXPECT_EQ("V 0,0 -> 1,0.5\n", sink.Text());
}

// The first two bytes of shape 0 are the ascent and descent, found after its name if it has one.
// They are read as unsigned: 0xFF gives 255 and 0x80 gives 128, not -1 and -128.
TEST_F(GeneralFontDrawing, AscentAndDescentComeFromShapeZero) {
    struct Case {
        const char* what;
        Glyph info;
        int ascent, descent;
    } cases[] = {
        {"unnamed", {0, "", Program().Raw({0x15, 0x05, 0x00}).End()}, 21, 5},
        {"named", {0, "font info", Program().Raw({0x15, 0x05, 0x00}).End()}, 21, 5},
        {"unsigned bytes", {0, "", Program().Raw({0xFF, 0x80, 0x00}).End()}, 255, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shx::SHGeneralFont f;
        ASSERT_TRUE(LoadFonts(f, dir, std::string("info.shx"), ShapesFontOf({c.info})));
        EXPECT_EQ(c.ascent, f.GetFontAscent());
        EXPECT_EQ(c.descent, f.GetFontDescent());
    }
}

TEST_F(GeneralFontDrawing, AscentAndDescentFallBackWhenShapeZeroIsUnreadable) {
    ShapesFontRecipe layout;
    layout.glyphs = {Glyph{'A', "", Program().Vec(1, 0).End()}, Glyph{0, "info", {}, 4}};
    Bytes bytes = BuildShapesFont(layout);
    bytes.erase(bytes.end() - 4);  // shape 0's name runs into the end of the data
    // The load itself still succeeds. Only the metrics fall back, to 20 and 8.
    ASSERT_TRUE(LoadBytes(bytes));
    EXPECT_EQ(20, font.GetFontAscent());
    EXPECT_EQ(8, font.GetFontDescent());
}

TEST_F(GeneralFontDrawing, AscentOfABigFontUsedAsTheNormalFont) {
    ASSERT_TRUE(LoadFonts(font, dir, "big.shx", BigFontOf({})));
    // A big font without shape 0 answers 1 and 0, not the 20 and 8 of an unreadable shapes font.
    EXPECT_EQ(1, font.GetFontAscent());
    EXPECT_EQ(0, font.GetFontDescent());
}

TEST_F(GeneralFontDrawing, UnifontWithoutGlyphZeroHasNoAscent) {
    UnifontRecipe layout;
    layout.glyphs = {Glyph{'A', "", Program().Vec(1, 0).End()}};
    ASSERT_TRUE(LoadFonts(font, dir, "uni.shx", BuildUnifont(layout)));
    EXPECT_EQ(0, font.GetFontAscent());
    EXPECT_EQ(0, font.GetFontDescent());
}

}  // namespace
