// Text placement: the placement matrix, its accumulation on the text matrix,
// and what both SetFontMetrics operations reset and refresh.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <shx/shx.h>
#include "engine/draw_state.h"
#include "geometry/text_placement.h"
#include "geometry/xform.h"
#include "geometry/xform_reference.h"
#include "support/font_builder.h"
#include "support/text_matrix_reset.h"

using namespace Vorn::SHX;
using xformtest::Bits;
using xformtest::E;

namespace {

// Checks how text placements build the shared text matrix, first through ComposeTextPlacement
// directly and then through SetFontMetrics on the Unicode engine and on the general font. A
// placement multiplies onto gTextMatrix instead of replacing it, so the fixtures reset that global
// around a test and a second identical call is expected to double the scale. After a call the
// tests read the matrix, the direction table, the pen and the valid bit of the lazily computed
// inverse. Many fields are first set to odd values, so that a reset, a refresh or a deliberate
// omission can be seen.
const double kPi = 3.14159265358979323846;
const double kDeg = kPi / 180;
const shpoint3 kOrigin;

shxform Identity() { return shxform{gIdentity, 0}; }

class PlacementTest : public ::testing::Test {
protected:
    // Without this reset a matrix left by an earlier test would be multiplied into the first
    // placement of the next one.
    void SetUp() override { shxtest::ResetTextMatrix(); }
    void TearDown() override { SetUp(); }

    // Resets the text matrix, applies one placement and returns the matrix.
    static shxform PlacementOf(double rotation, double height, double width, double oblique, int flags,
                               bool general = true) {
        // Overwrites whatever had accumulated, so a test that still needs the old matrix must save
        // it before calling this helper.
        gTextMatrix = Identity();
        ComposeTextPlacement(rotation, height, width, oblique, flags, general);
        return gTextMatrix;
    }
};

void ExpectColumns(const shxform& m, shpoint3 c0, shpoint3 c1) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(E(m, i, 0), c0[i]) << "column 0 component " << i;
        EXPECT_EQ(E(m, i, 1), c1[i]) << "column 1 component " << i;
    }
}

void ExpectPoint(const shpoint3& got, const shpoint3& want) {
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.z, want.z);
}

// The direction table the current gTextMatrix gives, computed here.
void ExpectDirectionsMapped(const shpoint3 dirVec[16]) {
    for (int k = 0; k < 16; ++k)
        for (int i = 0; i < 3; ++i) {
            // The y term is added before the x term because rounding depends on the order and the
            // results are compared bit for bit. The z term stays although the directions are flat:
            // adding +0.0 turns a sum of -0.0 into +0.0, which changes the bits.
            const double want = (E(gTextMatrix, i, 1) * kDirY[k] + E(gTextMatrix, i, 0) * kDirX[k]) +
                                E(gTextMatrix, i, 2) * 0.0;
            EXPECT_EQ(Bits(dirVec[k][i]), Bits(want)) << "direction " << k << " component " << i;
        }
}

}  // namespace

TEST_F(PlacementTest, ScaleSlantAndRotation) {
    // The x scale is height times width, 2 * 0.5 = 1, and the y scale is the height, 2. The slant
    // then moves the y unit to (2t, 2), and the rotation maps (x, y) to (xc - ys, xs + yc).
    const shxform m = PlacementOf(30 * kDeg, 2, 0.5, 10 * kDeg, 0);
    const double c = std::cos(30 * kDeg), s = std::sin(30 * kDeg), t = std::tan(10 * kDeg);
    // glyph x unit: scaled to 1 along the baseline.
    EXPECT_DOUBLE_EQ(E(m, 0, 0), 1 * c);
    EXPECT_DOUBLE_EQ(E(m, 1, 0), 1 * s);
    // glyph y unit: 2 up, slanted 2t towards the baseline direction, then rotated.
    EXPECT_DOUBLE_EQ(E(m, 0, 1), 2 * t * c - 2 * s);
    EXPECT_DOUBLE_EQ(E(m, 1, 1), 2 * t * s + 2 * c);
    EXPECT_EQ(E(m, 2, 2), 1.0);
    // Type bits mark entries that differ from the identity. A placement in the plane must leave
    // those of the z row and z column clear.
    EXPECT_EQ(m.type & (XF_M02 | XF_M12 | XF_M20 | XF_M21 | XF_M22), 0);
    // xfInvert transposes a matrix that lacks this bit, which would give a wrong inverse for a
    // scaled or slanted one.
    EXPECT_NE(m.type & XF_NONRIGID, 0);
}

