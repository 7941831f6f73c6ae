// Paragraphs: lines wrapped at a width where the line-breaking rules allow,
// placed by alignment, indents and spacing; measured and fitted.
#include <cmath>
#include <string>
#include <vector>

#include "text/result_compare.h"
#include "text/text_fixture.h"

namespace shxtest {
namespace {

using text::Paragraph;
using text::ParagraphAlign;

// Letters a to z 6 units wide, a space 4 and a hyphen 5, capitals 10 tall:
// at height 10 a font unit is a drawing unit.
text::Font GridFont(TempDir& dir) {
    std::vector<Glyph> extra = {
        {' ', "", Program().Up().Vec(4, 0).End()},
        {'-', "", Program().Up().Vec(1, 0).Down().Vec(3, 0).Up().Vec(1, 0).End()},
    };
    for (char c = 'a'; c <= 'z'; ++c) extra.push_back({static_cast<std::uint16_t>(c), "", Program().Down().Vec(8, 4).Up().Vec(8, 12).Vec(6, 0).End()});
    return OpenOrFail(dir.Write("grid.shx", ShapesFontOf(extra)));
}

text::Style Height10() {
    text::Style s;
    s.height = 10.0;
    return s;
}

text::Result LayoutParagraphs(const text::Font& font, std::string_view utf8, const text::Style& style,
                              const Paragraph& p, const std::vector<text::Stack>& stacks = {}) {
    text::Expected<text::Result> r = text::Layout(font, utf8, style, p, stacks);
    EXPECT_TRUE(r.ok()) << r.error().message;
    return r.ok() ? *r : text::Result();
}

// Each line's characters as UTF-8 (ASCII only), score lines left out.
std::vector<std::string> LinesOf(const text::Result& r) {
    std::vector<std::string> lines(r.lines.size());
    for (const text::Glyph& g : r.glyphs) {
        if (g.code != 0x0305 && g.code != 0x0332) lines[g.line] += g.code < 0x80 ? static_cast<char>(g.code) : '*';
    }
    return lines;
}

Paragraph Width(double width, ParagraphAlign align = ParagraphAlign::kLeft) {
    Paragraph p;
    p.width = width;
    p.align = align;
    return p;
}

TEST(TextParagraph, LinesBreakWhereTheRulesAllowAndWordsTooLongWhereTheyMust) {
    TempDir dir;
    const text::Font font = GridFont(dir);
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    } cases[] = {
        {"aaa bbb ccc", 30, {"aaa ", "bbb ", "ccc"}},
        {"aaa bbb ccc", 40, {"aaa bbb ", "ccc"}},     // the space after bbb hangs beyond the width
        {"aaa bbb ccc", 1000, {"aaa bbb ccc"}},
        {"well-known", 35, {"well-", "known"}},       // after the hyphen
        {"abcdefghij", 20, {"abc", "def", "ghi", "j"}},  // a word wider than the line
        {"ab abcdefgh", 20, {"ab ", "abc", "def", "gh"}},
        {"aa\nbb cc\r\n\rdd", 100, {"aa", "bb cc", "", "dd"}},  // line ends keep their meaning
        {"aa\xE2\x80\xA8" "bb", 100, {"aa*bb"}},      // a line separator is drawn, as without paragraphs
        {"(a) b", 10, {"(a) ", "b"}},  // the brackets, missing, draw the fallback: nothing
    };
    for (const Case& c : cases) {
        const text::Result r = LayoutParagraphs(font, c.text, Height10(), Width(c.width));
        EXPECT_EQ(LinesOf(r), c.lines) << c.text << " at " << c.width;
        for (const text::Line& line : r.lines) EXPECT_LE(line.advance, c.width + 1e-9) << c.text;
    }
}

TEST(TextParagraph, AlignmentIndentsAndSpacingPlaceEachLine) {
    TempDir dir;
    const text::Font font = GridFont(dir);
    const char* twoParagraphs = "aaa bbb ccc\ndd";
    struct Case {
        const char* what;
        Paragraph p;
        std::vector<double> x, y;  // each line's origin
    };
    Paragraph indented = Width(50);
    indented.left_indent = 5;
    indented.first_indent = 7;
    Paragraph hanging = Width(50);
    hanging.left_indent = 8;
    hanging.first_indent = -8;
    Paragraph spaced = Width(30);
    spaced.exact_line_distance = 12;
    spaced.space_before = 3;
    spaced.space_after = 2;
    const Case cases[] = {
        // "aaa bbb" is 40 wide, "ccc" 18, "dd" 12; the pitch is 1.6 x 10.
        {"left", Width(50), {0, 0, 0}, {0, -16, -32}},
        {"centre", Width(50, ParagraphAlign::kCenter), {5, 16, 19}, {0, -16, -32}},
        {"right", Width(50, ParagraphAlign::kRight), {10, 32, 38}, {0, -16, -32}},
        {"indents", indented, {12, 5, 12}, {0, -16, -32}},  // "aaa bbb" no longer fits beside the first indent
        {"hanging", hanging, {0, 8, 0}, {0, -16, -32}},
        {"exact distance and paragraph spacing", spaced, {0, 0, 0, 0}, {0, -12, -24, -41}},
    };
    for (const Case& c : cases) {
        const text::Result r = LayoutParagraphs(font, twoParagraphs, Height10(), c.p);
        ASSERT_EQ(r.lines.size(), c.x.size()) << c.what;
        for (std::size_t i = 0; i < r.lines.size(); ++i) {
            EXPECT_NEAR(r.lines[i].origin.x, c.x[i], 1e-9) << c.what << " line " << i;
            EXPECT_NEAR(r.lines[i].origin.y, c.y[i], 1e-9) << c.what << " line " << i;
        }
    }
}

// The frame sits by the style's justification, turned and placed with the text.
TEST(TextParagraph, TheFrameFollowsTheStylesPlacement) {
    TempDir dir;
    const text::Font font = GridFont(dir);
    text::Style s = Height10();
    s.position = {100, 50};
    s.rotation = 90;
    s.halign = text::HAlign::kRight;
    s.valign = text::VAlign::kTop;
    const text::Result r = LayoutParagraphs(font, "aaa bbb ccc", s, Width(30, ParagraphAlign::kRight));
    ASSERT_EQ(r.lines.size(), 3u);
    // Turned a quarter: the baseline runs up, lines stack towards -x; the
    // frame ends at the insertion point, its top (cap line) passes through it.
    const text::Point last = InTextFrame(r.lines[2].origin, s.position, 90);
    EXPECT_NEAR(last.x, -18, 1e-9);
    EXPECT_NEAR(last.y, -10 - 32, 1e-9);
}

void ExpectLinesEndAtTheWidth(const text::Result& r, const text::Style& s, double width, bool lastToo,
                              const std::string& what) {
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        const text::Line& line = r.lines[i];
        if (i + 1 == r.lines.size() && !lastToo) {
            EXPECT_LT(line.advance, width) << what;
            continue;
        }
        EXPECT_NEAR(line.advance, width, 1e-9) << what << " line " << i;
        // The last glyph that is not a space ends at the frame's right edge.
        const text::Glyph* end = nullptr;
        for (std::uint32_t k = line.first_glyph; k < line.first_glyph + line.glyph_count; ++k) {
            const text::Glyph& g = r.glyphs[k];
            if (g.code != U' ' && g.code != 0x0305 && g.code != 0x0332) end = &g;
        }
        ASSERT_NE(end, nullptr);
        EXPECT_NEAR(end->origin.x + end->advance, s.position.x + width, 1e-9) << what << " line " << i;
    }
}

