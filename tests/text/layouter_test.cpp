// A Layouter lays out text after text into one reused Result: each call must
// give exactly what a fresh Layout gives, whatever came before it, and its
// measuring must give the same boxes and counts without the geometry.
#include "text/result_compare.h"
#include "text/text_fixture.h"

namespace shxtest {
namespace {

std::vector<text::Style> Styles() {
    // Entry 0 stays at the defaults. The others change different fields, so a value kept from the
    // style before would show in the next layout.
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
    // The third font builds its O with an octant, for curved geometry next to the bundled fonts;
    // its '?' is a plain stroke.
    const std::vector<text::Font> fonts = {
        Bundled("linea"),
        Bundled("polyglot"),
        OpenOrFail(dir.Write("arcs.shx", ShapesFontOf({
                                              {'O', "", Program().Down().Vec(2, 0).Octant(2, 0x04).Vec(1, 8).End()},
                                              {'?', "", Program().Down().Vec(2, 4).End()},
                                          }))),
    };
    // These live outside the loops on purpose, since reuse across fonts, styles and texts is what
    // is tested: 3 fonts, 4 styles, 4 texts and 2 variants make 96 calls on each. Laying out and
    // measuring have separate objects, so each sees an unbroken run of its own kind of call.
    text::Layouter layouter, measurer;
    text::Result laid, measured;
    for (const text::Font& font : fonts) {
        for (const text::Style& style : Styles()) {
            for (const char* words : kTexts) {
                // The second variant puts "OO" in front, so the octant glyph is used with every
                // text, and the empty text also gets a variant with characters.
                for (const std::string& t : {std::string(words), std::string("OO") + words}) {
                    SCOPED_TRACE(::testing::Message() << font.path() << " halign " << static_cast<int>(style.halign)
                                                      << ": " << t);
                    // The reference is made anew on each pass by the free Layout function, so it
                    // owes nothing to the two reused objects.
                    const text::Result fresh = LayoutOrFail(font, t, style);
                    text::Error e = layouter.Layout(font, t, style, text::Options(), laid);
                    // A failed call would make the comparison below meaningless, so the whole test
                    // stops here.
                    ASSERT_EQ(text::ErrorCode::kNone, e.code) << e.message;
                    ExpectSameResult(fresh, laid);
                    e = measurer.Measure(font, t, style, text::Options(), measured);
                    ASSERT_EQ(text::ErrorCode::kNone, e.code) << e.message;
                    ExpectSameMeasures(fresh, measured, true);
                    // ExpectSameMeasures does not look at the geometry lists, so their emptiness
                    // is checked separately.
                    EXPECT_TRUE(measured.segments.empty() && measured.arcs.empty() && measured.circles.empty());
                }
            }
        }
    }
}

void ExpectNear(const text::Point& a, const text::Point& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-9 * (1 + std::fabs(a.x))) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9 * (1 + std::fabs(a.y))) << what;
}

