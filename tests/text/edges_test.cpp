// The text API at its edges: a font without an ascent, arcs whose extreme
// lies right beside an end, the tab width at its bound, the library-wide
// big-font class around a layout, over-long UTF-8 and out of memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <shx/allocator.h>
#include <shx/shx.h>
#include <shx/text.h>

#include "support/text_matrix_reset.h"
#include "text/text_fixture.h"

namespace {

using namespace shxtest;
using text::ErrorCode;

bool Finite(const text::Box& b) {
    return std::isfinite(b.min_x) && std::isfinite(b.min_y) && std::isfinite(b.max_x) && std::isfinite(b.max_y);
}

TEST(TextEdges, AFontWithoutAnAscentTakesOneUnitPerHeight) {
    TempDir dir;
    // Above 0, below 2: "A" is a stroke of 10 font units.
    const text::Font font = OpenOrFail(dir.Write("flat.shx", SmallShapesFont({{0, "flat", ShapesInfo(0, 2)}})));
    ASSERT_EQ(0, font.ascent());
    text::Style st;
    st.height = 3;
    const text::Result r = LayoutOrFail(font, "A\nA", st);
    ASSERT_EQ(2u, r.segments.size());
    EXPECT_DOUBLE_EQ(0.0, r.segments[0].from.y);
    EXPECT_DOUBLE_EQ(30.0, r.segments[0].to.y);
    // The second line one line spacing of 1.6 heights of one unit below.
    EXPECT_DOUBLE_EQ(-1.6 * 3, r.segments[1].from.y);
    EXPECT_TRUE(Finite(r.ink));
    EXPECT_TRUE(Finite(r.advance_box));
    EXPECT_DOUBLE_EQ(30.0 + 1.6 * 3, r.ink.max_y - r.ink.min_y);
}

// Every point of the arc, sampled finely, lies in the box, and the box is
// no bigger than the samples' (one glyph alone: the arc is all its ink).
void ExpectArcInside(const text::Arc& a, const text::Box& b) {
    const int n = 20000;
    const double inf = std::numeric_limits<double>::infinity();
    text::Box sampled{inf, inf, -inf, -inf};
    for (int i = 0; i <= n; ++i) {
        const double t = a.start + (a.end - a.start) * i / n;
        const double x = a.centre.x + a.axis_x.x * std::cos(t) + a.axis_y.x * std::sin(t);
        const double y = a.centre.y + a.axis_x.y * std::cos(t) + a.axis_y.y * std::sin(t);
        ASSERT_TRUE(x >= b.min_x - 1e-12 && x <= b.max_x + 1e-12 && y >= b.min_y - 1e-12 && y <= b.max_y + 1e-12)
            << "t=" << t << " (" << x << ", " << y << ") outside x " << b.min_x << ".." << b.max_x << " y "
            << b.min_y << ".." << b.max_y;
        sampled.min_x = std::min(sampled.min_x, x);
        sampled.max_x = std::max(sampled.max_x, x);
        sampled.min_y = std::min(sampled.min_y, y);
        sampled.max_y = std::max(sampled.max_y, y);
    }
    EXPECT_NEAR(sampled.min_x, b.min_x, 1e-6);
    EXPECT_NEAR(sampled.max_x, b.max_x, 1e-6);
    EXPECT_NEAR(sampled.min_y, b.min_y, 1e-6);
    EXPECT_NEAR(sampled.max_y, b.max_y, 1e-6);
}

TEST(TextEdges, AnArcsExtremeJustAfterItsStartIsInked) {
    TempDir dir;
    // Radius 10 from 89 degrees (octant 1 and 44 degrees) to octant 3: the
    // top of the circle lies one degree in.
    const text::Font font = OpenOrFail(
        dir.Write("arc.shx", SmallShapesFont({{'B', "", Program().Down().Fraction(250, 0, 0, 10, 0x12).End()}})));
    struct Case {
        double rotation, width;
        bool backward, upside;
    };
    const Case cases[] = {{0, 1, false, false},  {90, 1, false, false}, {180, 1, false, false},
                          {-90, 1, false, false}, {720, 1, false, false}, {0, 1, true, false},
                          {0, 1, false, true},   {30, 1, true, true},   {0, 0.5, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rotation << " " << c.width << " " << c.backward << c.upside);
        text::Style st;
        st.height = 10;
        st.rotation = c.rotation;
        st.width_factor = c.width;
        st.backward = c.backward;
        st.upside_down = c.upside;
        const text::Result r = LayoutOrFail(font, "B", st);
        ASSERT_EQ(1u, r.arcs.size());
        ASSERT_EQ(1u, r.glyphs.size());
        ExpectArcInside(r.arcs[0], r.glyphs[0].ink);
        ExpectArcInside(r.arcs[0], r.lines[0].ink);
        ExpectArcInside(r.arcs[0], r.ink);
    }
}

TEST(TextEdges, TheTabWidthIsTakenUpToItsBound) {
    const text::Font font = Bundled("linea");
    text::Options o;
    o.tab_width = 1e6;
    const text::Result r = LayoutOrFail(font, "\tA", {}, o);
    ASSERT_EQ(2u, r.glyphs.size());
    EXPECT_DOUBLE_EQ(1e6, r.glyphs[1].origin.x);  // height 1: the stop a million heights along
    o.tab_width = std::nextafter(1e6, 2e6);
    const text::Expected<text::Result> beyond = text::Layout(font, "\tA", {}, o);
    ASSERT_FALSE(beyond.ok());
    EXPECT_EQ(ErrorCode::kInvalidArgument, beyond.error().code);
    EXPECT_NE(std::string::npos, beyond.error().message.find("tab width"));
}

// A host's classic pair keeps its big font's code page: a layout with a
// big font of another class in between changes none of its answers.
TEST(TextEdges, AClassicPairAnswersAsBeforeALayoutWithAnotherBigFont) {
    const text::Font japanese = [] {
        text::Expected<text::Font> f = text::Font::OpenBundled("linea", "nippa1");
        EXPECT_TRUE(f.ok());
        return *f;
    }();
    text::Expected<text::Font> chinese = text::Font::OpenBundled("linea", "hanzs1");
    ASSERT_TRUE(chinese.ok()) << chinese.error().message;
    ResetTextMatrix();
    Vorn::SHX::SHGeneralFont host;
    host.SetNormalFont(Widen(japanese.path()).c_str());
    host.SetExtFont(Widen(japanese.big_path()).c_str());
    ASSERT_TRUE(host.LoadFont());
    const wchar_t probes[] = {0x65E5, 0x672C, 0x3042, 0x30A2, 0x4E2D, 0x6587, 0xFF21};
    bool before[sizeof probes / sizeof probes[0]];
    for (std::size_t i = 0; i < sizeof probes / sizeof probes[0]; ++i) before[i] = host.HasGlyph(probes[i]);
    ASSERT_TRUE(before[0]);  // the sun through the Japanese code page

    const text::Result r = LayoutOrFail(*chinese, "\xE4\xB8\xAD\xE6\x96\x87");  // two Chinese characters
    EXPECT_TRUE(r.missing.empty());
    for (std::size_t i = 0; i < sizeof probes / sizeof probes[0]; ++i) {
        EXPECT_EQ(before[i], host.HasGlyph(probes[i])) << std::hex << static_cast<unsigned>(probes[i]);
    }
    ResetTextMatrix();
}

// Over-long forms and encoded surrogates are refused at their first byte,
// by every entry that takes UTF-8; the neighbours of each bound are taken.
TEST(TextEdges, OverLongUtf8AndEncodedSurrogatesAreRefusedWhereTheyStart) {
    const text::Font font = Bundled("linea");
    struct Bad {
        std::string text;
        std::int64_t offset;
        const char* reason;
    };
    const char* longForm = "over-long or out-of-range";
    const Bad bad[] = {
        {"a\xE0\x80\x80" "b", 1, longForm},   // U+0000 in three bytes
        {"ab\xF0\x8F\xBF\xBF", 2, longForm},  // U+FFFF in four bytes
        {"\xED\xA0\x80", 0, longForm},        // U+D800
        {"x\xED\xBF\xBF", 1, longForm},       // U+DFFF
        {"abc\xE0\x9F\xBF", 3, longForm},     // U+07FF in three bytes
        {"\xF4\x90\x80\x80", 0, longForm},    // beyond U+10FFFF
        // Leads that start no character at all.
        {"\xC1\xBF", 0, "byte 0xC1"},
        {"\xF5\x80\x80\x80", 0, "byte 0xF5"},
    };
    text::Layouter reused;
    for (const Bad& b : bad) {
        SCOPED_TRACE(::testing::PrintToString(b.text));
        const text::Expected<text::Result> r = text::Layout(font, std::string_view(b.text), text::Style());
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(ErrorCode::kInvalidText, r.error().code);
        EXPECT_EQ(b.offset, r.error().offset);
        EXPECT_NE(std::string::npos, r.error().message.find("offset " + std::to_string(b.offset)));
        EXPECT_NE(std::string::npos, r.error().message.find(b.reason)) << r.error().message;
        const text::Expected<text::LayoutSummary> lines =
            text::LayoutLines(font, std::string_view(b.text), {}, {}, [](const text::Result&) { return true; });
        ASSERT_FALSE(lines.ok());
        EXPECT_EQ(b.offset, lines.error().offset);
        text::Result out;
        const text::Error e = reused.Layout(font, b.text, {}, {}, out);
        EXPECT_EQ(ErrorCode::kInvalidText, e.code);
        EXPECT_EQ(b.offset, e.offset);
    }
    struct Good {
        std::string text;
        char32_t code;
    };
    const Good good[] = {
        {"\xC2\x80", 0x80},         {"\xE0\xA0\x80", 0x800},         {"\xED\x9F\xBF", 0xD7FF},
        {"\xEE\x80\x80", 0xE000},   {"\xF0\x90\x80\x80", 0x10000},   {"\xF4\x8F\xBF\xBF", 0x10FFFF},
    };
    for (const Good& g : good) {
        SCOPED_TRACE(::testing::PrintToString(g.text));
        const text::Result r = LayoutOrFail(font, g.text);
        ASSERT_EQ(1u, r.glyphs.size());
        EXPECT_EQ(g.code, r.glyphs[0].code);
    }
}

// The host's allocator refusing every block from now on; the one before it
// comes back with the object.
class RefusingAllocator : public Vell::Objects::IMemoryAllocator {
public:
    RefusingAllocator() : previous_(Vell::Objects::ObjModel::mDefaultAllocator) {
        Vell::Objects::ObjModel::mDefaultAllocator = this;
    }
    ~RefusingAllocator() override { Vell::Objects::ObjModel::mDefaultAllocator = previous_; }
    void* Allocate(std::size_t) override {
        ++refused;
        return nullptr;
    }
    void Deallocate(void* start) override { previous_->Deallocate(start); }
    std::size_t GetAlignment() const override { return previous_->GetAlignment(); }
    int refused = 0;

private:
    Vell::Objects::IMemoryAllocator* previous_;
};

TEST(TextEdges, OutOfMemoryWhileDrawingIsAnErrorAndTheFontStaysUsable) {
    const text::Font font = Bundled("linea");
    {
        RefusingAllocator refusing;
        const text::Expected<text::Result> r = text::Layout(font, std::string_view("AB"), text::Style());
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(ErrorCode::kOutOfMemory, r.error().code);
        EXPECT_EQ("out of memory while drawing", r.error().message);
        EXPECT_GT(refusing.refused, 0);
        text::Layouter reused;
        text::Result out;
        EXPECT_EQ(ErrorCode::kOutOfMemory, reused.Measure(font, "AB", {}, {}, out).code);
        EXPECT_TRUE(out.glyphs.empty());
    }
    EXPECT_EQ(2u, LayoutOrFail(font, "AB").glyphs.size());
}

}  // namespace