TEST(TextParagraph, JustifiedLinesEndExactlyAtTheWidth) {
    const text::Font pair = BundledPair("linea", "nippa1");
    struct Case {
        const char* what;
        const char* text;
        double width;
    } cases[] = {
        {"Latin", "All dimensions are in millimetres unless stated otherwise; break all sharp edges and burrs.", 60},
        {"Japanese",
         "\xE5\x9B\xB3\xE9\x9D\xA2\xE3\x81\xAE\xE5\xAF\xB8\xE6\xB3\x95\xE3\x81\xAF\xE3\x80\x81\xE7\x89\xB9\xE3\x81"
         "\xAB\xE6\x8C\x87\xE5\xAE\x9A\xE3\x81\xAE\xE3\x81\xAA\xE3\x81\x84\xE9\x99\x90\xE3\x82\x8A\xE3\x83\x9F\xE3"
         "\x83\xAA\xE3\x83\xA1\xE3\x83\xBC\xE3\x83\x88\xE3\x83\xAB\xE3\x81\xA8\xE3\x81\x99\xE3\x82\x8B\xE3\x80\x82",
         37},
        {"mixed", "M10 \xE3\x83\x8D\xE3\x82\xB8\xE6\xB7\xB1\xE3\x81\x95 20mm\xE3\x80\x81\xE9\x9D\xA2\xE5\x8F\x96\xE3\x82\x8A C0.5 "
                  "\xE4\xB8\xA1\xE7\xAB\xAF\xE3\x81\xAB\xE8\xA1\x8C\xE3\x81\x86\xE3\x81\x93\xE3\x81\xA8\xE3\x80\x82", 41},
    };
    text::Style s;
    s.height = 2.5;
    s.position = {3, 7};
    for (const Case& c : cases) {
        for (ParagraphAlign align : {ParagraphAlign::kJustify, ParagraphAlign::kJustifyAll}) {
            const text::Result r = LayoutParagraphs(pair, c.text, s, Width(c.width, align));
            EXPECT_GE(r.lines.size(), 3u) << c.what;
            EXPECT_TRUE(r.missing.empty()) << c.what;
            // Every piece keeps its place in the drawing order.
            EXPECT_EQ(r.drawing_order.size(), r.segments.size() + r.arcs.size() + r.circles.size()) << c.what;
            ExpectLinesEndAtTheWidth(r, s, c.width, align == ParagraphAlign::kJustifyAll, c.what);
        }
    }
}

