// Indexing rules and arithmetic of the exported value types.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <type_traits>
#include <shx/shx.h>

using namespace Vorn::SHX;

namespace {

bool IsPositiveZero(double v) { return v == 0.0 && !std::signbit(v); }

}  // namespace

TEST(ValueTypes, LayoutIsPlainDoublesInOrder) {
    // Sizes that equal the sum of the members rule out padding, which the flat memory copies in
    // these tests rely on.
    static_assert(sizeof(shpoint3) == 3 * sizeof(double), "shpoint3 layout");
    static_assert(sizeof(shpoint4) == 4 * sizeof(double), "shpoint4 layout");
    static_assert(sizeof(shorient) == 6 * sizeof(double), "shorient layout");
    static_assert(sizeof(shmat43) == 12 * sizeof(double), "shmat43 layout");
    static_assert(std::is_standard_layout<shmat43>::value, "shmat43 crosses the library boundary");
    shmat43 m(shpoint3(1, 2, 3), shpoint3(4, 5, 6), shpoint3(7, 8, 9), shpoint3(10, 11, 12));
    double flat[12];
    std::memcpy(flat, &m, sizeof flat);
    // The rows follow one another, x, y, z: row 2's y, for instance, is element 7 and holds 8.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(flat[i], i + 1.0);
}

TEST(ValueTypes, DefaultsArePositiveZero) {
    const shpoint3 p;
    const shpoint4 q;
    const shorient o;
    const shmat43 m;
    double all[3 + 4 + 6 + 12];
    std::memcpy(all, &p, sizeof p);
    // Offsets are running sums of the preceding sizes: 3, then 3 + 4 = 7, then 7 + 6 = 13, with 12
    // more doubles filling the array of 25.
    std::memcpy(all + 3, &q, sizeof q);
    std::memcpy(all + 7, &o, sizeof o);
    std::memcpy(all + 13, &m, sizeof m);
    for (double v : all) EXPECT_TRUE(IsPositiveZero(v));
}

TEST(ValueTypes, Point3MutableIndexFallsBackToZ) {
    shpoint3 p(1, 2, 3);
    EXPECT_EQ(&p[0], &p.x);
    EXPECT_EQ(&p[1], &p.y);
    // Comparing addresses proves that the index yields a reference to z itself, so a write through
    // a bad index changes z.
    for (int i : {2, 3, 7, -1, -100}) EXPECT_EQ(&p[i], &p.z) << i;
    p[7] = 9;
    EXPECT_EQ(p.z, 9);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
}

TEST(ValueTypes, Point3ConstIndexGivesZeroOutOfRange) {
    // The const is essential: it selects the overload that returns 0 out of range, where the
    // mutable one would give z.
    const shpoint3 p(1, 2, 3);
    struct Case { int index; double expected; } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {-1, 0}, {1000, 0}};
    for (const Case& c : cases) EXPECT_EQ(p[c.index], c.expected) << c.index;
}

TEST(ValueTypes, Point4IndexFallsBackToWInBothForms) {
    shpoint4 q(1, 2, 3, 4);
    // A const view of the same object, so that both overloads are tested on identical data.
    const shpoint4& cq = q;
    struct Case { int index; double expected; } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 4}, {-1, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(q[c.index], c.expected) << c.index;
        EXPECT_EQ(cq[c.index], c.expected) << c.index;
    }
    EXPECT_EQ(&q[-1], &q.w);
    q[5] = 8;
    EXPECT_EQ(q.w, 8);
}

TEST(ValueTypes, OrientIndexFallsBackToXAxis) {
    shorient o(shpoint3(1, 0, 0), shpoint3(0, 1, 0));
    const shorient& co = o;
    EXPECT_EQ(&o[1], &o.yaxis);
    EXPECT_EQ(&co[1], &o.yaxis);
    // Index 0 is the regular case; the others fall back to the same axis, negative ones included.
    for (int i : {0, 2, -1, 17}) {
        EXPECT_EQ(&o[i], &o.xaxis) << i;
        EXPECT_EQ(&co[i], &o.xaxis) << i;
    }
}

TEST(ValueTypes, Mat43IndexFallsBackToRowZero) {
    shmat43 m(shpoint3(1, 0, 0), shpoint3(0, 1, 0), shpoint3(0, 0, 1), shpoint3(5, 6, 7));
    const shmat43& cm = m;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(&m[i], &m.row[i]);
        EXPECT_EQ(&cm[i], &m.row[i]);
    }
    for (int i : {4, -1, 99}) {
        EXPECT_EQ(&m[i], &m.row[0]) << i;
        EXPECT_EQ(&cm[i], &m.row[0]) << i;
    }
    EXPECT_EQ(m[3][2], 7);
}

TEST(ValueTypes, SumAndDifferenceAreMemberWise) {
    // 1e308 + 1e308 exceeds the largest double, about 1.8e308, so the sum's z overflows to
    // infinity while the difference is exactly 0.
    const shpoint3 a(1.5, -2, 1e308), b(0.25, 4, 1e308);
    const shpoint3 sum = a + b, diff = a - b;
    EXPECT_EQ(sum.x, 1.75);
    EXPECT_EQ(sum.y, 2);
    EXPECT_TRUE(std::isinf(sum.z));
    EXPECT_EQ(diff.x, 1.25);
    EXPECT_EQ(diff.y, -6);
    EXPECT_EQ(diff.z, 0);
    EXPECT_EQ(a.x, 1.5);  // operands unchanged
    EXPECT_EQ(b.y, 4);

    const shpoint3 same = a - a;
    EXPECT_TRUE(IsPositiveZero(same.x) && IsPositiveZero(same.y) && IsPositiveZero(same.z));

    const shpoint4 p(1, 2, 3, 4), q(4, 3, 2, 1);
    const shpoint4 s4 = p + q, d4 = p - q, z4 = q - q;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s4[i], 5);
        // p - q runs -3, -1, 1, 3, which is 2i - 3.
        EXPECT_EQ(d4[i], 2 * i - 3.0);
        EXPECT_TRUE(IsPositiveZero(z4[i]));
    }
}

TEST(ValueTypes, CopiesKeepEveryBit) {
    // A NaN with a payload shows whether a copy keeps the exact bits, which memcmp can see and ==
    // cannot.
    const double nan = std::nan("0x5");
    shpoint3 a(-0.0, nan, 1);
    shpoint3 b;
    b = a;
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);

    shpoint4 p(-0.0, 1, nan, 2), q;
    q = p;
    EXPECT_EQ(std::memcmp(&p, &q, sizeof p), 0);

    shorient o(shpoint3(1, 2, 3), shpoint3(4, 5, nan)), o2;
    o2 = o;
    // Copy construction is checked apart from the assignment above, as the two are separate
    // operations of the type.
    shorient o3(o);
    EXPECT_EQ(std::memcmp(&o, &o2, sizeof o), 0);
    EXPECT_EQ(std::memcmp(&o, &o3, sizeof o), 0);

    shmat43 m(shpoint3(1, 2, 3), shpoint3(-0.0, 5, 6), shpoint3(7, nan, 9), shpoint3(10, 11, 12)), m2;
    m2 = m;
    shmat43 m3(m);
    EXPECT_EQ(std::memcmp(&m, &m2, sizeof m), 0);
    EXPECT_EQ(std::memcmp(&m, &m3, sizeof m), 0);
}
