// A sink that draws with the very font that is calling it. Such drawing has
// no defined geometry, but it must stay memory-safe: the inner character may
// decode shapes the font has not drawn before while the outer one is still
// running its own decoded program. Run under AddressSanitizer, these tests
// catch an outer shape reading storage that the inner draw moved or freed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#include <shx/shx.h>
#include "support/font_builder.h"
#include "support/font_loading.h"
#include "support/text_matrix_reset.h"

namespace {

using namespace shxtest;
namespace shx = Vorn::SHX;
using shx::shpoint3;

// Shapes of strokes and arcs, every one of them decodable and long
// enough that drawing them one by one keeps growing the font's decoded store.
std::vector<Glyph> StrokeAndArcShapes(int first, int count) {
    std::vector<Glyph> glyphs;
    for (int i = 0; i < count; ++i) {
        Program p;
        p.Down();
        for (int k = 0; k < 12; ++k) {
            p.Vec(1 + (i + k) % 15, (i * 3 + k) % 16);
            if (k % 4 == 1) p.Octant(1 + k % 3, 0x12 + (k % 5));
            if (k % 4 == 3) p.Disp(3 - k, 2 + k).Bulge(2, -3 + i % 5, 40 + k);
        }
        glyphs.push_back(Glyph{first + i, "s", p.End()});
    }
    return glyphs;
}

// Draws draw() from inside every sink call, one level deep, each time a
// character not drawn before while there are any.
class ReentrantSink : public shx::ASHDraw {
public:
    explicit ReentrantSink(std::function<void(wchar_t)> draw, std::vector<wchar_t> fresh)
        : draw_(std::move(draw)), fresh_(std::move(fresh)) {}
    void Vector(const shpoint3&, const shpoint3&) override { Reenter(); }
    void Circle(const shpoint3&, double, const shpoint3&) override { Reenter(); }
    void Arc(const shpoint3&, const shpoint3&, const shpoint3&, double, double, double) override { Reenter(); }
    int calls = 0;

private:
    void Reenter() {
        ++calls;
        if (inside_) return;
        inside_ = true;
        const wchar_t ch = next_ < fresh_.size() ? fresh_[next_++] : fresh_[calls % fresh_.size()];
        draw_(ch);
        inside_ = false;
    }
    std::function<void(wchar_t)> draw_;
    std::vector<wchar_t> fresh_;
    std::size_t next_ = 0;
    bool inside_ = false;
};

class ReentrantDrawing : public ::testing::Test {
protected:
    void SetUp() override { ResetTextMatrix(); }
    void TearDown() override { ResetTextMatrix(); }

    TempDir dir;
};

TEST_F(ReentrantDrawing, ASinkDrawingWithTheSameFontStaysWithinItsMemory) {
    std::vector<Glyph> normal = StrokeAndArcShapes(0x21, 40);
    normal.insert(normal.begin(), Glyph{0, "", ShapesInfo(10, 2)});
    ShapesFontRecipe shapes;
    shapes.lastCode = 258;
    shapes.glyphs = normal;
    BigFontRecipe big;
    big.glyphs.push_back(Glyph{0, "info", ShapesInfo(1, 0)});
    for (const Glyph& g : StrokeAndArcShapes(0, 32)) big.glyphs.push_back(Glyph{0x889F + g.code, "k", g.program});
    // The kanji of Shift-JIS 0x889F to 0x88BE, the big font's codes.
    const std::vector<wchar_t> kanji = {
        0x4E9C, 0x5516, 0x5A03, 0x963F, 0x54C0, 0x611B, 0x6328, 0x59F6, 0x9022, 0x8475, 0x831C,
        0x7A50, 0x60AA, 0x63E1, 0x6E25, 0x65ED, 0x8466, 0x82A6, 0x9BF5, 0x6893, 0x5727, 0x65A1,
        0x6271, 0x5B9B, 0x59D0, 0x867B, 0x98F4, 0x7D62, 0x7DBE, 0x9B8E, 0x6216, 0x7C9F};
    std::vector<wchar_t> latin;
    for (wchar_t c = 0x21; c < 0x21 + 40; ++c) latin.push_back(c);

    struct Case {
        const char* name;
        bool withBig;
        bool throughCopy;  // the inner character is drawn through a copy of the font
    } cases[] = {
        {"another handler, shapes font", false, false},
        {"a copy's handler, shapes font", false, true},
        {"another handler, big font", true, false},
        {"a copy's handler, big font", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shx::SHGeneralFont font;
        ASSERT_TRUE(LoadFonts(font, dir, "normal.shx", BuildShapesFont(shapes), c.withBig ? "nippa1.shx" : "",
                              c.withBig ? BuildBigFont(big) : Bytes()));
        font.SetFontMetrics(0.3, 2.0, shpoint3(), 1.0, 0.1, 0, nullptr, 0.0, nullptr, nullptr);
        shx::SHGeneralFont copy(font);
        shx::SHGeneralFont& innerFont = c.throughCopy ? copy : font;
        shx::SHDrawHandler* inner = innerFont.AcquireSHDrawHandler();
        shx::SHDrawHandler* outer = font.AcquireSHDrawHandler();
        ASSERT_NE(inner, nullptr);
        ASSERT_NE(outer, nullptr);
        const std::vector<wchar_t>& text = c.withBig ? kanji : latin;
        for (wchar_t ch : text) ASSERT_TRUE(font.HasGlyph(ch)) << static_cast<int>(ch);
        ReentrantSink innerSink([](wchar_t) {}, {L'!'});
        inner->TextDraw(&innerSink);
        ReentrantSink sink([&](wchar_t ch) { innerFont.DrawChar(ch, inner); }, text);
        outer->TextDraw(&sink);
        // The outer text walks the same characters backwards, so each one the
        // sink draws is new to the store while an older one is running.
        for (int round = 0; round < 2; ++round)
            for (auto it = text.rbegin(); it != text.rend(); ++it) font.DrawChar(*it, outer);
        EXPECT_GT(sink.calls, 0);
        EXPECT_GT(innerSink.calls, 0);
        outer->Delete();
        inner->Delete();
    }
}

}  // namespace
