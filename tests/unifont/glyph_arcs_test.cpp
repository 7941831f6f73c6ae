// The three arc kinds of the Unicode engine: centres, exact angles, where the
// pen ends, and that arcs ignore the text matrix.
#include "unifont/unifont_fixture.h"

#include <cmath>

#include "unifont/font_engine.h"

namespace unitest {
namespace {

using Lines = std::vector<std::string>;

class ArcTest : public UnifontTest {
protected:
    /// Draws glyph X with the program from the origin; a marker vector (0x14,
    /// pen down) after the arc shows where the pen ended.
    Lines DrawArc(Program program) {
        SHFont font;
        Load(font, {Glyph{0x58, "", program.Down().Vec(1, 4).End()}});
        Place(font);
        shxtest::RecordingSink sink;
        font.DrawUCChar(0x58, &sink);
        return sink.Lines();
    }
};

struct ArcCase {
    const char* what;
    Program program;
    Lines lines;
};

TEST_F(ArcTest, ArcsAndWhereThePenEnds) {
    const ArcCase cases[] = {
        // Octant arcs (code 10).
        {"full circle through the pen", Program().Octant(2, 0x00), {"C c=(-2,0) r=2", "V 0,0 -> 0,1"}},
        {"clockwise count 0 is a circle too", Program().Octant(2, 0x80), {"C c=(-2,0) r=2", "V 0,0 -> 0,1"}},
        {"ccw from octant 2 over 4, radius 200", Program().Octant(0xC8, 0x24),
         {"A c=(0,-200) r=200 1.5708..4.7124", "V 0,-400 -> 0,-399"}},
        {"ccw from octant 1 over 4", Program().Octant(2, 0x14),
         {"A c=(-1.4142,-1.4142) r=2 0.7854..3.927", "V -2.8284,-2.8284 -> -2.8284,-1.8284"}},
        {"cw from octant 1 over 4 arrives with its ends exchanged", Program().Octant(2, 0x94),
         {"A c=(-1.4142,-1.4142) r=2 3.927..7.0686", "V -2.8284,-2.8284 -> -2.8284,-1.8284"}},
        {"cw from octant 2 over 2", Program().Octant(1, 0xA2), {"A c=(0,-1) r=1 0..1.5708", "V 1,-1 -> 1,0"}},
        {"bit 3 of the octant byte is ignored", Program().Octant(1, 0xAA),
         {"A c=(0,-1) r=1 0..1.5708", "V 1,-1 -> 1,0"}},
        // Fractional arcs (code 11).
        {"fraction with zero offsets equals the octant arc", Program().Fraction(0, 0, 0, 10, 0x02),
         {"A c=(-10,0) r=10 0..1.5708", "V -10,10 -> -10,11"}},
        {"end offsets 1 and 2 are 0 whole degrees", Program().Fraction(0, 2, 0, 10, 0x02),
         {"A c=(-10,0) r=10 0..1.5708", "V -10,10 -> -10,11"}},
        {"start offset 128 is 23 degrees", Program().Fraction(128, 0, 0, 10, 0x02),
         {"A c=(-9.205,-3.9073) r=10 0.40143..1.5708", "V -9.205,6.0927 -> -9.205,7.0927"}},
        {"an end offset ends one octant early", Program().Fraction(0, 64, 0, 10, 0x02),
         {"A c=(-10,0) r=10 0..0.97738", "V -4.4081,8.2904 -> -4.4081,9.2904"}},
        {"count 0 is eight octants", Program().Fraction(0, 0, 0, 1, 0x00),
         {"A c=(-1,0) r=1 0..6.2832", "V 0,0 -> 0,1"}},
        {"clockwise fraction", Program().Fraction(0, 0, 0, 10, 0x82),
         {"A c=(-10,0) r=10 4.7124..6.2832", "V -10,-10 -> -10,-9"}},
        {"radius high byte", Program().Fraction(0, 0, 1, 0, 0x00),
         {"A c=(-256,0) r=256 0..6.2832", "V 0,0 -> 0,1"}},
        {"fraction radius in units multiplied by code 4", Program().Mul(2).Fraction(0, 0, 0, 5, 0x02),
         {"A c=(-10,0) r=10 0..1.5708", "V -10,10 -> -10,12"}},
        {"fraction radius in units divided by code 3", Program().Div(2).Fraction(0, 0, 0, 4, 0x02),
         {"A c=(-2,0) r=2 0..1.5708", "V -2,2 -> -2,2.5"}},
        // Bulge arcs (codes 12 and 13).
        {"half circle up the y axis bulging to +x", Program().Bulge(0, 10, 127),
         {"A c=(0,5) r=5 4.7124..1.5708", "V 0,10 -> 0,11"}},
        {"half circle below the chord", Program().Bulge(4, 0, 127), {"A c=(2,0) r=2 3.1416..0", "V 4,0 -> 4,1"}},
        {"negative bulge is clockwise", Program().Bulge(4, 0, -127), {"A c=(2,0) r=2 0..3.1416", "V 4,0 -> 4,1"}},
        {"bulge 0 is a displacement", Program().Bulge(4, 0, 0), {"V 0,0 -> 4,0", "V 4,0 -> 4,1"}},
        {"bulge list", Program().Bulges({{4, 0, 127}, {0, 4, 0}}),
         {"A c=(2,0) r=2 3.1416..0", "V 4,0 -> 4,4", "V 4,4 -> 4,5"}},
        // Chords with both components, bulges short of a half circle.
        {"chord up and right, bulge 64", Program().Bulge(3, 4, 64),
         {"A c=(0.019562,3.1103) r=3.1104 4.7061..0.29008", "V 3,4 -> 3,5"}},
        {"chord up and left, bulge -90", Program().Bulge(-2, 5, -90),
         {"A c=(-0.12194,2.8512) r=2.8538 2.2891..4.7551", "V -2,5 -> -2,6"}},
        {"chord down and left from off the baseline", Program().Up().Vec(1, 2).Vec(2, 4).Bulge(-3, -2, 50),
         {"A c=(0.57315,0.39028) r=2.6444 1.4087..2.9089", "V -2,1 -> -2,2"}},
        {"bulge list, the second arc from the first one's end", Program().Bulges({{3, 4, 64}, {2, -3, -40}}),
         {"A c=(0.019562,3.1103) r=3.1104 4.7061..0.29008", "A c=(1.855,1.07) r=3.1458 6.2609..1.1983",
          "V 5,1 -> 5,2"}},
        {"bulge in multiplied units", Program().Mul(2).Bulge(1, 2, 100),
         {"A c=(0.5174,2.2413) r=2.3002 4.4855..0.87038", "V 2,4 -> 2,6"}},
    };
    for (const ArcCase& c : cases) EXPECT_EQ(DrawArc(c.program), c.lines) << c.what;
}

TEST_F(ArcTest, SinkArgumentForms) {
    SHFont font;
    Load(font, {Glyph{0x58, "", Program().Up().Octant(3, 0x12).Bulge(2, 2, 64).Octant(1, 0).End()}});
    Place(font);
    font.SetCursorPos(shpoint3(5, 6, 7));
    shxtest::RecordingSink sink;
    font.DrawUCChar(0x58, &sink);
    ASSERT_EQ(sink.calls.size(), 3u);  // the pen is up, arcs are sent all the same
    for (const shxtest::SinkCall& c : sink.calls) {
        EXPECT_EQ(c.normal.x, 0.0);
        EXPECT_EQ(c.normal.y, 0.0);
        EXPECT_EQ(c.normal.z, 1.0);
        if (c.kind == shxtest::SinkCall::kArc) {
            EXPECT_EQ(c.b.x, c.a.x + 1.0);
            EXPECT_EQ(c.b.y, c.a.y);
            EXPECT_EQ(c.b.z, c.a.z);
        }
    }
    // Octant and bulge centres lie at z 0; the pen keeps its z.
    EXPECT_EQ(sink.calls[0].a.z, 0.0);
    EXPECT_EQ(sink.calls[1].a.z, 0.0);
    shpoint3 pos;
    font.GetCursorPos(pos);
    EXPECT_EQ(pos.z, 7.0);

    // Without a sink the same glyph draws into nothing.
    font.SetCursorPos(shpoint3());
    EXPECT_EQ(font.DrawUCChar(0x58, nullptr), 0);
}

// Vectors go through the placement; arcs are built from the pen and the unit
// length alone, so height, width factor and rotation do not shape them.
TEST_F(ArcTest, ArcsIgnoreTheTextMatrix) {
    SHFont font;
    Load(font, {Glyph{0x58, "", Program().Down().Vec(1, 0).Vec(1, 4).Octant(1, 0x00).Octant(1, 0x02).Bulge(2, 0, 127).End()}});
    font.SetFontMetrics(0.0, 2.0, shpoint3(), 3.0, 0.0, 0, nullptr, 0.0, nullptr, nullptr);
    shxtest::RecordingSink sink;
    font.DrawUCChar(0x58, &sink);
    EXPECT_EQ(sink.Lines(), (Lines{"V 0,0 -> 6,0", "V 6,0 -> 6,2", "C c=(5,2) r=1", "A c=(5,2) r=1 0..1.5708",
                                   "A c=(6,3) r=1 3.1416..0"}));

    ResetTextMatrix();
    font.SetFontMetrics(M_PI / 2, 2.0, shpoint3(), 1.0, 0.0, 0, nullptr, 0.0, nullptr, nullptr);
    font.SetCursorPos(shpoint3());
    sink.Clear();
    font.DrawUCChar(0x58, &sink);
    ASSERT_EQ(sink.calls.size(), 5u);
    const shxtest::SinkCall& circle = sink.calls[2];
    EXPECT_NEAR(circle.a.x, -3.0, 1e-12);  // the pen after the rotated strokes (-2, 2), one unit left
    EXPECT_NEAR(circle.a.y, 2.0, 1e-12);
    EXPECT_EQ(circle.radius, 1.0);
    EXPECT_EQ(sink.calls[3].start, 0.0);
}

}  // namespace
}  // namespace unitest