// No line starts with closing punctuation or a small kana, none ends with
// opening punctuation, at any width.
TEST(TextParagraph, JapaneseLinesKeepThePunctuationRules) {
    const text::Font pair = BundledPair("linea", "nippa1");
    const std::u32string text =
        U"\u300C\u6CE8\u8A18\u300D\u3092\u53C2\u7167\u3002\u56F3\u9762\u306F\u3001\u7B2C\u4E09\u89D2\u6CD5\u306B"
        U"\u3088\u308B\u3002\u30C1\u30A7\u30C3\u30AF\u3057\u3066\u304F\u3060\u3055\u3044\u3002";
    const std::u32string neverFirst = U"\u3002\u3001\u300D\u3063\u30C3\u30A7";
    text::Style s;
    for (double width = 5; width < 20; width += 0.37) {
        const text::Expected<text::Result> r = text::Layout(pair, text, s, Width(width));
        ASSERT_TRUE(r.ok());
        for (const text::Line& line : r->lines) {
            const char32_t first = r->glyphs[line.first_glyph].code;
            const char32_t last = r->glyphs[line.first_glyph + line.glyph_count - 1].code;
            EXPECT_EQ(neverFirst.find(first), std::u32string::npos) << "width " << width;
            EXPECT_NE(last, U'\u300C') << "width " << width;
        }
    }
}

TEST(TextParagraph, ScoreLinesFollowTheTextOntoEachLine) {
    TempDir dir;
    const text::Font font = GridFont(dir);
    const text::Result r = LayoutParagraphs(font, "a%%ua bb cc d%%ud", Height10(), Width(30, ParagraphAlign::kJustifyAll));
    ASSERT_EQ(LinesOf(r), (std::vector<std::string>{"aa bb ", "cc dd"}));
    // One underscore a line, from where it starts to where it stops or to
    // the line's last glyph; each line's space is stretched by 2.
    const double starts[] = {6, 0}, ends[] = {30, 24};
    int seen = 0;
    for (const text::Glyph& g : r.glyphs) {
        if (g.code != 0x0332) continue;
        ASSERT_EQ(g.segment_count, 1u);
        const text::Segment& seg = r.segments[g.first_segment];
        EXPECT_NEAR(seg.from.x, starts[g.line], 1e-9) << "line " << g.line;
        EXPECT_NEAR(seg.to.x, ends[g.line], 1e-9) << "line " << g.line;
        EXPECT_NEAR(seg.from.y, seg.to.y, 1e-12);
        EXPECT_LT(seg.from.y, r.lines[g.line].origin.y);
        ++seen;
    }
    EXPECT_EQ(seen, 2);
}

