// Classified transforms: classification, construction, composition, inversion
// and the lazily refreshed inverse of the text matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include "geometry/xform.h"
#include "geometry/xform_reference.h"
#include "support/text_matrix_reset.h"

using namespace Vorn::SHX;
using namespace xformtest;

namespace {

// Taken during dynamic initialisation, before any test runs: the library's
// records must already hold their values then (they are constant-initialised).
const shxform kTextMatrixAtLoad = gTextMatrix;
const shxform kTextInverseAtLoad = gTextInverse;
const int kTextInverseValidAtLoad = gTextInverseValid;

const double kPi = 3.14159265358979323846;

shxform FromRows(shpoint3 r0, shpoint3 r1, shpoint3 r2, int extraType = 0) {
    shxform m{shmat43(r0, r1, r2, shpoint3()), 0};
    xfClassify(m);
    m.type = static_cast<std::int16_t>(m.type | extraType);
    return m;
}

shxform Identity() { return shxform{gIdentity, 0}; }

class TextMatrixTest : public ::testing::Test {
protected:
    void SetUp() override { shxtest::ResetTextMatrix(); }
    void TearDown() override { SetUp(); }
};

}  // namespace

TEST(Xform, LibraryRecordsHoldTheirValuesAtLoad) {
    const shxform id = Identity();
    EXPECT_EQ(DiffBits(kTextMatrixAtLoad, id, true), "");
    EXPECT_EQ(DiffBits(kTextInverseAtLoad, id, true), "");
    EXPECT_EQ(kTextInverseValidAtLoad, 1);
    EXPECT_EQ(gIdentity.row[0].x, 1.0);
    EXPECT_EQ(gIdentity.row[1].y, 1.0);
    EXPECT_EQ(gIdentity.row[2].z, 1.0);
    EXPECT_EQ(Bits(gIdentity.row[3].x) | Bits(gIdentity.row[3].y) | Bits(gIdentity.row[3].z) |
                  Bits(gIdentity.row[0].y) | Bits(gIdentity.row[2].x),
              0u);
}

TEST(Xform, DirectionTables) {
    const double x[16] = {1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5, 0, 0.5, 1, 1};
    const double y[16] = {0, 0.5, 1, 1, 1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5};
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(kDirX[k], x[k]) << k;
        EXPECT_EQ(kDirY[k], y[k]) << k;
        // Counter-clockwise: each direction's angle exceeds the previous one.
        if (k > 0) {
            const double prev = std::atan2(kDirY[k - 1], kDirX[k - 1]);
            double cur = std::atan2(kDirY[k], kDirX[k]);
            if (cur < prev) cur += 2 * kPi;
            EXPECT_GT(cur, prev) << k;
        }
    }
}

TEST(Xform, ClassifyMarksEachEntryByItsOwnTest) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double subnormal = std::numeric_limits<double>::denorm_min();
    struct Case {
        double value;
        bool offDiagonalBit;  // expected bit when placed off the diagonal
        bool diagonalBit;     // expected bit when placed on the diagonal
    } cases[] = {
        {0.0, false, true},      {-0.0, false, true},         {1.0, true, false},
        {nan, true, true},       {subnormal, true, true},     {-subnormal, true, true},
        {1.0 + 1e-16, true, false}, {1.0 - 1e-16, true, true}, {INFINITY, true, true},
    };
    for (const Case& cs : cases) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                shxform m = Identity();
                m.mat.row[3] = shpoint3(nan, 5, 6);  // row 3 plays no part
                m.type = XF_NONRIGID;                // rewritten, so cleared
                E(m, r, c) = cs.value;
                const bool expectBit = r == c ? cs.diagonalBit : cs.offDiagonalBit;
                const int expected = expectBit ? 1 << (4 * r + c) : 0;
                EXPECT_EQ(xfClassify(m), expected) << "value " << cs.value << " at " << r << "," << c;
                EXPECT_EQ(m.type, expected);
            }
    }
    shxform flatZ = Identity();
    flatZ.mat.row[2].z = 0.0;
    EXPECT_EQ(xfClassify(flatZ), XF_M22);
}

