// shx render to SVG, PNG and PDF: the format by the output's name or
// --format, each read back to pixels (PNG as it is, PDF through pdftoppm,
// SVG through rsvg-convert) and its ink checked against the SVG's; the page
// size in px, mm and in; colours; and the bounds that keep a drawing from
// growing without end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/engine_fixture.h"
#include "support/font_builder.h"
#include "tool_fixtures.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

using shxtest::Glyph;
using shxtest::Program;

// Drives the render subcommand through RunTool inside a temporary directory and judges the exit
// status, the error text and the files left there. PNG, PDF and SVG output all pass through
// ReadBack into the one Picture type, so a single set of size, ink and colour checks serves the
// three formats. Join puts argument lists together in command-line order, subcommand first. Two
// fonts made of nested shape calls supply the large stroke counts, one for the refusal of endless
// drawings and one for the cutting of long path data.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Names the decoder apart from the file name, because a case may write a PNG to a file called
// out.img.
enum class Reader { kPng, kPdf, kSvg };

// Returns false with the reason in error. pdfDpi counts only for PDF, since a PNG has its own
// pixels and RenderSvg takes no resolution. The SVG case breaks to the last return, so the
// function ends in a return without needing a default label.
bool ReadBack(Reader reader, const std::string& path, double pdfDpi, Picture& picture, std::string& error) {
    switch (reader) {
        case Reader::kPng: return ReadPng(path, picture, error);
        case Reader::kPdf: return RenderPdf(path, pdfDpi, picture, error);
        case Reader::kSvg: break;
    }
    return RenderSvg(path, picture, error);
}

TEST(OutputFormatTest, EveryFormatPutsTheInkWhereTheSvgDoes) {
    if (!ToolHasCairoAndFreeType()) GTEST_SKIP() << kNoCairoOrFreeType;
    shxtest::TempDir dir;
    const std::string arcs = dir.Write("arcs.shx", ArcShapesFont());
    // Strokes, half circles and a circle, turned and stretched.
    const std::vector<std::string> text = {"--font", arcs, "-H", "10", "-r", "20", "-w", "1.5", "DOS", "AD"};
    // The reference uses the default unit and scale with the same text arguments as the cases, so
    // only the format options can account for a difference.
    const std::string svgPath = dir.Path("ref.svg");
    ASSERT_EQ(RunTool(Join(Join({"render"}, text), {"-o", svgPath})).status, 0);
    SvgModel svg;
    std::string error;
    ASSERT_TRUE(ParseSvg(ReadFile(svgPath), svg, error)) << error;
    Picture reference;
    ASSERT_TRUE(RenderSvg(svgPath, reference, error)) << error;
    // Ink is compared in drawing units, not pixels, so pictures of different resolutions can share
    // this one expected box.
    const Box expected = InkInDrawingUnits(reference, svg);
    ASSERT_FALSE(expected.empty);

    // pixelsPerUnit follows from each case's options: 300 dpi with a unit a millimetre gives 300 /
    // 25.4, about 11.8 pixels, and a fifth of an inch read at 150 dpi gives 0.2 * 150 = 30. pdfDpi
    // is 0 where the reader ignores it.
    const struct {
        const char* what;
        const char* file;
        std::vector<std::string> args;
        Reader reader;
        double pixelsPerUnit;  ///< of the picture read back
        double pdfDpi;
    } cases[] = {
        {"PNG by its extension", "out.png", {}, Reader::kPng, 4, 0},
        {"PNG at 300 dpi, a unit a millimetre", "out.PNG", {"--units", "mm", "--dpi", "300"}, Reader::kPng,
         300 / 25.4, 0},
        {"PNG by --format, whatever the name", "out.img", {"--format", "png", "--scale", "7"}, Reader::kPng, 7, 0},
        {"PDF by its extension", "out.pdf", {}, Reader::kPdf, 4, 96},
        {"PDF, a unit a fifth of an inch", "out.pdf", {"--units", "in", "--scale", "0.2"}, Reader::kPdf, 0.2 * 150,
         150},
        {"SVG in millimetres", "out.svg", {"--units", "mm", "--scale", "2"}, Reader::kSvg, 2 * 96 / 25.4, 0},
    };
    for (const auto& c : cases) {
        const std::string path = dir.Path(c.file);
        const RunResult r = RunTool(Join(Join({"render"}, text), Join(c.args, {"-o", path})));
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.err, "") << c.what;
        Picture picture;
        ASSERT_TRUE(ReadBack(c.reader, path, c.pdfDpi, picture, error)) << c.what << ": " << error;
        // The page is the SVG's view at the asked size ...
        EXPECT_NEAR(picture.width, svg.viewBox[2] * c.pixelsPerUnit, 1.5) << c.what;
        // viewBox[2] and viewBox[3] are the view's width and height in drawing units. At 30 pixels
        // a unit, a view 12 units high must come back as 360 pixels, and the 1.5 allows for
        // rounding to whole pixels.
        EXPECT_NEAR(picture.height, svg.viewBox[3] * c.pixelsPerUnit, 1.5) << c.what;
        // ... and its ink lies where the SVG's does, to two pixels.
        const Box got = InkInDrawingUnits(picture, svg);
        ASSERT_FALSE(got.empty) << c.what << ": no ink";
        // Two pixels of this picture plus two of the reference, both turned into drawing units.
        // With 4 pixels a unit on both sides that is 0.5 + 0.5 = 1 unit; at 300 dpi a millimetre
        // the first part shrinks to about 0.17.
        const double tol = 2 / c.pixelsPerUnit + 2 * svg.viewBox[2] / svg.width;
        // Both arrays must keep the same order of sides, as the failure message gives only the
        // index: 0 left, 1 right, then the two vertical limits.
        const double e[4] = {expected.minX, expected.maxX, expected.minY, expected.maxY};
        const double g[4] = {got.minX, got.maxX, got.minY, got.maxY};
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(g[k], e[k], tol) << c.what << ": side " << k;
    }

    // Standard output takes any format.
    const RunResult png = RunTool({"render", "A", "--format", "png"});
    ASSERT_EQ(png.status, 0) << png.err;
    // The hex escape ends at P, which is no hex digit, so the literal is the four bytes that open
    // a PNG signature.
    EXPECT_EQ(png.out.substr(0, 4), "\x89PNG");
    const RunResult pdf = RunTool({"render", "A", "--format", "pdf"});
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    EXPECT_EQ(pdf.out.substr(0, 5), "%PDF-");
}