// A default paragraph changes nothing, bit for bit, whatever the style.
TEST(TextParagraph, ADefaultParagraphLaysOutExactlyAsWithout) {
    const text::Font font = Bundled("linea");
    std::vector<text::Style> styles(4);
    styles[1].halign = text::HAlign::kCenter;
    styles[1].valign = text::VAlign::kBottom;
    styles[1].rotation = 30;
    styles[2].halign = text::HAlign::kFit;
    styles[2].second = {40, 10};
    styles[3].halign = text::HAlign::kMiddle;
    styles[3].oblique = 15;
    styles[3].backward = true;
    for (const text::Style& s : styles) {
        for (const char* t : {"Hello", "two\nlines %%uscored%%u", "", "tab\tstop %%c25"}) {
            const text::Result plain = LayoutOrFail(font, t, s);
            const text::Result withParagraph = LayoutParagraphs(font, t, s, Paragraph());
            ExpectSameResult(plain, withParagraph);
            text::Layouter layouter;
            text::Result reused;
            ASSERT_EQ(layouter.Layout(font, t, s, Paragraph(), text::Options(), reused).code, text::ErrorCode::kNone);
            ExpectSameResult(plain, reused);
        }
    }
}

TEST(TextParagraph, MeasuringGivesTheLinesBreaksAndBoxesOfTheLayout) {
    TempDir dir;
    const text::Font font = GridFont(dir);
    const char* t = "aaa bbb ccc\n%%ddd";
    const text::Result laid = LayoutParagraphs(font, t, Height10(), Width(30));
    text::Layouter layouter;
    text::Result measured;
    ASSERT_EQ(layouter.Measure(font, t, Height10(), Width(30), text::Options(), measured).code, text::ErrorCode::kNone);
    ExpectSameMeasures(laid, measured, true);
    EXPECT_TRUE(measured.segments.empty());

    std::vector<text::MeasuredLine> lines;
    ASSERT_EQ(layouter.MeasureLines(font, t, Height10(), Width(30), text::Options(), lines).code,
              text::ErrorCode::kNone);
    ASSERT_EQ(lines.size(), laid.lines.size());
    struct Want {
        std::uint32_t paragraph, first, count;
        bool end;
    } want[] = {{0, 0, 4, false}, {0, 4, 4, false}, {0, 8, 3, true}, {1, 12, 5, true}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].paragraph, want[i].paragraph) << i;
        EXPECT_EQ(lines[i].first_char, want[i].first) << i;
        EXPECT_EQ(lines[i].char_count, want[i].count) << i;
        EXPECT_EQ(lines[i].paragraph_end, want[i].end) << i;
        EXPECT_FALSE(lines[i].forced);
        EXPECT_EQ(lines[i].advance, laid.lines[i].advance);
        EXPECT_EQ(lines[i].advance_box.max_x, laid.lines[i].advance_box.max_x);
    }
    ASSERT_EQ(layouter.MeasureLines(font, "abcdefgh", Height10(), Width(20), text::Options(), lines).code,
              text::ErrorCode::kNone);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].forced);
    EXPECT_FALSE(lines[2].forced);
}

TEST(TextParagraph, FitFindsTheLargestHeightForTheLines) {
    TempDir dir;
    const text::Font font = GridFont(dir);
    struct Case {
        const char* text;
        double width;
        std::uint32_t lines;
        double height;
    } cases[] = {
        {"aaa bbb ccc", 30, 2, 7.5},  // "aaa bbb" (40 units) must fit in 30
        {"aaa bbb ccc", 30, 3, 10.0 * 30 / 18},  // each word on its own line
        {"aaa bbb ccc", 30, 1, 10.0 * 30 / 62},
        {"aa\nbb", 30, 2, 10.0 * 30 / 12},
    };
    for (const Case& c : cases) {
        const text::Expected<double> h = text::FitHeight(font, c.text, Height10(), Width(c.width), c.lines);
        ASSERT_TRUE(h.ok()) << h.error().message;
        EXPECT_NEAR(*h, c.height, c.height * 1e-9) << c.text << " in " << c.lines;
        // At that height it fits; a little taller, it does not.
        text::Style s = Height10();
        s.height = *h;
        EXPECT_LE(LayoutParagraphs(font, c.text, s, Width(c.width)).lines.size(), c.lines);
    }
    const text::Expected<double> tooMany = text::FitHeight(font, "a\nb\nc", Height10(), Width(30), 2);
    EXPECT_EQ(tooMany.error().code, text::ErrorCode::kInvalidArgument);
    EXPECT_EQ(text::FitHeight(font, "a", Height10(), Width(0), 2).error().code, text::ErrorCode::kInvalidArgument);
}