TEST(Xform, CrossProductAllowsAliasing) {
    const shpoint3 a(1, 2, 3), b(4, 5, 6);
    shpoint3 out;
    xfCross(out, a, b);
    EXPECT_EQ(out.x, -3);
    EXPECT_EQ(out.y, 6);
    EXPECT_EQ(out.z, -3);
    shpoint3 a2 = a;
    xfCross(a2, a2, b);
    EXPECT_EQ(Bits(a2.x), Bits(out.x));
    EXPECT_EQ(Bits(a2.y), Bits(out.y));
    EXPECT_EQ(Bits(a2.z), Bits(out.z));
    shpoint3 b2 = b;
    xfCross(b2, a, b2);
    EXPECT_EQ(b2.x, -3);
    EXPECT_EQ(b2.y, 6);
    EXPECT_EQ(b2.z, -3);
}

TEST(Xform, FromAxesFillsColumnsAndKeepsRowThree) {
    shxform m{shmat43(shpoint3(), shpoint3(), shpoint3(), shpoint3(7, 8, 9)), XF_NONRIGID};
    const int type = xfFromAxes(m, shpoint3(1, 2, 3), shpoint3(4, 5, 6), shpoint3(0, 0, 1));
    EXPECT_EQ(E(m, 0, 0), 1);
    EXPECT_EQ(E(m, 1, 0), 2);
    EXPECT_EQ(E(m, 2, 0), 3);
    EXPECT_EQ(E(m, 0, 1), 4);
    EXPECT_EQ(E(m, 2, 1), 6);
    EXPECT_EQ(E(m, 2, 2), 1);
    EXPECT_EQ(m.mat.row[3].y, 8);
    EXPECT_EQ(type, XF_M01 | XF_M10 | XF_M11 | XF_M20 | XF_M21);
}

TEST(Xform, FromOrientSnapsInPlaneNormals) {
    shxform m = Identity();
    EXPECT_EQ(xfFromOrient(m, shorient(shpoint3(1, 0, 0), shpoint3(0, 1, 0))), 0);
    EXPECT_EQ(DiffBits(m, Identity()), "");

    // Every whole-degree rotation in the plane, including those whose cos² + sin²
    // is a rounding step away from 1, gets a normal of exactly (0, 0, 1).
    int unsnappedLengths = 0;
    for (int deg = 0; deg < 360; ++deg) {
        const double a = deg * kPi / 180;
        const double c = std::cos(a), s = std::sin(a);
        if (c * c + s * s != 1.0) ++unsnappedLengths;
        xfFromOrient(m, shorient(shpoint3(c, s, 0), shpoint3(-s, c, 0)));
        EXPECT_EQ(E(m, 2, 2), 1.0) << deg;
        EXPECT_EQ(m.type & (XF_M22 | XF_M02 | XF_M12 | XF_M20 | XF_M21), 0) << deg;
        EXPECT_EQ(E(m, 0, 0), c);
        EXPECT_EQ(E(m, 1, 1), c);
    }
    EXPECT_GT(unsnappedLengths, 0);  // the snap is really needed for some angles

    // A normal pointing down is not snapped.
    xfFromOrient(m, shorient(shpoint3(1, 0, 0), shpoint3(0, -1, 0)));
    EXPECT_EQ(E(m, 2, 2), -1.0);
    EXPECT_NE(m.type & XF_M22, 0);

    // Parallel axes: zero normal, no error.
    xfFromOrient(m, shorient(shpoint3(1, 0, 0), shpoint3(2, 0, 0)));
    EXPECT_EQ(Bits(E(m, 0, 2)) << 1, 0u);
    EXPECT_EQ(Bits(E(m, 1, 2)) << 1, 0u);
    EXPECT_EQ(Bits(E(m, 2, 2)) << 1, 0u);
    EXPECT_NE(m.type & XF_M22, 0);

    // A tiny normal (length² 1e-24, under the threshold) is left short, unless it
    // lies along +z, where the snap makes it a unit normal after all.
    xfFromOrient(m, shorient(shpoint3(1e-6, 0, 0), shpoint3(0, 0, 1e-6)));
    EXPECT_EQ(E(m, 1, 2), -1e-12);
    xfFromOrient(m, shorient(shpoint3(1e-6, 0, 0), shpoint3(0, 1e-6, 0)));
    EXPECT_EQ(E(m, 2, 2), 1.0);
    // Out of the plane: normalised.
    xfFromOrient(m, shorient(shpoint3(0, 3, 0), shpoint3(0, 0, 4)));
    EXPECT_DOUBLE_EQ(E(m, 0, 2), 1.0);
    EXPECT_EQ(E(m, 2, 2), 0.0);
}

