// Measuring with the Unicode engine: the move rule, code 1, circles, and the
// quadrilateral that bounds an arc.
#include "unifont/unifont_fixture.h"

#include <cmath>

namespace unitest {
namespace {

class MeasureTest : public UnifontTest {
protected:
    /// Measures glyph X (the program) from the pen position in the mode.
    Box Measure(const Bytes& program, int mode, shpoint3 pen = shpoint3()) {
        SHFont font;
        Load(font, {Glyph{0x58, "", program}});
        Place(font);
        font.SetTexExMode(mode);
        font.SetCursorPos(pen);
        shxtest::RecordingSink sink;
        font.DrawUCChar(0x58, &sink);
        EXPECT_TRUE(sink.calls.empty());  // measuring never reaches the sink
        return Extents(font);
    }
};

struct MeasureCase {
    const char* what;
    Bytes program;
    int mode;
    shpoint3 pen;
    // Ordered minX, maxX, minY, maxY. An untouched box holds minima of 1e10 and maxima of -1e10,
    // so the first point taken in replaces them.
    Box box;
};

TEST_F(MeasureTest, Boxes) {
    // The quarter arc runs about (0,0) from (1,0) to (0,1). Its chord's middle is (0.5, 0.5) and
    // the arc's is (0.7071, 0.7071), so the chord's ends shift by 0.2071 in x and y to reach the
    // tangent. The corners (1.2071, 0.2071) and (0.2071, 1.2071) make the box larger than the arc,
    // whose own x and y stop at 1.
    const double k = 1.0 + (std::sqrt(0.5) - 0.5);  // 1.2071: the tangent at the arc's middle
    const MeasureCase cases[] = {
        {"strokes only; code 1 takes in the pen", {0x02, 0x44, 0x01, 0x10, 0x00}, 1, {}, {0, 1, 4, 4}},
        {"all moves", {0x02, 0x44, 0x01, 0x10, 0x00}, 2, {}, {0, 1, 0, 4}},
        {"code 1 alone takes in the pen after a pen-up move", {0x02, 0x44, 0x01, 0x02, 0x10, 0x00}, 1, {},
         {0, 0, 4, 4}},
        {"pen-up moves alone measure nothing in mode 1", {0x02, 0x44, 0x10, 0x00}, 1, {}, {1e10, -1e10, 1e10, -1e10}},
        {"displacements follow the move rule", {0x02, 0x08, 0x03, 0x00, 0x00}, 2, {}, {0, 3, 0, 0}},
        {"circle: its square", {0x0A, 0x02, 0x00, 0x00}, 1, {2, 0, 0}, {-2, 2, -2, 2}},
        {"quarter arc: chord to tangent", {0x02, 0x0A, 0x01, 0x02, 0x00}, 1, {1, 0, 0}, {std::cos(M_PI / 2), k, 0, k}},
        {"three quarters: the whole square", {0x0A, 0x01, 0x06, 0x00}, 2, {1, 0, 0}, {-1, 1, -1, 1}},
        {"half circle crossing angle 0", {0x0C, 0x00, 0x0A, 0x7F, 0x00}, 1, {}, {0, 5, 0, 10}},
    };
    for (const MeasureCase& c : cases) {
        const Box b = Measure(c.program, c.mode, c.pen);
        // The tolerance absorbs rounding such as std::cos(M_PI / 2), which is not exactly 0.
        EXPECT_NEAR(b.minX, c.box.minX, 1e-9) << c.what;
        EXPECT_NEAR(b.maxX, c.box.maxX, 1e-9) << c.what;
        EXPECT_NEAR(b.minY, c.box.minY, 1e-9) << c.what;
        EXPECT_NEAR(b.maxY, c.box.maxY, 1e-9) << c.what;
    }
}

TEST_F(MeasureTest, TrackingAndWidening) {
    SHFont font;
    Place(font);
    // In mode 2 tracking takes in both points, giving x from -3 to 1 and y from 2 to 4.
    font.cursor = shpoint3(1, 2, 0);
    font.target = shpoint3(-3, 4, 0);
    font.SetTexExMode(1);
    font.DoTracking();
    EXPECT_EQ(Extents(font).maxX, -1e10);  // nothing in kMeasureStrokes
    font.SetTexExMode(2);
    font.DoTracking();
    Box b = Extents(font);
    EXPECT_EQ(b.minX, -3.0);
    EXPECT_EQ(b.maxX, 1.0);
    EXPECT_EQ(b.minY, 2.0);
    EXPECT_EQ(b.maxY, 4.0);
    // The box only grows: x 0 already lies within -3 to 1, while y 10 and -10 push out both
    // limits.
    font.TextExt(shpoint3(0, 10, 99), shpoint3(0, -10, -99));  // z never enters
    b = Extents(font);
    EXPECT_EQ(b.minY, -10.0);
    EXPECT_EQ(b.maxY, 10.0);
    EXPECT_EQ(b.minX, -3.0);
}

TEST_F(MeasureTest, DrawModeSendsWholeArcsAndDropsPenUpMoves) {
    SHFont font;
    // The pen-up vector still moves the pen to (2,0), which puts the arc's centre one radius to
    // the left, at (1,0). The arc is sent although the pen is up; the closing vector is not.
    Load(font, {Glyph{0x58, "", Program().Up().Vec(2, 0).Octant(1, 0x02).Vec(1, 4).End()}});
    Place(font);
    shxtest::RecordingSink sink;
    font.DrawUCChar(0x58, &sink);
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"A c=(1,0) r=1 0..1.5708"}));
    EXPECT_EQ(Extents(font).maxX, -1e10);  // drawing leaves the box alone
}

}  // namespace
}  // namespace unitest
