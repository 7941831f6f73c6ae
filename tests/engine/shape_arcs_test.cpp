// Arcs, displacements and extended sub-shapes: exact centres and angles at the
// sink, clockwise and counter-clockwise, under rotation, slant and mirroring.
#include <gtest/gtest.h>
#include "support/engine_fixture.h"

namespace {

using namespace shxtest;
using Vorn::SHX::shpoint3;

constexpr double kHalfPi = 1.5707963267948966;

struct ArcCase {
    const char* what;
    Bytes program;  // shape 'A', drawn from the insertion point
    std::string lines;
    double rotation = 0;
    double height = 1;
    shpoint3 insert = {};
    double oblique = 0;
    int flags = 0;
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.what; }

class ArcCodes : public EngineFixture, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(ArcCodes, ReachTheSinkInTextPlaneCoordinates) {
    const ArcCase& c = GetParam();
    ASSERT_TRUE(Load({Glyph{'A', "", c.program}}));
    ResetTextMatrix();
    Place(c.rotation, c.height, c.insert, 1.0, c.oblique, c.flags);
    handler = Acquire();
    sink.Clear();
    EXPECT_EQ(0, Draw(L'A'));
    EXPECT_EQ(c.lines, SnappedText());
    for (const SinkCall& call : sink.calls) {
        if (call.kind == SinkCall::kVector) continue;
        EXPECT_EQ(shpoint3(0, 0, 1).z, call.normal.z);
        EXPECT_EQ(0.0, call.normal.x);
        EXPECT_EQ(0.0, call.normal.y);
        if (call.kind == SinkCall::kArc) {
            EXPECT_EQ(call.a.x + 1.0, call.b.x);  // refPoint: one unit along +x
            EXPECT_EQ(call.a.y, call.b.y);
            EXPECT_EQ(call.a.z, call.b.z);
        }
    }
}

Program A() { return Program(); }

const ArcCase kOctantCases[] = {
    {"count 0 is a circle left of the pen; the pen stays", A().Octant(2, 0x00).Vec(1, 0).End(),
     "C c=(-2,0) r=2\nV 0,0 -> 1,0\n"},
    {"clockwise count 0 is the same circle", A().Octant(2, 0x80).End(), "C c=(-2,0) r=2\n"},
    {"radius in current units", A().Mul(2).Octant(1, 0x00).End(), "C c=(-2,0) r=2\n"},
    {"ccw from octant 1 over 4", A().Octant(1, 0x14).Vec(1, 0).End(),
     "A c=(-0.70711,-0.70711) r=1 0.7854..3.927\nV -1.4142,-1.4142 -> -0.41421,-1.4142\n"},
    {"cw from octant 1 over 4 ends at octant 5", A().Octant(1, 0x94).Vec(1, 0).End(),
     "A c=(-0.70711,-0.70711) r=1 3.927..7.0686\nV -1.4142,-1.4142 -> -0.41421,-1.4142\n"},
    {"cw from octant 2 over 2 arrives as 0..pi/2", A().Octant(1, 0xA2).Vec(1, 0).End(),
     "A c=(0,-1) r=1 0..1.5708\nV 1,-1 -> 2,-1\n"},
    {"bit 3 of the octant byte is ignored", A().Octant(1, 0x0A).End(), "A c=(-1,0) r=1 0..1.5708\n"},
};
INSTANTIATE_TEST_SUITE_P(Octant, ArcCodes, ::testing::ValuesIn(kOctantCases));

const ArcCase kFractionCases[] = {
    {"zero offsets match the octant arc", A().Fraction(0, 0, 0, 10, 0x02).Vec(1, 0).End(),
     "A c=(-10,0) r=10 0..1.5708\nV -10,10 -> -9,10\n"},
    {"offsets in 45/256 degree, rounded to whole degrees", A().Fraction(64, 128, 0, 1, 0x02).Vec(1, 0).End(),
     "A c=(-0.98163,-0.19081) r=1 0.19199..1.1868\nV -0.60702,0.73637 -> 0.39298,0.73637\n"},
    {"clockwise with offsets", A().Fraction(64, 128, 0, 1, 0x82).Vec(1, 0).End(),
     "A c=(-0.98163,0.19081) r=1 5.0964..6.0912\nV -0.60702,-0.73637 -> 0.39298,-0.73637\n"},
    {"an end offset of 2 is zero whole degrees", A().Fraction(0, 2, 0, 1, 0x02).End(),
     "A c=(-1,0) r=1 0..1.5708\n"},
    {"an end offset of 3 is one degree", A().Fraction(0, 3, 0, 1, 0x02).Vec(1, 0).End(),
     "A c=(-1,0) r=1 0..0.80285\nV -0.30534,0.71934 -> 0.69466,0.71934\n"},
    {"count 0 spans eight octants", A().Fraction(0, 0, 0, 1, 0x00).Vec(1, 0).End(),
     "A c=(-1,0) r=1 0..6.2832\nV 0,0 -> 1,0\n"},
    {"radius high byte", A().Fraction(0, 0, 1, 0, 0x04).End(), "A c=(-256,0) r=256 0..3.1416\n"},
    {"radius in units multiplied by code 4", A().Mul(3).Fraction(0, 0, 0, 2, 0x02).Vec(1, 0).End(),
     "A c=(-6,0) r=6 0..1.5708\nV -6,6 -> -3,6\n"},
    {"radius in units divided by code 3", A().Div(2).Fraction(0, 0, 0, 4, 0x04).End(), "A c=(-2,0) r=2 0..3.1416\n"},
};
INSTANTIATE_TEST_SUITE_P(Fraction, ArcCodes, ::testing::ValuesIn(kFractionCases));

const ArcCase kBulgeCases[] = {
    {"bulge 127: half circle below the chord", A().Bulge(4, 0, 127).Vec(1, 4).End(),
     "A c=(2,0) r=2 3.1416..0\nV 4,0 -> 4,1\n"},
    {"bulge -127: clockwise, ends exchanged", A().Bulge(4, 0, -127).Vec(1, 4).End(),
     "A c=(2,0) r=2 0..3.1416\nV 4,0 -> 4,1\n"},
    {"bulge 64", A().Bulge(4, 0, 64).End(), "A c=(2,1.4804) r=2.4883 3.7788..5.646\n"},
    {"bulge -64", A().Bulge(4, 0, -64).End(), "A c=(2,-1.4804) r=2.4883 0.63721..2.5044\n"},
    {"crossing angle 0 leaves the end below the start", A().Bulge(0, 4, 127).End(),
     "A c=(0,2) r=2 4.7124..1.5708\n"},
    {"bulge 0 is a plain displacement", A().Bulge(4, 0, 0).End(), "V 0,0 -> 4,0\n"},
    {"code 12 of (0, 0) reads no bulge byte", A().Raw({12, 0, 0}).Vec(1, 0).End(), "V 0,0 -> 1,0\n"},
    {"pen up: arcs still drawn, straight moves not", A().Up().Bulge(4, 0, 127).Bulge(4, 0, 0).End(),
     "A c=(2,0) r=2 3.1416..0\n"},
    // Chords with both components, bulges short of a half circle.
    {"chord up and right, bulge 64", A().Bulge(3, 4, 64).Vec(1, 0).End(),
     "A c=(0.019562,3.1103) r=3.1104 4.7061..0.29008\nV 3,4 -> 4,4\n"},
    {"chord up and left, bulge -90", A().Bulge(-2, 5, -90).Vec(1, 0).End(),
     "A c=(-0.12194,2.8512) r=2.8538 2.2891..4.7551\nV -2,5 -> -1,5\n"},
    {"chord down and left from off the baseline", A().Up().Vec(1, 2).Vec(2, 4).Bulge(-3, -2, 50).End(),
     "A c=(0.57315,0.39028) r=2.6444 1.4087..2.9089\n"},
    {"scaled units on both axes", A().Mul(2).Bulge(1, 2, 100).End(),
     "A c=(0.5174,2.2413) r=2.3002 4.4855..0.87038\n"},
    {"code 13 list, the second arc from the first one's end",
     A().Bulges({{3, 4, 64}, {2, -3, -40}}).Vec(1, 0).End(),
     "A c=(0.019562,3.1103) r=3.1104 4.7061..0.29008\nA c=(1.855,1.07) r=3.1458 6.2609..1.1983\n"
     "V 5,1 -> 6,1\n"},
};
INSTANTIATE_TEST_SUITE_P(Bulge, ArcCodes, ::testing::ValuesIn(kBulgeCases));

ArcCase Placed(const char* what, Bytes program, const char* lines, double rotation, double height,
               shpoint3 insert, double oblique, int flags) {
    ArcCase c{what, std::move(program), lines};
    c.rotation = rotation;
    c.height = height;
    c.insert = insert;
    c.oblique = oblique;
    c.flags = flags;
    return c;
}

// Arcs are built at the pen's text-plane point and sent there; the pen goes on
// in drawing coordinates.
const ArcCase kPlacedCases[] = {
    Placed("rotated 90 degrees, ccw", A().Octant(1, 0x02).Vec(1, 0).End(),
           "A c=(-1,-10) r=1 0..1.5708\nV 9,-1 -> 9,0\n", kHalfPi, 1, {10, 0, 0}, 0, 0),
    Placed("rotated 90 degrees, cw", A().Octant(1, 0xA2).Vec(1, 0).End(),
           "A c=(0,-11) r=1 0..1.5708\nV 11,1 -> 11,2\n", kHalfPi, 1, {10, 0, 0}, 0, 0),
    Placed("rotated 90 degrees, bulge", A().Bulge(4, 0, 127).Vec(1, 0).End(),
           "A c=(2,-10) r=2 3.1416..0\nV 10,4 -> 10,5\n", kHalfPi, 1, {10, 0, 0}, 0, 0),
    Placed("height 2: the radius is not scaled, the pen is", A().Octant(1, 0x02).Vec(1, 0).End(),
           "A c=(1,0) r=1 0..1.5708\nV 2,2 -> 4,2\n", 0, 2, {4, 0, 0}, 0, 0),
    Placed("slanted 45 degrees", A().Disp(0, 2).Octant(1, 0x02).Vec(1, 0).End(),
           "V 0,0 -> 2,2\nA c=(-1,2) r=1 0..1.5708\nV 2,3 -> 3,3\n", 0, 1, {}, kHalfPi / 2, 0),
    Placed("mirrored in x", A().Octant(1, 0x02).Vec(1, 0).End(), "A c=(-6,0) r=1 0..1.5708\nV 6,1 -> 5,1\n", 0, 1,
           {5, 0, 0}, 0, Vorn::SHX::kGenBackward),
    Placed("mirrored in y", A().Octant(1, 0x02).Vec(1, 0).End(), "A c=(-1,-5) r=1 0..1.5708\nV -1,4 -> 0,4\n", 0,
           1, {0, 5, 0}, 0, Vorn::SHX::kGenUpsideDown),
    Placed("mirrored in y, fractional cw", A().Fraction(0, 0, 0, 1, 0xA2).Vec(1, 0).End(),
           "A c=(0,-6) r=1 0..1.5708\nV 1,6 -> 2,6\n", 0, 1, {0, 5, 0}, 0, Vorn::SHX::kGenUpsideDown),
};
INSTANTIATE_TEST_SUITE_P(Placed, ArcCodes, ::testing::ValuesIn(kPlacedCases));

class ExtendedSubShape : public EngineFixture {};

// The big font's extended sub-shapes: code 7, 0, hi, lo, x, y, w, h. With the
// loader's height 1 and width 1 the units are 2w along x and h along y, and the
// advance back is 4 units.
TEST_F(ExtendedSubShape, PlacesDrawsAndReturns) {
    ASSERT_TRUE(Load({Glyph{'A', "", Program().SubExt(0x8141, 2, 3, 1, 2).Vec(1, 0).End()}}, "ext.shx",
                     {Glyph{0x8141, "", Program().Vec(1, 0).End()}}));
    EXPECT_EQ(0, Draw(L'A'));
    // Pen-up placement to (2, 3), the sub-shape at 2 drawing units per unit, 4
    // units back along x, then (-2, -3) back and on with the caller.
    EXPECT_EQ("V 2,3 -> 4,3\nV 4,3 -> -4,3\nV -4,3 -> -6,0\nV -6,0 -> -5,0\n", sink.Text());
    EXPECT_EQ(0, State().extScaled);
    EXPECT_EQ(0, State().subDepth);
}

TEST_F(ExtendedSubShape, NestedOnesResumeEachAfterItsOwnOperands) {
    ASSERT_TRUE(Load({Glyph{'A', "", Program().SubExt(0x8141, 2, 3, 1, 2).Vec(1, 0).End()}}, "ext.shx",
                     {Glyph{0x8141, "", Program().SubExt(0x8142, 0, 0, 1, 1).Vec(1, 0).End()},
                      Glyph{0x8142, "", Program().Vec(1, 4).End()}}));
    EXPECT_EQ(0, Draw(L'A'));
    EXPECT_EQ("V 2,3 -> 2,4\n"     // inner sub-shape, its own units
              "V 2,4 -> -6,4\n"    // inner advance back, 4 x 2 units
              "V -6,4 -> -5,4\n"   // the outer sub-shape goes on, plain units now
              "V -5,4 -> -9,4\n"   // outer advance back: extScaled was cleared inside
              "V -9,4 -> -11,1\n"  // back by the placement
              "V -11,1 -> -10,1\n",  // and the caller goes on after its six bytes
              sink.Text());
}

TEST_F(ExtendedSubShape, SkipFlagSuppressesThePlacementAndTheFirstCommand) {
    ASSERT_TRUE(Load({Glyph{'A', "", Program().VerticalOnly().SubExt(0x8141, 2, 3, 1, 2).Vec(1, 0).End()}},
                     "ext.shx", {Glyph{0x8141, "", Program().Vec(1, 4).Vec(1, 0).End()}}));
    EXPECT_EQ(0, Draw(L'A'));
    EXPECT_EQ("V 0,0 -> 2,0\nV 2,0 -> -6,0\nV -6,0 -> -8,-3\nV -8,-3 -> -7,-3\n", sink.Text());
}

TEST_F(ExtendedSubShape, OctantArcsKeepPlainUnitsBulgesUseTheScaledOnes) {
    ASSERT_TRUE(Load({Glyph{'A', "", Program().SubExt(0x8143, 0, 0, 1, 2).End()}}, "ext.shx",
                     {Glyph{0x8143, "", Program().Octant(1, 0x00).Bulge(1, 0, 127).End()}}));
    EXPECT_EQ(0, Draw(L'A'));
    // Circle radius 1 (not 2); the bulge spans 1 x 2 units, so radius 1; then 4 x 2 back.
    EXPECT_EQ("C c=(-1,0) r=1\nA c=(1,0) r=1 3.1416..0\nV 2,0 -> -6,0\n", sink.Text());
}

TEST_F(ExtendedSubShape, VectorBytesTakeTheYUnitOnTheirYComponent) {
    // Width 1 and height 3: 2 drawing units per unit along x, 3 along y.
    ASSERT_TRUE(Load({Glyph{'A', "", Program().SubExt(0x8141, 2, 3, 1, 3).End()}}, "ext.shx",
                     {Glyph{0x8141, "", Program().Vec(1, 4).Vec(1, 2).Vec(2, 11).Vec(1, 13).End()}}));
    EXPECT_EQ(0, Draw(L'A'));
    EXPECT_EQ("V 2,3 -> 2,6\n"     // up: 1 x 3
              "V 2,6 -> 4,9\n"     // diagonal: 1 x 2 along x, 1 x 3 along y
              "V 4,9 -> 2,3\n"     // (-0.5, -1) twice
              "V 2,3 -> 3,0\n"     // (0.5, -1)
              "V 3,0 -> -5,0\n"    // 4 units back
              "V -5,0 -> -7,-3\n",  // back by the placement
              sink.Text());
}

TEST_F(ExtendedSubShape, MissingSubShapeDoesNotFailTheCaller) {
    ASSERT_TRUE(Load({Glyph{'A', "", Program().SubExt(0x8150, 1, 0, 1, 1).Vec(1, 0).End()}}, "ext.shx",
                     {Glyph{0x8141, "", Program().Vec(1, 0).End()}}));
    // No question mark in either font: the sub-shape fails, yet the moves back
    // still run (with the pen the placement lifted) and the caller goes on.
    EXPECT_EQ(0, Draw(L'A'));
    EXPECT_EQ("", sink.Text());
    EXPECT_DOUBLE_EQ(1.0 - 8.0 - 1.0 + 1.0, State().cursor.x);
}

}  // namespace