TEST(Xform, PlacementScalesShearsAndRotatesInThatOrder) {
    const shorient plain(shpoint3(1, 0, 0), shpoint3(0, 1, 0));
    shxform m = Identity();

    const double nearOne[3] = {1 + 5e-11, 2, 1};
    EXPECT_EQ(xfPlacement(m, nearOne, plain, nullptr), XF_M11 | XF_NONRIGID);
    EXPECT_EQ(E(m, 0, 0), 1.0);
    EXPECT_EQ(E(m, 1, 1), 2.0);

    const double ones[3] = {1, 1, 1};
    const double zeroAngle = 0.0;
    EXPECT_EQ(xfPlacement(m, ones, plain, nullptr), 0);
    EXPECT_EQ(xfPlacement(m, nullptr, plain, &zeroAngle), 0);
    EXPECT_EQ(xfPlacement(m, ones, plain, &zeroAngle), 0);

    const double nanScale[3] = {NAN, 1, 1};
    xfPlacement(m, nanScale, plain, nullptr);
    EXPECT_TRUE(std::isnan(E(m, 0, 0)));
    EXPECT_NE(m.type & XF_NONRIGID, 0);

    // L = R·S·D against the three factors multiplied by hand.
    const double rot = 0.7, slant = 0.25, scale[3] = {3, 0.5, 1};
    const shorient axes(shpoint3(std::cos(rot), std::sin(rot), 0), shpoint3(-std::sin(rot), std::cos(rot), 0));
    xfPlacement(m, scale, axes, &slant);
    const double t = std::tan(slant);
    // glyph (1, 0) -> scaled (3, 0) -> slanted (3, 0) -> rotated
    EXPECT_DOUBLE_EQ(E(m, 0, 0), 3 * std::cos(rot));
    EXPECT_DOUBLE_EQ(E(m, 1, 0), 3 * std::sin(rot));
    // glyph (0, 1) -> (0, 0.5) -> (0.5 t, 0.5) -> rotated
    EXPECT_DOUBLE_EQ(E(m, 0, 1), 0.5 * t * std::cos(rot) - 0.5 * std::sin(rot));
    EXPECT_DOUBLE_EQ(E(m, 1, 1), 0.5 * t * std::sin(rot) + 0.5 * std::cos(rot));
    EXPECT_EQ(E(m, 2, 2), 1.0);
    EXPECT_EQ(m.type, XF_M00 | XF_M01 | XF_M10 | XF_M11 | XF_NONRIGID);

    // A shear alone is non-rigid too.
    EXPECT_EQ(xfPlacement(m, nullptr, plain, &slant), XF_M01 | XF_NONRIGID);
    EXPECT_EQ(E(m, 0, 1), t);
}

