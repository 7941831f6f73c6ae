// Paragraphs from the tool: `shx render --width` with every paragraph
// alignment writes the bytes the library's SVG writer writes for the same
// paragraph layout, a wrapped Japanese paragraph reads back as justified
// lines of ink, and bad paragraph values end with one line and exit 2.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <shx/output.h>
#include <shx/text.h>

#include "support/font_builder.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

namespace Text = Vorn::SHX::Text;

// Each test judges its output in one of three ways. Table cases state a paragraph twice, as
// command-line options and as library settings, and the two documents must be equal. Two tests
// have RenderSvg turn an SVG into a Picture and look for dark pixels, grouped into rows by
// InkBands or counted down a strip of columns by InkRunsInColumns. Refused options are judged by
// exit status and output alone.
const char* const kLatin = "All dimensions are in millimetres unless stated otherwise; break all sharp edges.";
const char* const kJapanese =
    "\xE5\x9B\xB3\xE9\x9D\xA2\xE3\x81\xAE\xE5\xAF\xB8\xE6\xB3\x95\xE3\x81\xAF\xE3\x80\x81\xE7\x89\xB9\xE3\x81\xAB"
    "\xE6\x8C\x87\xE5\xAE\x9A\xE3\x81\xAE\xE3\x81\xAA\xE3\x81\x84\xE9\x99\x90\xE3\x82\x8A\xE3\x83\x9F\xE3\x83\xAA"
    "\xE3\x83\xA1\xE3\x83\xBC\xE3\x83\x88\xE3\x83\xAB\xE3\x81\xA8\xE3\x81\x99\xE3\x82\x8B\xE3\x80\x82\xEF\xBC\x88"
    "\xE6\xB3\xA8\xE8\xA8\x98\xEF\xBC\x89\xE3\x82\x92\xE5\x8F\x82\xE7\x85\xA7\xE3\x81\x99\xE3\x82\x8B\xE3\x81\x93"
    "\xE3\x81\xA8\xE3\x80\x82\xE9\x9D\xA2\xE5\x8F\x96\xE3\x82\x8A\xE3\x81\xAF\xE4\xB8\xA1\xE7\xAB\xAF\xE3\x81\xAB"
    "\xE8\xA1\x8C\xE3\x81\x86\xE3\x80\x82";

// The options must say the same as style and paragraph, so a change to one side needs the other.
// The text height is in neither: the test sets 2.5 for both.
struct ParagraphCase {
    const char* what;
    std::string big;                  // the big font's bundled name, or empty
    std::string text;
    std::vector<std::string> options;  // the tool's placement and paragraph options
    Text::Style style;
    Text::Paragraph paragraph;
};

Text::Paragraph Wrapped(double width, Text::ParagraphAlign align) {
    Text::Paragraph p;
    p.width = width;
    p.align = align;
    return p;
}