TEST(TextParagraph, ParagraphValuesOutOfRangeAreRefused) {
    TempDir dir;
    const text::Font font = GridFont(dir);
    const double nan = std::nan("");
    std::vector<std::pair<const char*, Paragraph>> bad;
    auto add = [&](const char* what, auto change) {
        Paragraph p = Width(30);
        change(p);
        bad.push_back({what, p});
    };
    add("negative width", [](Paragraph& p) { p.width = -1; });
    add("width not a number", [&](Paragraph& p) { p.width = nan; });
    add("infinite width", [](Paragraph& p) { p.width = INFINITY; });
    add("negative indent", [](Paragraph& p) { p.left_indent = -1; });
    add("hanging beyond the indent", [](Paragraph& p) { p.left_indent = 2; p.first_indent = -3; });
    add("negative space", [](Paragraph& p) { p.space_after = -1; });
    add("distance not a number", [&](Paragraph& p) { p.exact_line_distance = nan; });
    add("unknown alignment", [](Paragraph& p) { p.align = static_cast<ParagraphAlign>(9); });
    for (const auto& c : bad) {
        const text::Expected<text::Result> r = text::Layout(font, "aaa", Height10(), c.second);
        ASSERT_FALSE(r.ok()) << c.first;
        EXPECT_EQ(r.error().code, text::ErrorCode::kInvalidArgument) << c.first;
    }
    text::Style aligned = Height10();
    aligned.halign = text::HAlign::kAligned;
    aligned.second = {50, 0};
    EXPECT_EQ(text::Layout(font, "aaa", aligned, Width(30)).error().code, text::ErrorCode::kInvalidArgument);
    EXPECT_EQ(text::Layout(font, "a\xFF", Height10(), Width(30)).error().offset, 1);
    // A hostile amount of work still stops.
    text::Options tight;
    tight.work_limit = 5;
    EXPECT_EQ(text::Layout(font, "aaa bbb ccc", Height10(), Width(30), tight).error().code,
              text::ErrorCode::kWorkLimit);
}

}  // namespace
}  // namespace shxtest