TEST(Xform, ComposeCopiesIdentityOperands) {
    shxform g = Identity();
    shxform l = FromRows(shpoint3(2, 1, 0), shpoint3(0, 3, 0), shpoint3(0, 0, 1), XF_NONRIGID);
    l.mat.row[3] = shpoint3(9, 9, 9);
    EXPECT_EQ(xfCompose(g, l, g), l.type);
    EXPECT_EQ(DiffBits(g, l, true), "");  // a copy, type word and row 3 included

    shxform ll;
    RefCompose(ll, l, l);
    xfCompose(g, l, g);
    EXPECT_EQ(DiffBits(g, ll), "");
    EXPECT_EQ(E(g, 0, 1), 2 * 1 + 1 * 3);

    // B the identity: out becomes A, even with XF_NONRIGID set on the identity.
    shxform out = Identity();
    const shxform nonRigidIdentity{gIdentity, XF_NONRIGID};
    xfCompose(out, l, nonRigidIdentity);
    EXPECT_EQ(DiffBits(out, l, true), "");
}

TEST(Xform, ComposeOfUniformScales) {
    const shxform two = FromRows(shpoint3(2, 0, 0), shpoint3(0, 2, 0), shpoint3(0, 0, 1), XF_NONRIGID);
    shxform out = Identity();
    EXPECT_EQ(xfCompose(out, two, two), XF_M00 | XF_M11 | XF_NONRIGID);
    EXPECT_EQ(E(out, 0, 0), 4);
    EXPECT_EQ(E(out, 1, 1), 4);
    EXPECT_EQ(Bits(E(out, 1, 0)) | Bits(E(out, 2, 0)) | Bits(E(out, 0, 1)) | Bits(E(out, 2, 1)), 0u);
}

TEST(Xform, ComposeShortcutsMatchTheFullSumBitForBit) {
    MatrixMaker maker(0x5eed1234u);
    for (int i = 0; i < 20000; ++i) {
        const bool nonFinite = i % 10 == 0;
        const shxform a = maker.Make(maker.AnyPattern(), nonFinite);
        const shxform b = maker.Make(maker.AnyPattern(), nonFinite);
        shxform want = Identity();
        RefCompose(want, a, b);

        shxform out = Identity();
        EXPECT_EQ(xfCompose(out, a, b), want.type);
        ASSERT_EQ(DiffBits(out, want), "") << "case " << i;

        // Aliased forms give the same.
        shxform aa = a, bb = b;
        xfCompose(aa, aa, b);
        ASSERT_EQ(DiffBits(aa, want), "") << "out=A, case " << i;
        xfCompose(bb, a, bb);
        ASSERT_EQ(DiffBits(bb, want), "") << "out=B, case " << i;

        // Extra set bits are allowed by the invariant and must not change any value.
        if ((a.type & 0x0FFF) != 0 && (b.type & 0x0FFF) != 0) {
            shxform loose;
            xfCompose(loose, maker.WithExtraBits(a), maker.WithExtraBits(b));
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    ASSERT_TRUE(Bits(E(loose, r, c)) == Bits(E(want, r, c)) ||
                                (std::isnan(E(loose, r, c)) && std::isnan(E(want, r, c))))
                        << "extra bits, case " << i;
        }
    }
}

TEST(Xform, InvertRotationByTransposition) {
    shxform rot = FromRows(shpoint3(0, -1, 0), shpoint3(1, 0, 0), shpoint3(0, 0, 1));
    shxform out{shmat43(shpoint3(), shpoint3(), shpoint3(), shpoint3(4, 5, 6)), 0};
    EXPECT_EQ(xfInvert(out, rot), XF_M00 | XF_M01 | XF_M10 | XF_M11);
    EXPECT_EQ(E(out, 0, 1), 1);
    EXPECT_EQ(E(out, 1, 0), -1);
    EXPECT_EQ(E(out, 2, 2), 1);
    EXPECT_EQ(out.mat.row[3].z, 6);  // row 3 left as it was

    // Without XF_NONRIGID even a scale is "inverted" by transposition: the type word decides.
    shxform scale = FromRows(shpoint3(2, 0, 0), shpoint3(0, 4, 0), shpoint3(0, 0, 1));
    xfInvert(out, scale);
    EXPECT_EQ(E(out, 0, 0), 2);

    scale.type = static_cast<std::int16_t>(scale.type | XF_NONRIGID);
    EXPECT_EQ(xfInvert(out, scale), XF_M00 | XF_M11 | XF_NONRIGID);
    EXPECT_EQ(E(out, 0, 0), 0.5);
    EXPECT_EQ(E(out, 1, 1), 0.25);
    EXPECT_EQ(E(out, 2, 2), 1);
}