// A host that lays out a long text a line at a time (on several threads, as
// the tool does) gets each line where Layout puts it in the whole text, for
// every justification, mirroring and slant; aligned and fit text, whose
// widest line sets the scale, from the widest advance it measured itself.
TEST(TextLayouter, EachLineLaidOutAloneSitsWhereTheWholeTextPutsIt) {
    const text::Font font = Bundled("linea");
    std::vector<text::Style> styles = Styles();
    for (text::VAlign v : {text::VAlign::kBottom, text::VAlign::kMiddle, text::VAlign::kTop}) {
        text::Style s;
        s.halign = text::HAlign::kRight;
        s.valign = v;
        s.upside_down = v == text::VAlign::kTop;
        s.rotation = 15;
        styles.push_back(s);
    }
    styles.push_back(styles[2]);
    styles.back().halign = text::HAlign::kAligned;
    styles.back().oblique = -20;
    const std::vector<std::string> lines = {"First line, the widest of them", "", "gjpqy", "%%uend%%u"};
    std::string whole;
    for (std::size_t i = 0; i < lines.size(); ++i) whole += (i ? "\n" : "") + lines[i];
    text::Layouter layouter;
    for (const text::Style& style : styles) {
        SCOPED_TRACE(::testing::Message() << "halign " << static_cast<int>(style.halign) << " valign "
                                          << static_cast<int>(style.valign));
        const text::Result all = LayoutOrFail(font, whole, style);
        text::Style left = style;
        left.halign = text::HAlign::kLeft;
        text::LinePlace place;
        place.count = lines.size();
        text::Result one;
        for (const std::string& line : lines) {
            ASSERT_EQ(text::ErrorCode::kNone, layouter.MeasureLine(font, line, left, text::Options(), {}, one).code);
            place.widest = std::max(place.widest, one.lines.front().advance);
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            place.index = i;
            ASSERT_EQ(text::ErrorCode::kNone, layouter.LayoutLine(font, lines[i], style, text::Options(), place, one).code);
            ASSERT_EQ(one.lines.size(), 1u);
            const text::Line& want = all.lines[i];
            ExpectNear(want.origin, one.lines.front().origin, "line origin");
            EXPECT_NEAR(want.advance, one.lines.front().advance, 1e-9);
            ASSERT_EQ(want.glyph_count, one.glyphs.size());
            for (std::size_t k = 0; k < one.glyphs.size(); ++k) {
                const text::Glyph& g = all.glyphs[want.first_glyph + k];
                EXPECT_EQ(one.glyphs[k].line, i);
                ASSERT_EQ(g.segment_count, one.glyphs[k].segment_count);
                for (std::uint32_t n = 0; n < g.segment_count; ++n) {
                    ExpectNear(all.segments[g.first_segment + n].from,
                               one.segments[one.glyphs[k].first_segment + n].from, "segment");
                    ExpectNear(all.segments[g.first_segment + n].to, one.segments[one.glyphs[k].first_segment + n].to,
                               "segment");
                }
            }
        }
    }
    // A line holding a line end, or a place past the text's lines, is refused.
    const text::LinePlace past{3, 3, 0.0};
    text::Result out;
    EXPECT_EQ(text::ErrorCode::kInvalidArgument,
              layouter.LayoutLine(font, "a\nb", text::Style(), text::Options(), {}, out).code);
    EXPECT_EQ(text::ErrorCode::kInvalidArgument,
              layouter.LayoutLine(font, "a", text::Style(), text::Options(), past, out).code);
    EXPECT_TRUE(out.lines.empty());
}

// A failed call leaves the result empty with Layout's error, and the next
// call is as good as ever.
TEST(TextLayouter, FailuresAreLayoutsFailuresAndLeaveNothingBehind) {
    const text::Font font = Bundled("linea");
    text::Style tooLow;
    tooLow.height = -1;
    text::Options tight;
    tight.work_limit = 10;
    // Each row carries its own font, so that the last one can hold a default-constructed Font that
    // was never opened.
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
        // Both entry points share one layouter, so the good Layout that follows a failed Measure
        // also shows that measuring does not stick.
        for (bool measure : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.what << (measure ? " (measured)" : ""));
            // Fills the result first. Without glyphs in it beforehand, the emptiness checks after
            // the failure would prove nothing.
            ASSERT_EQ(text::ErrorCode::kNone, layouter.Layout(font, "Full", text::Style(), text::Options(), out).code);
            ASSERT_FALSE(out.glyphs.empty());
            const text::Expected<text::Result> fresh = text::Layout(c.font, c.text, c.style, c.options);
            // The free function must fail too, as its error is read below as the expected one.
            ASSERT_FALSE(fresh.ok());
            const text::Error e = measure ? layouter.Measure(c.font, c.text, c.style, c.options, out)
                                          : layouter.Layout(c.font, c.text, c.style, c.options, out);
            // Code, message and offset must all agree, so a caller can switch between the two ways
            // without seeing a different error.
            EXPECT_EQ(fresh.error().code, e.code);
            EXPECT_EQ(fresh.error().message, e.message);
            EXPECT_EQ(fresh.error().offset, e.offset);
            EXPECT_TRUE(out.glyphs.empty() && out.lines.empty() && out.segments.empty() && out.missing.empty());
            EXPECT_TRUE(out.ink.empty());
            // Same layouter and same result object straight after the failure, compared in full
            // with a fresh layout, start indexes included.
            ASSERT_EQ(text::ErrorCode::kNone, layouter.Layout(font, "Again", text::Style(), text::Options(), out).code);
            ExpectSameResult(LayoutOrFail(font, "Again"), out);
        }
    }
}

}  // namespace
}  // namespace shxtest