TEST(OutputFormatTest, ColoursPaintTheTextAndTheBackground) {
    if (!ToolHasCairoAndFreeType()) GTEST_SKIP() << kNoCairoOrFreeType;
    shxtest::TempDir dir;
    const struct {
        const char* file;
        Reader reader;
    } cases[] = {{"c.svg", Reader::kSvg}, {"c.png", Reader::kPng}, {"c.pdf", Reader::kPdf}};
    for (const auto& c : cases) {
        const std::string path = dir.Path(c.file);
        // One colour is given in the short three-digit form and the other in six capital digits,
        // so both spellings are parsed. The wide stroke leaves pixels fully inside the line, where
        // antialiasing does not dilute the red.
        const RunResult r =
            RunTool({"render", "HELLO", "--color", "#f00", "--background", "#0000FF", "--stroke-width", "2", "-o", path});
        ASSERT_EQ(r.status, 0) << c.file << ": " << r.err;
        Picture picture;
        std::string error;
        ASSERT_TRUE(ReadBack(c.reader, path, 96, picture, error)) << c.file << ": " << error;
        int red = 0, blue = 0, other = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const unsigned char* p = picture.At(x, y);
                // The limits leave a gap on purpose for edge pixels: a blend of text and
                // background such as (128, 0, 127) lands in none of the three counts.
                if (p[0] > 200 && p[1] < 50 && p[2] < 50) {
                    ++red;
                } else if (p[0] < 50 && p[1] < 50 && p[2] > 200) {
                    ++blue;
                } else if (p[0] < 50 && p[1] < 50 && p[2] < 50) {
                    ++other;  // black: neither colour was used
                }
            }
        }
        EXPECT_GT(red, 100) << c.file;
        // The background has to fill more than half the page, which a few stray blue pixels could
        // not do.
        EXPECT_GT(blue, picture.width * picture.height / 2) << c.file;
        EXPECT_EQ(other, 0) << c.file;
    }
}

// A font whose 'A' draws 2,500 strokes: fifty calls of a shape that calls a
// one-stroke shape fifty times.
shxtest::Bytes FanningFont() {
    Program a, b;
    for (int i = 0; i < 50; ++i) {
        // Sub takes the code of the shape to call, so 1 and 2 must match the codes in the glyph
        // list below.
        a.Sub(1);
        b.Sub(2);
    }
    return shxtest::ShapesFontOf(std::vector<Glyph>{
        {0, "fan", shxtest::ShapesInfo(10, 2)},
        {1, "", b.End()},
        {2, "", Program().Down().Vec(1, 0).End()},
        {'A', "", a.End()},
    });
}

