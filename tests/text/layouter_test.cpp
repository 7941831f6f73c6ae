// A Layouter lays out text after text into one reused Result: each call must
// give exactly what a fresh Layout gives, whatever came before it, and its
// measuring must give the same boxes and counts without the geometry.
#include "text/result_compare.h"
#include "text/text_fixture.h"

namespace shxtest {
namespace {

std::vector<text::Style> Styles() {
    std::vector<text::Style> styles(4);
    styles[1].height = 2.5;
    styles[1].rotation = 30;
    styles[1].oblique = 12;
    styles[1].width_factor = 0.7;
    styles[1].position = {4, -3};
    styles[2].halign = text::HAlign::kFit;
    styles[2].second = {50, 20};
    styles[3].halign = text::HAlign::kMiddle;
    styles[3].backward = true;
    styles[3].upside_down = true;
    return styles;
}

// Long texts before short ones, so that room left over from an earlier call
// would show; escapes, a tab, characters without a glyph and an empty line.
const char* const kTexts[] = {
    "The quick brown fox %%ujumps%%u over\tthe lazy dog 45%%d %%p0.5 %%c12\nand a second line",
    "x",
    "",
    "\xE4\xB8\xAD\xE6\x96\x87 %%oover%%o \xCE\xB1\xCE\xB2\n\nend",
};

TEST(TextLayouter, EveryCallGivesWhatAFreshLayoutGives) {
    TempDir dir;
    const std::vector<text::Font> fonts = {
        Bundled("linea"),
        Bundled("polyglot"),
        OpenOrFail(dir.Write("arcs.shx", ShapesFontOf({
                                              {'O', "", Program().Down().Vec(2, 0).Octant(2, 0x04).Vec(1, 8).End()},
                                              {'?', "", Program().Down().Vec(2, 4).End()},
                                          }))),
    };
    text::Layouter layouter, measurer;
    text::Result laid, measured;
    for (const text::Font& font : fonts) {
        for (const text::Style& style : Styles()) {
            for (const char* words : kTexts) {
                for (const std::string& t : {std::string(words), std::string("OO") + words}) {
                    SCOPED_TRACE(::testing::Message() << font.path() << " halign " << static_cast<int>(style.halign)
                                                      << ": " << t);
                    const text::Result fresh = LayoutOrFail(font, t, style);
                    text::Error e = layouter.Layout(font, t, style, text::Options(), laid);
                    ASSERT_EQ(text::ErrorCode::kNone, e.code) << e.message;
                    ExpectSameResult(fresh, laid);
                    e = measurer.Measure(font, t, style, text::Options(), measured);
                    ASSERT_EQ(text::ErrorCode::kNone, e.code) << e.message;
                    ExpectSameMeasures(fresh, measured, true);
                    EXPECT_TRUE(measured.segments.empty() && measured.arcs.empty() && measured.circles.empty());
                }
            }
        }
    }
}

// A failed call leaves the result empty with Layout's error, and the next
// call is as good as ever.
TEST(TextLayouter, FailuresAreLayoutsFailuresAndLeaveNothingBehind) {
    const text::Font font = Bundled("linea");
    text::Style tooLow;
    tooLow.height = -1;
    text::Options tight;
    tight.work_limit = 10;
    const struct {
        const char* what;
        text::Font font;
        std::string text;
        text::Style style;
        text::Options options;
    } cases[] = {
        {"text that is not UTF-8", font, "ab\xC3(", text::Style(), text::Options()},
        {"a style out of range", font, "ab", tooLow, text::Options()},
        {"a text past the work limit", font, std::string(200, 'W'), text::Style(), tight},
        {"no font", text::Font(), "ab", text::Style(), text::Options()},
    };
    text::Layouter layouter;
    text::Result out;
    for (const auto& c : cases) {
        for (bool measure : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.what << (measure ? " (measured)" : ""));
            ASSERT_EQ(text::ErrorCode::kNone, layouter.Layout(font, "Full", text::Style(), text::Options(), out).code);
            ASSERT_FALSE(out.glyphs.empty());
            const text::Expected<text::Result> fresh = text::Layout(c.font, c.text, c.style, c.options);
            ASSERT_FALSE(fresh.ok());
            const text::Error e = measure ? layouter.Measure(c.font, c.text, c.style, c.options, out)
                                          : layouter.Layout(c.font, c.text, c.style, c.options, out);
            EXPECT_EQ(fresh.error().code, e.code);
            EXPECT_EQ(fresh.error().message, e.message);
            EXPECT_EQ(fresh.error().offset, e.offset);
            EXPECT_TRUE(out.glyphs.empty() && out.lines.empty() && out.segments.empty() && out.missing.empty());
            EXPECT_TRUE(out.ink.empty());
            ASSERT_EQ(text::ErrorCode::kNone, layouter.Layout(font, "Again", text::Style(), text::Options(), out).code);
            ExpectSameResult(LayoutOrFail(font, "Again"), out);
        }
    }
}

}  // namespace
}  // namespace shxtest