TEST_F(PlacementTest, MirroringFlags) {
    const double slant = 15 * kDeg;
    // With no rotation a mirror is a plain sign change of a row. Forward columns are (3, 0) and
    // (2t, 2), so kGenBackward must give (-3, 0) and (-2t, 2).
    const shxform forward = PlacementOf(0, 2, 1.5, slant, 0);
    struct Case {
        int flags;
        double row0, row1;  // sign each row of the forward matrix takes
    } cases[] = {
        {kGenBackward, -1, 1},            // mirror in x: the tops lean towards -x
        {kGenUpsideDown, 1, -1},          // mirror in y
        {kGenBackward | kGenUpsideDown, -1, -1},  // turned by 180 degrees, slant included
        {0x0EEF & ~(kGenBackward | kGenUpsideDown), 1, 1},  // other bits are ignored
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.flags);
        const shxform m = PlacementOf(0, 2, 1.5, slant, cs.flags);
        for (int col = 0; col < 2; ++col) {
            EXPECT_EQ(E(m, 0, col), cs.row0 * E(forward, 0, col)) << col;
            EXPECT_EQ(E(m, 1, col), cs.row1 * E(forward, 1, col)) << col;
        }
    }
    // Guards the loop above: were the slant entry zero, its sign change would compare equal and
    // the mirrored slant would go untested.
    EXPECT_GT(E(forward, 0, 1), 0);  // forward slant: tops towards +x

    // Under a rotation the mirror is taken in the glyph's own frame.
    const double rot = 40 * kDeg;
    const shxform fwd = PlacementOf(rot, 1, 1, slant, 0);
    const shxform back = PlacementOf(rot, 1, 1, slant, kGenBackward);
    const double c = std::cos(rot), s = std::sin(rot);
    for (int col = 0; col < 2; ++col) {
        // back = R·diag(-1, 1)·R^T·fwd
        const double u = c * E(fwd, 0, col) + s * E(fwd, 1, col);    // along the baseline
        const double v = -s * E(fwd, 0, col) + c * E(fwd, 1, col);   // across it
        // Rotates (-u, v) back into the drawing frame. Going through the rotation and back costs a
        // few rounding steps, hence a tolerance instead of equality.
        EXPECT_NEAR(E(back, 0, col), -u * c - v * s, 1e-14);
        EXPECT_NEAR(E(back, 1, col), -u * s + v * c, 1e-14);
    }
}

TEST_F(PlacementTest, ThresholdsAndZeroScales) {
    struct Case {
        const char* what;
        double height, width, oblique;
        // Decides what a zero width becomes: 1e-30 when true, which keeps the matrix invertible,
        // or a plain 0 when false.
        bool general;
        double m00;
        int type;
    } cases[] = {
        {"no height: unscaled", 0, 3, 0, true, 1, 0},
        {"no height, unicode engine", 0, 3, 0, false, 1, 0},
        {"tiny slant: no shear", 1, 1, 1e-11, true, 1, 0},
        {"NaN slant: no shear", 1, 1, NAN, true, 1, 0},
        {"no width, general: 1e-30", 1, 0, 0, true, 1e-30, XF_M00 | XF_NONRIGID},
        {"no width, unicode engine: 0", 1, 0, 0, false, 0, XF_M00 | XF_NONRIGID},
        {"width -0.0 counts as zero", 1, -0.0, 0, true, 1e-30, XF_M00 | XF_NONRIGID},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        const shxform m = PlacementOf(0, cs.height, cs.width, cs.oblique, 0, cs.general);
        EXPECT_EQ(E(m, 0, 0), cs.m00);
        // A zero height skips scaling altogether, so the width of 3 in those cases has no effect
        // and both diagonal entries stay 1.
        EXPECT_EQ(E(m, 1, 1), cs.height == 0 ? 1.0 : cs.height);
        EXPECT_EQ(E(m, 0, 1), 0.0);
        EXPECT_EQ(m.type, cs.type);
    }
    // A slant just over the threshold shears.
    const shxform sheared = PlacementOf(0, 1, 1, 2e-10, 0);
    // Scales of 1 and no rotation leave the tangent untouched, so exact equality holds. Together
    // with the 1e-11 case this puts the threshold between 1e-11 and 2e-10.
    EXPECT_EQ(E(sheared, 0, 1), std::tan(2e-10));
    EXPECT_EQ(sheared.type, XF_M01 | XF_NONRIGID);
}

