// The measured box widens by compare-and-replace: a bound moves only when a
// point lies strictly beyond it, so NaN never enters it and a zero of the
// other sign never replaces a zero bound.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include "engine/draw_state.h"
#include "engine/shape_ops.h"

namespace {

using Vorn::SHX::SHDrawState;
using Vorn::SHX::shpoint3;

// The bound rule spelled out, one point at a time.
void ReferenceWiden(shpoint3& lo, shpoint3& hi, const shpoint3& p) {
    if (p.x < lo.x) lo.x = p.x;
    if (p.x > hi.x) hi.x = p.x;
    if (p.y < lo.y) lo.y = p.y;
    if (p.y > hi.y) hi.y = p.y;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(MeasuredBox, WidensBitForBitAsCompareAndReplace) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {0.0, -0.0, 1.5, -2.25, nan, inf, -inf, 1e300, -1e-300};
    // Every start bound against every pair of points drawn from the values.
    for (double start : values) {
        for (double a : values) {
            for (double b : values) {
                SHDrawState state;
                state.boxMin = shpoint3(start, -start, 0.0);
                state.boxMax = shpoint3(-start, start, 0.0);
                shpoint3 lo = state.boxMin, hi = state.boxMax;
                const shpoint3 p(a, b, 0.0), q(b, a, 0.0);
                Vorn::SHX::WidenBox(&state, p, q);
                ReferenceWiden(lo, hi, p);
                ReferenceWiden(lo, hi, q);
                SCOPED_TRACE(testing::Message() << "start " << start << ", points " << a << ", " << b);
                EXPECT_TRUE(SameBits(state.boxMin.x, lo.x));
                EXPECT_TRUE(SameBits(state.boxMin.y, lo.y));
                EXPECT_TRUE(SameBits(state.boxMax.x, hi.x));
                EXPECT_TRUE(SameBits(state.boxMax.y, hi.y));
            }
        }
    }
}

}  // namespace