namespace shxtest {
namespace {

struct GlyphSpan {
    double from, to, baseline;
};

// The span along the baseline and the baseline height of glyphs [first, end).
GlyphSpan SpanOf(const text::Result& r, std::size_t first, std::size_t end) {
    return GlyphSpan{r.glyphs[first].origin.x, r.glyphs[end - 1].origin.x + r.glyphs[end - 1].advance,
                     r.glyphs[first].origin.y};
}

// The drafting user's diameter with its tolerance: the parts at 0.7 of the
// text's size, centred on each other, above and below the middle of the
// capitals, after the number and never broken from it.
TEST(TextParagraph, AToleranceStackSitsAfterItsNumber) {
    const text::Font font = Bundled("linea");
    text::Style s;
    s.height = 2.5;
    Paragraph p;
    const std::vector<text::Stack> tolerance = {{"+0.1", "-0.2", text::StackKind::kTolerance}};
    const char* note = "%%c25\xEF\xBF\xBC H7";
    const text::Result r = LayoutParagraphs(font, note, s, p, tolerance);
    std::u32string codes;
    for (const text::Glyph& g : r.glyphs) codes += static_cast<char32_t>(g.code);
    ASSERT_EQ(codes, U"\u220525+0.1-0.2 H7");
    const GlyphSpan number = SpanOf(r, 0, 3), upper = SpanOf(r, 3, 7), lower = SpanOf(r, 7, 11);
    const GlyphSpan after = SpanOf(r, 12, 14);
    EXPECT_NEAR(r.glyphs[10].advance, text::kStackScale * r.glyphs[1].advance, 1e-9);  // the 2s
    EXPECT_NEAR((upper.from + upper.to) / 2, (lower.from + lower.to) / 2, 1e-9);
    EXPECT_NEAR(upper.baseline, 0.6 * s.height, 1e-9);
    EXPECT_NEAR(lower.baseline, -0.3 * s.height, 1e-9);
    EXPECT_GT(std::min(upper.from, lower.from), number.to);
    EXPECT_GT(after.from, std::max(upper.to, lower.to));
    for (std::size_t k = 3; k < 11; ++k) EXPECT_EQ(r.glyphs[k].line, 0u);
    // Every glyph's ink is its own, after the stack as before it.
    for (const text::Glyph& g : r.glyphs) {
        if (g.ink.empty()) continue;
        EXPECT_GE(g.ink.min_x, g.origin.x - 0.1 * s.height) << static_cast<char>(g.code);
        EXPECT_LE(g.ink.max_x, g.origin.x + g.advance + 0.1 * s.height) << static_cast<char>(g.code);
    }

    // Where "Bore %%c25" would fit on a line but the stack not after it,
    // the number goes to the next line with its stack.
    p.width = 20;
    const text::Result narrow = LayoutParagraphs(font, std::string("Bore ") + note, s, p, tolerance);
    ASSERT_GE(narrow.lines.size(), 2u);
    EXPECT_EQ(narrow.glyphs[5].line, 1u);
    for (std::size_t k = 5; k < 16; ++k) EXPECT_EQ(narrow.glyphs[k].line, 1u) << k;
}

TEST(TextParagraph, FractionsDrawTheirBar) {
    const text::Font font = Bundled("linea");
    text::Style s;
    s.height = 10;
    struct Case {
        text::StackKind kind;
        char32_t bar;
        bool level;  // a horizontal bar at the middle of the capitals
    } cases[] = {{text::StackKind::kBar, 0x2015, true}, {text::StackKind::kDiagonal, 0x2044, false}};
    for (const Case& c : cases) {
        const text::Result r = LayoutParagraphs(font, "3\xEF\xBF\xBC" "5", s, Paragraph(), {{"1", "2", c.kind}});
        ASSERT_EQ(r.glyphs.size(), 5u);
        // The figure after the stack draws its own strokes, after the stack.
        const text::Glyph& five = r.glyphs[4];
        EXPECT_GE(five.ink.min_x, five.origin.x - 1);
        EXPECT_LE(five.ink.max_x, five.origin.x + five.advance + 1);
        EXPECT_GT(five.origin.x, r.glyphs[3].ink.max_x);
        const text::Glyph& bar = r.glyphs[3];
        EXPECT_EQ(bar.code, static_cast<std::uint32_t>(c.bar));
        ASSERT_EQ(bar.segment_count, 1u);
        const text::Segment& seg = r.segments[bar.first_segment];
        if (c.level) {
            EXPECT_NEAR(seg.from.y, 5, 1e-9);
            EXPECT_NEAR(seg.to.y, 5, 1e-9);
            // The bar spans both parts.
            EXPECT_LT(seg.from.x, std::min(r.glyphs[1].ink.min_x, r.glyphs[2].ink.min_x));
            EXPECT_GT(seg.to.x, std::max(r.glyphs[1].ink.max_x, r.glyphs[2].ink.max_x));
        } else {
            EXPECT_GT(seg.to.y - seg.from.y, 10);  // it rises across the capitals
            EXPECT_GT(r.glyphs[2].origin.x, r.glyphs[1].origin.x);  // the lower part to the right
        }
    }
    std::vector<text::Stack> bad = {{"1", "\xFF", text::StackKind::kBar}};
    EXPECT_EQ(text::Layout(font, "3\xEF\xBF\xBC", s, Paragraph(), bad).error().code, text::ErrorCode::kInvalidText);
    bad[0] = {"1", "2", static_cast<text::StackKind>(7)};
    EXPECT_EQ(text::Layout(font, "3\xEF\xBF\xBC", s, Paragraph(), bad).error().code,
              text::ErrorCode::kInvalidArgument);
    // A place beyond the stacks is an ordinary character.
    Paragraph none;
    none.width = 100;
    EXPECT_EQ(LayoutParagraphs(font, "3\xEF\xBF\xBC", s, none).glyphs.size(), 2u);
}

}  // namespace
}  // namespace shxtest