TEST_F(PlacementTest, PlacementsAccumulateOnTheTextMatrix) {
    ComposeTextPlacement(0, 2, 1, 0, 0, true);
    ExpectColumns(gTextMatrix, shpoint3(2, 0, 0), shpoint3(0, 2, 0));
    // No reset in between: the second scale of 2 multiplies the first, giving 4.
    ComposeTextPlacement(0, 2, 1, 0, 0, true);
    ExpectColumns(gTextMatrix, shpoint3(4, 0, 0), shpoint3(0, 4, 0));

    // The second placement multiplies on the right: gTextMatrix = L1·L2.
    gTextMatrix = Identity();
    ComposeTextPlacement(0, 1, 1, 30 * kDeg, 0, true);
    // Saved because PlacementOf below starts by overwriting gTextMatrix; it is put back before the
    // second placement is applied.
    const shxform l1 = gTextMatrix;
    const shxform l2 = PlacementOf(90 * kDeg, 3, 1, 0, 0);
    gTextMatrix = l1;
    ComposeTextPlacement(90 * kDeg, 3, 1, 0, 0, true);
    shxform want;
    // RefCompose(out, a, b) computes b·a, so passing l2 before l1 yields L1·L2. A slant and a
    // quarter turn do not commute, so the opposite order would fail here.
    xformtest::RefCompose(want, l2, l1);
    EXPECT_EQ(xformtest::DiffBits(gTextMatrix, want), "");
}

TEST_F(PlacementTest, DirectionsFollowTheMatrix) {
    shpoint3 dirs[16];
    ComposeTextPlacement(0, 2, 1, 0, 0, true);
    MapStandardDirections(dirs);
    // Direction 1 is (1, 0.5), which a scale of 2 takes to (2, 1).
    ExpectPoint(dirs[1], shpoint3(2, 1, 0));
    EXPECT_TRUE(DirectionsCurrent(dirs));
    ComposeTextPlacement(25 * kDeg, 1.5, 0.8, -12 * kDeg, kGenBackward, true);
    EXPECT_FALSE(DirectionsCurrent(dirs));
    MapStandardDirections(dirs);
    ExpectDirectionsMapped(dirs);
    EXPECT_TRUE(DirectionsCurrent(dirs));
    // Direction 4 is (0, 1), so its image is column 1 of the matrix, one of the entries the check
    // compares.
    dirs[4].z = NAN;  // a NaN is never equal
    EXPECT_FALSE(DirectionsCurrent(dirs));
}

// ---------------------------------------------------------------------------
// SHFont::SetFontMetrics

TEST_F(PlacementTest, UnicodeEngineResetsItsState) {
    SHFont font;
    // Starting values are chosen to differ from what the call should leave, so that a field it
    // forgot to reset would show up.
    font.SetVLenBase(3);
    font.unitScale = 5;
    font.stackDepth = 2;
    font.SetCursorPos(shpoint3(7, 8, 9));
    font.target = shpoint3(-1, -1, -1);
    font.extMinX = font.extMinY = font.extMaxX = font.extMaxY = 0;
    font.drawMode = 2;

    // Arguments run rotation, height, insertion point, width, oblique, flags, a null pointer,
    // elevation and two more null pointers.
    font.SetFontMetrics(0, 2, shpoint3(100, 200, 300), 1, 0, 0, nullptr, 5, nullptr, nullptr);
    EXPECT_EQ(font.vLenBase, 1.0);
    EXPECT_EQ(font.unitScale, 1.0);
    EXPECT_EQ(font.stackDepth, 0);
    ExpectPoint(font.cursor, shpoint3(7, 8, 9));  // its own pen: insertion point and elevation unused
    ExpectPoint(font.target, shpoint3(7, 8, 9));
    // Minimum above maximum denotes an empty extent; the zeros set earlier would have described a
    // box holding the origin.
    EXPECT_EQ(font.extMinX, 1e10);
    EXPECT_EQ(font.extMinY, 1e10);
    EXPECT_EQ(font.extMaxX, -1e10);
    EXPECT_EQ(font.extMaxY, -1e10);
    // The draw mode is a setting that outlives the reset, unlike the drawing state around it.
    EXPECT_EQ(font.drawMode, 2);
    ExpectColumns(gTextMatrix, shpoint3(2, 0, 0), shpoint3(0, 2, 0));
    ExpectPoint(font.dirVec[1], shpoint3(2, 1, 0));

    // The engine does not clear the matrix either: 2 * 2 = 4, and direction 1 becomes 4 * (1, 0.5)
    // = (4, 2).
    font.SetFontMetrics(0, 2, kOrigin, 1, 0, 0, nullptr, 0, nullptr, nullptr);
    ExpectColumns(gTextMatrix, shpoint3(4, 0, 0), shpoint3(0, 4, 0));
    ExpectPoint(font.dirVec[1], shpoint3(4, 2, 0));
}