TEST(Xform, InvertGeneralPivotsOnTheEarliestLargest) {
    // Column 0 is (1, -1, 0): equal magnitudes, row 0 wins. Column 1 is then
    // singular, so the partial result shows whether rows were swapped.
    const shxform m = FromRows(shpoint3(1, 0, 0), shpoint3(-1, 0, 0), shpoint3(0, 0, 1), XF_NONRIGID);
    shxform out;
    EXPECT_EQ(xfInvertGeneral(out, m), -1);
    const shxform expected = FromRows(shpoint3(1, 0, 0), shpoint3(1, 1, 0), shpoint3(0, 0, 1));
    EXPECT_EQ(DiffBits(out, expected, false, true), "") << "a swap would leave row 0 as (-0, -1, -0)";

    // A larger magnitude lower down is taken; a NaN never is.
    const shxform swap = FromRows(shpoint3(1, 2, 0), shpoint3(-4, 0, 0), shpoint3(NAN, 0, 1), XF_NONRIGID);
    shxform want;
    EXPECT_EQ(RefInvertGeneral(want, swap), xfInvertGeneral(out, swap));
    EXPECT_EQ(DiffBits(out, want, true, true), "");
    const shxform nanColumn = FromRows(shpoint3(NAN, 1, 0), shpoint3(0, 1, 0), shpoint3(0, 0, 1), XF_NONRIGID);
    EXPECT_EQ(xfInvertGeneral(out, nanColumn), -1);
    EXPECT_EQ(DiffBits(out, Identity(), true, true), "");

    // A well-conditioned matrix times its inverse is the identity.
    const shxform dense = FromRows(shpoint3(2, 1, 1), shpoint3(1, 3, 2), shpoint3(1, 0, 0), XF_NONRIGID);
    ASSERT_EQ(xfInvertGeneral(out, dense), 0);
    xfClassify(out);  // elimination leaves the type word to the caller
    shxform product;
    xfCompose(product, out, dense);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(E(product, r, c), r == c ? 1.0 : 0.0, 1e-12);
}

TEST(Xform, InvertGeneralStopsAtTheFirstSingularColumn) {
    struct Case {
        shxform m;
        int result;
        shxform expected;
    } cases[] = {
        {FromRows(shpoint3(2, 0, 0), shpoint3(0, 2, 0), shpoint3(0, 0, 0), XF_NONRIGID), -1,
         FromRows(shpoint3(0.5, 0, 0), shpoint3(0, 0.5, 0), shpoint3(0, 0, 1))},
        // Same matrix, extra bits in the type word: the diagonal shortcut is not taken.
        {FromRows(shpoint3(2, 0, 0), shpoint3(0, 2, 0), shpoint3(0, 0, 0), XF_NONRIGID | XF_M01), -1,
         FromRows(shpoint3(0.5, 0, 0), shpoint3(0, 0.5, 0), shpoint3(0, 0, 1))},
        {FromRows(shpoint3(-0.0, 0, 0), shpoint3(0, 2, 0), shpoint3(0, 0, 3), XF_NONRIGID), -1, Identity()},
        // A negative pivot divides the zeros of its row too: -0.0 beside -0.5.
        {FromRows(shpoint3(-2, 0, 0), shpoint3(0, 1, 0), shpoint3(0, 0, 1), XF_NONRIGID), 0,
         FromRows(shpoint3(-0.5, -0.0, -0.0), shpoint3(0, 1, 0), shpoint3(0, 0, 1))},
    };
    for (const Case& cs : cases) {
        shxform out;
        EXPECT_EQ(xfInvertGeneral(out, cs.m), cs.result);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_EQ(Bits(E(out, r, c)), Bits(E(cs.expected, r, c))) << r << "," << c;
    }
    // xfInvert ignores the failure and classifies the partial result.
    shxform out;
    EXPECT_EQ(xfInvert(out, cases[0].m), XF_M00 | XF_M11 | XF_NONRIGID);
}

