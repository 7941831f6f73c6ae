/*
 * Checks that angles are reduced to the range from 0 up to but not including two pi, and that the
 * integer helpers for arcs decode, round and wrap as expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include "geometry/arc_math.h"

namespace {

TEST(AngleReduction, IntoZeroToTwoPi) {
    using Vorn::SHX::NormaliseAngle;
    const double twoPi = 6.283185307179586;
    EXPECT_EQ(NormaliseAngle(0.0), 0.0);
    EXPECT_DOUBLE_EQ(NormaliseAngle(-M_PI / 2), 3 * M_PI / 2);
    EXPECT_NEAR(NormaliseAngle(twoPi + 1.0), 1.0, 1e-12);
    EXPECT_EQ(NormaliseAngle(twoPi), 0.0);
    EXPECT_NEAR(NormaliseAngle(-3 * twoPi - 0.5), twoPi - 0.5, 1e-12);
    EXPECT_EQ(NormaliseAngle(1e300), 0.0);  // too large for a unit to matter
    EXPECT_EQ(NormaliseAngle(HUGE_VAL), 0.0);
    // In doubles, -1e-300 plus two pi rounds to two pi itself, which lies outside the range.
    EXPECT_LT(NormaliseAngle(-1e-300), twoPi);
}

TEST(ArcMath, OctantByteAndWholeDegrees) {
    using namespace Vorn::SHX;
    const OctantByte ccw = DecodeOctant(0x14);
    EXPECT_EQ(ccw.start, 1);
    EXPECT_EQ(ccw.count, 4);
    EXPECT_EQ(ccw.direction, 1);
    const OctantByte cw = DecodeOctant(0x9C);  // bit 3 is ignored
    EXPECT_EQ(cw.start, 1);
    EXPECT_EQ(cw.count, 4);
    EXPECT_EQ(cw.direction, -1);
    // 256 units make 45 degrees, rounded to the nearest: 3 * 45 / 256 is 0.53, so 1.
    EXPECT_EQ(WholeDegrees(2), 0);
    EXPECT_EQ(WholeDegrees(3), 1);
    EXPECT_EQ(WholeDegrees(255), 45);
    EXPECT_EQ(Modulo8(1 - 4), 5);
}

}  // namespace