TEST(OutputFormatTest, WhatCannotBeWrittenIsRefusedWithNothingWritten) {
    shxtest::TempDir dir;
    const std::string fan = dir.Write("fan.shx", FanningFont());
    const std::string many(1000, 'A');  // 2.5 million strokes, past the bound of 1.5 million
    const struct {
        const char* what;
        std::vector<std::string> args;
        // Status 2 goes with an option value or file name the tool does not accept, status 1 with
        // a request whose arguments are valid but whose output would be too large.
        int status;
    } cases[] = {
        {"an extension the tool cannot write", {"A", "-o", dir.Path("out.jpg")}, 2},
        {"an unknown format", {"A", "--format", "gif", "-o", dir.Path("out.svg")}, 2},
        {"an unknown unit", {"A", "--units", "pt", "-o", dir.Path("out.svg")}, 2},
        {"no pixels per inch", {"A", "--dpi", "0", "-o", dir.Path("out.png")}, 2},
        {"pixels per inch not a number", {"A", "--dpi", "nan", "-o", dir.Path("out.png")}, 2},
        {"an unknown colour", {"A", "--color", "#12345", "-o", dir.Path("out.svg")}, 2},
        {"no colour for the text", {"A", "--color", "none", "-o", dir.Path("out.svg")}, 2},
        {"a PNG of too many pixels", {"A", "-H", "5000", "--dpi", "1000", "-o", dir.Path("out.png")}, 1},
        {"a PDF page too large", {"-H", "1e5", "A", "-o", dir.Path("out.pdf")}, 1},
        {"a font drawing without end", {"--font", fan, many, "-o", dir.Path("out.svg")}, 1},
        {"no threads", {"A", "--threads", "0", "-o", dir.Path("out.svg")}, 2},
        {"too many threads", {"A", "--threads", "65", "-o", dir.Path("out.svg")}, 2},
        {"threads not a number", {"A", "--threads", "two", "-o", dir.Path("out.svg")}, 2},
    };
    for (const auto& c : cases) {
        const RunResult r = RunTool(Join({"render"}, c.args));
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
        EXPECT_EQ(r.ErrLines().size(), 1u) << c.what << ": " << r.err;
        // Comparing the whole listing also catches a leftover temporary file under some other
        // name, not just the requested output.
        EXPECT_EQ(ListDir(dir.dir()), std::vector<std::string>{"fan.shx"}) << c.what;
    }
    // The same font within the bound draws.
    const RunResult fine = RunTool({"render", "--font", fan, "AAAA", "-o", dir.Path("fan.svg")});
    // Four glyphs make 4 * 2,500 = 10,000 strokes, far below the bound, so the refusal above came
    // from the count and not from the font itself.
    EXPECT_EQ(fine.status, 0) << fine.err;
}

// One glyph of 10,000 separate strokes: an SVG path's data is cut into new
// path elements as it grows, and no stroke may be lost or doubled at a cut.
TEST(OutputFormatTest, AVeryLongGlyphIsCutIntoPathsKeepingEveryStroke) {
    Program stroke, hundred, glyph;
    // Vec takes a length and a direction: 4 is up, 12 down and 0 right. After the drawn stroke the
    // raised pen goes back down and one step right, so neighbouring strokes never join into one
    // line.
    stroke.Down().Vec(1, 4).Up().Vec(1, 12).Vec(1, 0);
    for (int i = 0; i < 100; ++i) {
        hundred.Sub(1);
        glyph.Sub(2);
    }
    shxtest::TempDir dir;
    const std::string font = dir.Write("strokes.shx", shxtest::ShapesFontOf(std::vector<Glyph>{
                                                          {0, "strokes", shxtest::ShapesInfo(10, 2)},
                                                          {1, "", stroke.End()},
                                                          {2, "", hundred.End()},
                                                          {'A', "", glyph.End()},
                                                      }));
    const RunResult r = RunTool({"render", "--font", font, "A", "-o", dir.Path("a.svg")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string svg = ReadFile(dir.Path("a.svg"));
    std::size_t paths = 0, moves = 0, lines = 0, longest = 0;
    const std::string open = "<path d=\"";
    for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at)) {
        // Moving past the opening text lets the next find go on to the following path instead of
        // matching this one again.
        at += open.size();
        const std::size_t end = svg.find('"', at);
        ASSERT_NE(end, std::string::npos);
        const std::string data = svg.substr(at, end - at);
        EXPECT_EQ(data[0], 'M') << "path " << paths;
        ++paths;
        longest = std::max(longest, data.size());
        for (char c : data) {
            // Each comparison adds 0 or 1, which counts the move and line commands across all the
            // paths together.
            moves += c == 'M';
            lines += c == 'L';
        }
    }
    // At least two cuts must have happened, or the counts below would say nothing about cutting.
    EXPECT_GE(paths, 3u);
    // 65,536 characters plus 64, which leaves room for the piece that crosses the limit before the
    // cut.
    EXPECT_LE(longest, 64u * 1024 + 64);
    // One move and one line a stroke: a lost stroke lowers both counts, and a cut inside a stroke
    // would add a move without a line.
    EXPECT_EQ(moves, 10000u);
    EXPECT_EQ(lines, 10000u);
}

}  // namespace
}  // namespace shxtool
