// Extended sub-shapes whose operands run past the end of the data: the
// missing bytes read as -1 and take part in the arithmetic as that value.
#include <gtest/gtest.h>
#include "support/engine_fixture.h"

namespace {

using namespace shxtest;

class ExtendedSubShapeAtEndOfData : public EngineFixture {};

// The big font's last definition stops right after hi = 0x82, so lo, x, y, w
// and h all read -1: the code is 0x82 * 256 - 1 = 0x81FF (not 0x82FF), the
// units are -2 along x and -1 along y, and the placement is (-1, -1).
TEST_F(ExtendedSubShapeAtEndOfData, MissingLowByteCountsAsMinusOne) {
    ASSERT_TRUE(Load({}, "ext.shx",
                     {Glyph{0x81FF, "", Program().Vec(1, 0).End()},
                      Glyph{0x82FF, "", Program().Vec(1, 4).End()},
                      Glyph{0x8150, "", Program().Raw({7, 0, 0x82})}}));
    EXPECT_EQ(-1, Vorn::SHX::DrawShape(&State(), 0x8150, 0));  // the caller then meets the end of data
    EXPECT_EQ("V -1,-1 -> -3,-1\n"  // 0x81FF: one unit of -2 along x
              "V -3,-1 -> 5,-1\n"   // four units back, -2 each
              "V 5,-1 -> 6,0\n",    // and the placement reversed
              sink.Text());
}

}  // namespace