TEST_F(PlacementTest, UnicodeEngineAlwaysRefreshesDirections) {
    SHFont font;
    font.SetFontMetrics(0, 1, kOrigin, 1, 0, 0, nullptr, 0, nullptr, nullptr);
    // Directions 0 and 4 stay current, another one is spoilt: refreshed anyway.
    font.dirVec[7] = shpoint3(99, 99, 99);
    // Height and width of 1 leave the matrix as it was, so a test of directions 0 and 4 alone
    // would find the table current and keep the spoilt entry.
    font.SetFontMetrics(0, 1, kOrigin, 1, 0, 0, nullptr, 0, nullptr, nullptr);
    ExpectDirectionsMapped(font.dirVec);

    font.SetFontMetrics(0, 1, kOrigin, 0, 0, 0, nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(E(gTextMatrix, 0, 0), 0.0);  // a zero width is applied as zero here
}

TEST_F(PlacementTest, UnicodeEngineMarksTheInverseStale) {
    SHFont font;
    font.SetFontMetrics(0, 2, kOrigin, 1, 0, 0, nullptr, 0, nullptr, nullptr);
    // Bit 0 is the valid flag; the mask keeps the test independent of the other bits in the word.
    EXPECT_EQ(gTextInverseValid & 1, 0);
    shpoint3 out;
    // The first use after the stale mark computes the inverse and sets the bit again. The matrix
    // doubles x and y but not z, so (2, 4, 1) goes back to (1, 2, 1).
    xfInverseTransformVector(shpoint3(2, 4, 1), out);
    ExpectPoint(out, shpoint3(1, 2, 1));
    EXPECT_EQ(gTextInverseValid & 1, 1);
}

// ---------------------------------------------------------------------------
// SHGeneralFont::SetFontMetrics, on fonts made by the fixture writer

namespace {

shxtest::Glyph Info() { return {0, "placement test", shxtest::ShapesInfo(8, 2)}; }

shxtest::Bytes ShapesFont() {
    shxtest::ShapesFontRecipe layout;
    layout.glyphs = {Info(), {'A', "A", shxtest::Program().Down().Vec(2, 4).End()}};
    return shxtest::BuildShapesFont(layout);
}

shxtest::Bytes Unifont() {
    shxtest::UnifontRecipe layout;
    layout.glyphs = {{0, "placement test", shxtest::UnifontInfo(8, 2)},
                   {'A', "A", shxtest::Program().Down().Vec(2, 4).End()}};
    return shxtest::BuildUnifont(layout);
}

shxtest::Bytes BigFont() {
    shxtest::BigFontRecipe layout;
    // The range must cover the lead byte of the glyph below: 0x8140 starts with 0x81.
    layout.escapeRanges = {{0x81, 0x9F}};
    layout.glyphs = {Info(), {0x8140, "wide", shxtest::Program().Down().Vec(2, 0).End()}};
    return shxtest::BuildBigFont(layout);
}

class GeneralPlacementTest : public PlacementTest {
protected:
    // Returns void because the ASSERT macros require it, so the font is handed over through font_.
    // Template() and Place() depend on a successful Load.
    void Load(const shxtest::Bytes& normal, const shxtest::Bytes* ext = nullptr) {
        font_.reset(new SHGeneralFont());
        font_->SetNormalFont(shxtest::Widen(dir_.Write("normal.shx", normal)).c_str());
        if (ext != nullptr) font_->SetExtFont(shxtest::Widen(dir_.Write("bigfont.shx", *ext)).c_str());
        ASSERT_TRUE(font_->LoadFont());
        ASSERT_NE(font_->templateState, nullptr);
    }
    SHDrawState& Template() { return *font_->templateState; }
    void Place(double rotation, double height, const shpoint3& at, double width = 1, double oblique = 0,
               int flags = 0, double elevation = 0) {
        font_->SetFontMetrics(rotation, height, at, width, oblique, flags, nullptr, elevation, nullptr, nullptr);
    }

    // Members are destroyed in reverse order, so the font goes before the directory object that
    // its files were written through.
    shxtest::TempDir dir_;
    std::unique_ptr<SHGeneralFont> font_;
};

}  // namespace

TEST_F(GeneralPlacementTest, FirstAndSecondCall) {
    Load(ShapesFont());
    Place(0, 2, shpoint3(3, 4, 99), 1, 0, 0, 5);
    ExpectColumns(gTextMatrix, shpoint3(2, 0, 0), shpoint3(0, 2, 0));
    ExpectPoint(Template().dirVec[1], shpoint3(2, 1, 0));
    ExpectPoint(Template().cursor, shpoint3(3, 4, 5));  // insertion z unused, elevation taken
    ExpectPoint(Template().target, shpoint3(3, 4, 5));
    EXPECT_EQ(gTextInverseValid & 1, 0);

    // Pen and elevation are replaced where the matrix accumulates: the default elevation 0 brings
    // z from 5 back to 0.
    Place(0, 2, shpoint3(3, 4, 99));
    ExpectColumns(gTextMatrix, shpoint3(4, 0, 0), shpoint3(0, 4, 0));
    ExpectPoint(Template().dirVec[1], shpoint3(4, 2, 0));
    ExpectPoint(Template().cursor, shpoint3(3, 4, 0));
}

TEST_F(GeneralPlacementTest, ResetsTheTemplate) {
    Load(ShapesFont());
    SHDrawState& r = Template();
    // Dirties the template field by field, so the checks after Place see real resets and not
    // leftover defaults.
    r.stackDepth = 3;
    r.skipNext = 1;
    r.unitScale = r.baseScale = 0.25;
    r.boxMin = r.boxMax = shpoint3(1, 2, 3);
    r.sink = reinterpret_cast<ASHDraw*>(&r);  // any non-null value; never called here
    Place(0, 1, kOrigin);
    EXPECT_EQ(r.stackDepth, 0);
    EXPECT_EQ(r.skipNext, 0);
    EXPECT_EQ(r.unitScale, 1.0);
    EXPECT_EQ(r.baseScale, 1.0);
    EXPECT_EQ(r.boxMin.x, 1e10);
    EXPECT_EQ(r.boxMin.y, 1e10);
    EXPECT_EQ(r.boxMax.x, -1e10);
    EXPECT_EQ(r.boxMax.y, -1e10);
    EXPECT_EQ(r.sink, nullptr);
}

TEST_F(GeneralPlacementTest, ZeroWidthAndHeight) {
    Load(ShapesFont());
    // With no height the width of 4 is ignored and the matrix remains the identity, which is what
    // lets the next call's result be read off directly.
    Place(0, 0, kOrigin, 4);
    EXPECT_EQ(gTextMatrix.type, 0);
    Place(0, 1, kOrigin, 0);
    ExpectColumns(gTextMatrix, shpoint3(1e-30, 0, 0), shpoint3(0, 1, 0));
}

TEST_F(GeneralPlacementTest, CurrentDirectionsAreLeftAlone) {
    Load(ShapesFont());
    Place(0, 2, kOrigin);
    // A marker that survives only if the table is not rebuilt. The check looks at directions 0 and
    // 4, whose images are columns 0 and 1, and these still match.
    Template().dirVec[7] = shpoint3(99, 99, 99);
    Place(0, 1, kOrigin);  // columns 0 and 1 unchanged: no refresh
    ExpectPoint(Template().dirVec[7], shpoint3(99, 99, 99));
    // The rotation changes both columns, so the whole table is recomputed and the marker in entry
    // 7 disappears.
    Place(10 * kDeg, 1, kOrigin);
    ExpectDirectionsMapped(Template().dirVec);
}

TEST_F(GeneralPlacementTest, HandlersKeepTheirOwnCopy) {
    Load(ShapesFont());
    Place(0, 2, kOrigin);
    // Taken between two placements: the later one changes the template, and this handler must go
    // on showing the first placement's directions and pen.
    SHDrawHandler* before = font_->AcquireSHDrawHandler();
    ASSERT_NE(before, nullptr);
    Place(90 * kDeg, 1, shpoint3(5, 5, 0));
    SHDrawHandler* after = font_->AcquireSHDrawHandler();
    ExpectPoint(before->state->dirVec[1], shpoint3(2, 1, 0));
    ExpectPoint(before->state->cursor, kOrigin);
    ExpectDirectionsMapped(after->state->dirVec);
    ExpectPoint(after->state->cursor, shpoint3(5, 5, 0));
    before->Delete();
    after->Delete();
}

TEST_F(GeneralPlacementTest, InverseRefreshedOnceAfterEachCall) {
    Load(ShapesFont());
    // The second height brings the accumulated scale back to 2 * 0.5 = 1; the inverse must be
    // marked stale there too.
    for (double height : {2.0, 0.5}) {
        Place(0, height, kOrigin);
        EXPECT_EQ(gTextInverseValid & 1, 0);
        shpoint3 out;
        xfInverseTransformVector(shpoint3(1, 1, 0), out);
        EXPECT_EQ(gTextInverseValid & 1, 1);
        const shxform refreshed = gTextInverse;
        // While valid it is used as it stands: spoil it and see it stay spoilt.
        gTextInverse.mat.row[0].x = 1234;
        for (int i = 0; i < 3; ++i) {
            xfInverseTransformVector(shpoint3(1, 0, 0), out);
            EXPECT_EQ(out.x, 1234);
        }
        // Puts the true inverse back, so the poisoned value does not outlast this round while
        // still marked valid.
        gTextInverse = refreshed;
    }
}

TEST_F(GeneralPlacementTest, WithoutATemplateNothingChanges) {
    SHGeneralFont font;
    ASSERT_EQ(font.templateState, nullptr);
    // Set to valid beforehand, so that a stale mark made by the call would be noticed. The
    // arguments would otherwise rotate, scale and slant the matrix.
    gTextInverseValid = 1;
    font.SetFontMetrics(1, 2, kOrigin, 3, 0.1, 0, nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(xformtest::DiffBits(gTextMatrix, Identity(), true), "");
    EXPECT_EQ(gTextInverseValid, 1);
}

TEST_F(GeneralPlacementTest, UnicodeNormalFontDelegates) {
    Load(Unifont());
    ASSERT_NE(Template().fontPair, nullptr);
    SHFont* engine = Template().fontPair->fontSet->normalDesc.shFont;
    ASSERT_NE(engine, nullptr);
    // Differs from the insertion point passed below, which shows whose position ends up in the
    // template's cursor.
    engine->SetCursorPos(shpoint3(6, 7, 8));
    Template().target = shpoint3(-3, -3, -3);
    // Set on the template and expected on the engine afterwards, so the delegated call has to hand
    // the mode over.
    Template().drawMode = 2;
    Template().dirVec[1] = shpoint3(42, 42, 42);

    Place(0, 2, shpoint3(100, 100, 0), 1, 0, 0, 9);
    EXPECT_EQ(engine->drawMode, 2);
    ExpectPoint(Template().cursor, shpoint3(6, 7, 8));    // the engine's pen
    ExpectPoint(Template().target, shpoint3(-3, -3, -3)); // left as it was
    ExpectPoint(Template().dirVec[1], shpoint3(42, 42, 42));  // no big font: no refresh
    ExpectPoint(engine->dirVec[1], shpoint3(2, 1, 0));
    ExpectColumns(gTextMatrix, shpoint3(2, 0, 0), shpoint3(0, 2, 0));  // applied once, by the engine
    EXPECT_EQ(gTextInverseValid & 1, 0);
    EXPECT_EQ(Template().sink, nullptr);
}

TEST_F(GeneralPlacementTest, UnicodeNormalFontWithBigFontRefreshesTheTemplate) {
    const shxtest::Bytes big = BigFont();
    Load(Unifont(), &big);
    // The same marker as in the test without a big font, but here it must be overwritten, since
    // the template's directions are refreshed when a big font is loaded.
    Template().dirVec[1] = shpoint3(42, 42, 42);
    Place(0, 2, kOrigin);
    ExpectDirectionsMapped(Template().dirVec);
    // Still 2 and not 4: refreshing the template must not apply the placement a second time.
    ExpectColumns(gTextMatrix, shpoint3(2, 0, 0), shpoint3(0, 2, 0));
}