TEST(Xform, InvertMatchesReferenceEliminationBitForBit) {
    MatrixMaker maker(0xabcdef01u);
    for (int i = 0; i < 20000; ++i) {
        shxform m = maker.Make(maker.AnyPattern(), i % 10 == 0);
        m.type = static_cast<std::int16_t>(m.type | XF_NONRIGID);
        shxform want;
        const int wantResult = RefInvertGeneral(want, m);
        shxform out{};  // the type word is the caller's to set; start it defined
        ASSERT_EQ(xfInvertGeneral(out, m), wantResult) << "case " << i;
        want.type = out.type;
        ASSERT_EQ(DiffBits(out, want, true), "") << "case " << i;

        shxform loose{};
        ASSERT_EQ(xfInvertGeneral(loose, maker.WithExtraBits(m)), wantResult);
        loose.type = out.type;
        ASSERT_EQ(DiffBits(loose, want, true), "") << "extra bits, case " << i;

        shxform inv;
        EXPECT_EQ(xfInvert(inv, m), RefClassify(want) | XF_NONRIGID);
    }
}

TEST_F(TextMatrixTest, InverseIsRefreshedOnceAfterEachStaleMark) {
    gTextMatrix = FromRows(shpoint3(0, -2, 0), shpoint3(2, 0, 0), shpoint3(0, 0, 1), XF_NONRIGID);
    gTextInverseValid = 0x10;  // bit 0 clear; other bits are not ours to touch

    shpoint3 out;
    xfInverseTransformVector(shpoint3(0, 2, 0), out);
    EXPECT_EQ(out.x, 1);
    EXPECT_EQ(out.y, 0);
    EXPECT_EQ(gTextInverseValid, 0x11);
    EXPECT_EQ(gTextInverse.type, XF_M01 | XF_M10 | XF_M00 | XF_M11 | XF_NONRIGID);

    // Poison the inverse: while it is marked valid it is used as it stands.
    gTextInverse = FromRows(shpoint3(7, 0, 0), shpoint3(0, 7, 0), shpoint3(0, 0, 7));
    for (int i = 0; i < 3; ++i) {
        xfInverseTransformVector(shpoint3(1, 1, 1), out);
        EXPECT_EQ(out.x, 7);
    }
    gTextInverseValid &= ~1;
    xfInverseTransformVector(shpoint3(1, 1, 1), out);
    EXPECT_EQ(out.x, 0.5);
    EXPECT_EQ(out.y, -0.5);
    EXPECT_EQ(out.z, 1);

    // out may be the input vector.
    shpoint3 v(0, 2, 4);
    xfInverseTransformVector(v, v);
    EXPECT_EQ(v.x, 1);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.z, 4);
}

TEST_F(TextMatrixTest, TextMatrixApplySumsInTheStatedOrder) {
    MatrixMaker maker(77);
    for (int i = 0; i < 200; ++i) {
        gTextMatrix = maker.Make(MatrixMaker::kDense, false);
        const shpoint3 v(i * 0.37 - 20, 3.3 - i * 0.11, i % 3 == 0 ? 0.0 : 1.7);
        const shpoint3 got = TextMatrixApply(v);
        for (int r = 0; r < 3; ++r) {
            const double want = (E(gTextMatrix, r, 1) * v.y + E(gTextMatrix, r, 0) * v.x) + E(gTextMatrix, r, 2) * v.z;
            EXPECT_EQ(Bits(got[r]), Bits(want));
        }
    }
}