TEST(ParagraphRenderTest, TheToolWritesTheLibrarysParagraphs) {
    shxtest::TempDir dir;
    using A = Text::ParagraphAlign;
    // Mirrors --left-indent 3, --first-indent 5 and --line-distance 7 of its case, on top of the
    // width and alignment.
    Text::Paragraph indented = Wrapped(40, A::kJustify);
    indented.left_indent = 3;
    indented.first_indent = 5;
    indented.exact_line_distance = 7;
    // The tool's --align center has to match two library settings at once, the placement's halign
    // and the paragraph's own alignment; the right-aligned case works the same way.
    Text::Style centred;
    centred.halign = Text::HAlign::kCenter;
    Text::Style turned;
    turned.rotation = 30;
    turned.valign = Text::VAlign::kTop;
    turned.position = {5, -2};
    Text::Style right;
    right.halign = Text::HAlign::kRight;
    const std::vector<ParagraphCase> cases = {
        {"justified Latin", "", kLatin, {"--width", "40", "--align", "justify"}, {}, Wrapped(40, A::kJustify)},
        {"fully justified Latin", "", kLatin, {"--width", "40", "--align", "justify-all"}, {},
         Wrapped(40, A::kJustifyAll)},
        {"centred lines", "", kLatin, {"--width", "40", "--align", "center"}, centred, Wrapped(40, A::kCenter)},
        {"right lines", "", kLatin, {"--width", "40", "--align", "right"}, right, Wrapped(40, A::kRight)},
        {"indents and a line distance", "", std::string(kLatin) + "\nSecond paragraph.",
         {"--width", "40", "--align", "justify", "--left-indent", "3", "--first-indent", "5", "--line-distance", "7"},
         {}, indented},
        {"justified Japanese, turned, from the top", "nippa1", kJapanese,
         {"--width", "30", "--align", "top-justify", "-r", "30", "--at=5,-2"}, turned, Wrapped(30, A::kJustify)},
    };
    for (const ParagraphCase& c : cases) {
        const std::string path = dir.Path("tool.svg");
        // Every value here that shapes the drawing is repeated on the library side below, in the
        // style's height or in SvgOptions; only --measure strokes has no counterpart set there.
        std::vector<std::string> args = {"render", "-f", "linea", "-H", "2.5", "--margin", "1", "--stroke-width",
                                         "0.2", "--scale", "4", "--measure", "strokes", "-o", path};
        if (!c.big.empty()) args.insert(args.end(), {"-b", c.big});
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(c.text);
        const RunResult r = RunTool(args);
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.err, "") << c.what;

        Text::Expected<Text::Font> font = Text::Font::OpenBundled("linea", c.big);
        ASSERT_TRUE(font) << font.error().message;
        Text::Style style = c.style;
        style.height = 2.5;
        const Text::Expected<Text::Result> laid = Text::Layout(*font, c.text, style, c.paragraph);
        ASSERT_TRUE(laid) << laid.error().message;
        // Guards the case itself: text that fitted on one line would compare equal without testing
        // wrapping or alignment.
        EXPECT_GE(laid->lines.size(), 3u) << c.what;
        Text::SvgOptions o;
        o.margin = 1;
        o.stroke_width = 0.2;
        o.scale = 4;
        // The title is part of the compared bytes, so it has to be the text given to the tool.
        o.title = c.text;
        EXPECT_EQ(Text::SvgDocument(*laid, o), ReadFile(path)) << c.what;
    }
}

// Rows of the picture that hold ink, as bands of consecutive rows.
std::vector<PixelBox> InkBands(const Picture& p) {
    // A row with ink either opens a band or widens the last one, and a row without ink closes it.
    // Ink in rows 10-14 and 16-20 gives two bands; lines of text with no blank row between them
    // would merge into one.
    std::vector<PixelBox> bands;
    bool inBand = false;
    for (int y = 0; y < p.height; ++y) {
        PixelBox row;
        for (int x = 0; x < p.width; ++x) {
            const unsigned char* px = p.At(x, y);
            // All three channels must be dark, so black strokes count and a light background does
            // not.
            if (px[0] < 128 && px[1] < 128 && px[2] < 128) row.Add(x, y);
        }
        if (row.empty) {
            inBand = false;
            continue;
        }
        if (!inBand) bands.push_back(PixelBox());
        inBand = true;
        bands.back().Add(row.minX, row.minY);
        bands.back().Add(row.maxX, row.maxY);
    }
    return bands;
}

// The picture of a wrapped Japanese paragraph: one band of ink a line, every
// line but the last reaching the same right edge, all starting at the left one.
TEST(ParagraphRenderTest, AWrappedJapaneseParagraphReadsBackAsJustifiedLines) {
    shxtest::TempDir dir;
    const std::string svg = dir.Path("japanese.svg");
    // The white background gives the pixels around the strokes a light value, which the threshold
    // in InkBands relies on.
    const RunResult r = RunTool({"render", "-f", "linea", "-b", "nippa1", "-H", "5", "--width", "80", "--align",
                                 "justify", "--scale", "4", "--background", "white", "-o", svg, kJapanese});
    ASSERT_EQ(r.status, 0) << r.err;
    Picture p;
    std::string error;
    ASSERT_TRUE(RenderSvg(svg, p, error)) << error;
    const std::vector<PixelBox> bands = InkBands(p);
    // Stops before front() and back() could be called on an empty vector, and leaves at least
    // three full lines to compare.
    ASSERT_GE(bands.size(), 4u);
    const PixelBox& first = bands.front();
    // The bound leaves out the last band, which justification does not stretch. At 4 pixels a
    // unit, the 8 pixels allowed are 2 drawing units.
    for (std::size_t i = 0; i + 1 < bands.size(); ++i) {
        EXPECT_NEAR(bands[i].minX, first.minX, 8) << "line " << i;
        EXPECT_NEAR(bands[i].maxX, first.maxX, 8) << "line " << i;
    }
    EXPECT_LT(bands.back().maxX, first.maxX - 40) << "the last line is not stretched";
}

// Whether column x of the picture holds two runs of ink with a gap between.
int InkRunsInColumns(const Picture& p, int x0, int x1) {
    // Counts vertical runs over columns x0 to x1, both included: a row is dark if any pixel of the
    // strip is. Rows dark, dark, light, dark give 2. The columns are not clamped, so they must lie
    // inside the picture.
    int runs = 0;
    bool inRun = false;
    for (int y = 0; y < p.height; ++y) {
        bool dark = false;
        for (int x = x0; x <= x1 && !dark; ++x) {
            const unsigned char* px = p.At(x, y);
            dark = px[0] < 128 && px[1] < 128 && px[2] < 128;
        }
        if (dark && !inRun) ++runs;
        inRun = dark;
    }
    return runs;
}

// A drafting note with a stacked tolerance, written by the library's SVG
// writer and read back: the stack's columns hold its two parts one over the
// other, the number's columns one row of figures.
TEST(ParagraphRenderTest, ADraftingNoteShowsItsToleranceStacked) {
    shxtest::TempDir dir;
    Text::Expected<Text::Font> font = Text::Font::OpenBundled("linea");
    ASSERT_TRUE(font);
    Text::Style style;
    style.height = 5;
    const Text::Expected<Text::Result> laid = Text::Layout(*font, "%%c25\xEF\xBF\xBC H7", style, Text::Paragraph(),
                                                           {{"+0.1", "-0.2", Text::StackKind::kTolerance}});
    ASSERT_TRUE(laid) << laid.error().message;
    Text::SvgOptions o;
    o.margin = 1;
    o.stroke_width = 0.3;
    o.scale = 8;
    o.background = "#ffffff";
    const std::string svg = dir.Path("note.svg");
    {
        // The inner block closes the stream, so the whole document is on disk before RenderSvg
        // opens it.
        std::ofstream out(svg, std::ios::binary);
        out << Text::SvgDocument(*laid, o);
    }
    Picture picture;
    std::string error;
    ASSERT_TRUE(RenderSvg(svg, picture, error)) << error;
    const Text::Box page = Text::SvgPageBox(*laid, o);
    // Turns a layout x into a pixel column: with 8 pixels a unit, a point 2 units right of the
    // page's left edge falls in column 16.
    const auto column = [&](double x) { return static_cast<int>((x - page.min_x) * o.scale); };
    const Text::Glyph& two = laid->glyphs[1];     // the 2 of 25
    const Text::Glyph& zero = laid->glyphs[4];    // the 0 of +0.1, above the 0 of -0.2
    EXPECT_EQ(InkRunsInColumns(picture, column(two.ink.min_x), column(two.ink.max_x)), 1);
    // The strip spans the whole width of the zero, so its sides keep it one run despite the hole;
    // the second run is the zero below.
    EXPECT_EQ(InkRunsInColumns(picture, column(zero.ink.min_x), column(zero.ink.max_x)), 2);
}

TEST(ParagraphRenderTest, BadParagraphValuesEndWithOneLine) {
    // Each row breaks one rule. In the second, a left indent of 2 and a first indent of -3 would
    // start the first line at -1, left of the frame.
    const std::vector<std::vector<std::string>> cases = {
        {"--width", "-1"},
        {"--width", "30", "--left-indent", "2", "--first-indent", "-3"},
        {"--width", "30", "--align", "justify-sideways"},
        {"--width", "30", "--align", "fit", "--to", "40,0"},
        {"--line-distance", "-2"},
    };
    for (const std::vector<std::string>& extra : cases) {
        // Writing the drawing to standard output lets the empty r.out below show that nothing was
        // drawn before the refusal.
        std::vector<std::string> args = {"render", "-o", "-"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back("ab cd");
        const RunResult r = RunTool(args);
        EXPECT_EQ(r.status, 2) << extra[0] << " " << extra[1];
        EXPECT_EQ(r.ErrLines().size(), 1u) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace shxtool
