// shx chart: a labelled grid of every glyph, marked where a glyph does not draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "support/font_builder.h"
#include "tool_fixtures.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

using shxtest::Program;

// The chart cells: code -> problem ("" when the glyph draws).
std::map<std::string, std::string> Cells(const SvgModel& svg) {
    std::map<std::string, std::string> cells;
    for (const SvgShape& s : svg.shapes) {
        if (s.groupClass == "glyph" || s.groupClass == "text") {
            if (!s.code.empty()) cells[s.code] = s.problem;
        }
    }
    return cells;
}

SvgModel Chart(const std::vector<std::string>& args, const std::string& path) {
    std::vector<std::string> all = {"chart"};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"-o", path});
    const RunResult r = RunTool(all);
    EXPECT_EQ(r.status, 0) << r.err;
    SvgModel svg;
    std::string error;
    EXPECT_TRUE(ParseSvg(ReadFile(path), svg, error)) << error;
    return svg;
}

// Every glyph that draws strokes puts ink inside its own cell, and no ink
// lies outside the grid.
void ExpectInkInCells(const std::string& svgPath, const SvgModel& svg, const std::vector<std::string>& blank) {
    Picture picture;
    std::string error;
    ASSERT_TRUE(RenderSvg(svgPath, picture, error)) << error;
    const double cell = 40;  // the default cell size
    std::map<std::string, int> seen;
    int index = 0;
    for (const SvgShape& s : svg.shapes) {
        if (s.kind == "text" && !s.code.empty()) {
            const int col = index % 16, row = index / 16;
            ++index;
            double x0, y0, x1, y1;
            ToPixels(svg, col * cell, -row * cell, x0, y0);
            ToPixels(svg, (col + 1) * cell, -(row + 1) * cell, x1, y1);
            const int dark = picture.CountDark(static_cast<int>(x0) + 1, static_cast<int>(y0) + 1,
                                               static_cast<int>(x1) - 1, static_cast<int>(y1) - 1, 100);
            const bool isBlank = std::find(blank.begin(), blank.end(), s.code) != blank.end();
            if (isBlank) {
                EXPECT_EQ(dark, 0) << s.code;
            } else {
                EXPECT_GT(dark, 0) << "no ink in the cell of " << s.code;
            }
        }
    }
    EXPECT_GT(index, 0);
    const PixelBox ink = picture.DarkBox(100);
    double gx0, gy0;
    ToPixels(svg, 0, 0, gx0, gy0);
    EXPECT_GE(ink.minX, static_cast<int>(gx0) - 1);
    EXPECT_GE(ink.minY, static_cast<int>(gy0) - 1);
}

TEST(ChartTest, ChartsEveryBundledFontWithEveryGlyphDrawn) {
    shxtest::TempDir dir;
    const struct {
        const char* font;
        std::size_t glyphs;
    } fonts[] = {{"linea", 100}, {"serifa", 100}, {"scripta", 100}, {"fraktura", 100}, {"polyglot", 216}};
    for (const auto& f : fonts) {
        const std::string path = dir.Path(std::string(f.font) + ".svg");
        const SvgModel svg = Chart({f.font}, path);
        const std::map<std::string, std::string> cells = Cells(svg);
        ASSERT_EQ(cells.size(), f.glyphs) << f.font;
        for (const auto& kv : cells) EXPECT_EQ(kv.second, "") << f.font << " " << kv.first;
        ExpectInkInCells(path, svg, {"0x0020"});

        // The HTML form is one self-contained page holding the same chart.
        const std::string html = dir.Path(std::string(f.font) + ".html");
        const RunResult r = RunTool({"chart", f.font, "-o", html});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string page = ReadFile(html);
        EXPECT_EQ(page.find("<!DOCTYPE html>"), 0u);
        EXPECT_NE(page.find("<svg"), std::string::npos);
        EXPECT_EQ(page.find("src="), std::string::npos);
        EXPECT_EQ(page.find("href="), std::string::npos);
    }
}

TEST(ChartTest, MarksGlyphsThatDoNotDraw) {
    shxtest::TempDir dir;
    // A big font under a Japanese name: its double-byte codes are reached
    // through the code page; the glyph with the invalid byte 15 is marked.
    const std::string japanese = dir.Write("nippa1.shx", SmallBigFont());
    std::map<std::string, std::string> cells = Cells(Chart({japanese}, dir.Path("big.svg")));
    ASSERT_EQ(cells.size(), 6u);
    for (const char* ok : {"0x003F", "0x0041", "0x82A0", "0x889F", "0x88A0"}) EXPECT_EQ(cells[ok], "") << ok;
    EXPECT_NE(cells["0x82A2"].find("byte 15"), std::string::npos) << cells["0x82A2"];

    // The same font under a name with no encoding class: the library never
    // reaches its glyphs, and the chart says so for each.
    const std::string unknown = dir.Write("other.shx", SmallBigFont());
    cells = Cells(Chart({unknown}, dir.Path("other.svg")));
    ASSERT_EQ(cells.size(), 6u);
    for (const auto& kv : cells) EXPECT_NE(kv.second.find("encoding class"), std::string::npos) << kv.first;

    // A shapes font whose code 0xB0 is hidden behind the degree sign's code 256,
    // and whose code 0x42 runs off its end.
    shxtest::ShapesFontRecipe layout;
    layout.glyphs = {{0, "", shxtest::ShapesInfo(10, 2)},
                   {'A', "", Program().Down().Vec(4, 4).End()},
                   {'B', "", Program().Down().Vec(4, 4)},
                   {0xB0, "", Program().Down().Vec(2, 0).End()}};
    cells = Cells(Chart({dir.Write("hidden.shx", shxtest::BuildShapesFont(layout))}, dir.Path("hidden.svg")));
    EXPECT_EQ(cells["0x0041"], "");
    EXPECT_NE(cells["0x0042"].find("no end"), std::string::npos) << cells["0x0042"];
    EXPECT_NE(cells["0x00B0"].find("no character reaches"), std::string::npos) << cells["0x00B0"];
}

TEST(ChartTest, ChartsFixtureFontsOfAllThreeKinds) {
    shxtest::TempDir dir;
    const struct {
        const char* file;
        shxtest::Bytes bytes;
        std::size_t glyphs;
        std::vector<std::string> blank;
    } fonts[] = {
        {"arcs.shx", ArcShapesFont(), 6, {"0x0020"}},
        {"uni.shx", SmallUnifont(), 9, {"0x0020"}},
        {"nippa1.shx", SmallBigFont(), 6, {}},
    };
    for (const auto& f : fonts) {
        const std::string svgPath = dir.Path(std::string(f.file) + ".svg");
        const SvgModel svg = Chart({dir.Write(f.file, f.bytes)}, svgPath);
        EXPECT_EQ(Cells(svg).size(), f.glyphs) << f.file;
        ExpectInkInCells(svgPath, svg, f.blank);
    }
}

TEST(ChartTest, SplitsLargeFontsIntoPagesOrOneScrollingPage) {
    shxtest::TempDir dir;
    const std::string font = dir.Write("nippa1.shx", LargeBigFont(1100));
    const RunResult r = RunTool({"chart", font, "--per-page", "500", "-o", dir.Path("big.svg")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> files = ListDir(dir.dir());
    EXPECT_EQ(files, (std::vector<std::string>{"big-001.svg", "big-002.svg", "big-003.svg", "nippa1.shx"}));
    std::size_t total = 0;
    const std::size_t expected[] = {500, 500, 100};
    for (int page = 0; page < 3; ++page) {
        SvgModel svg;
        std::string error;
        ASSERT_TRUE(ParseSvg(ReadFile(dir.Path(files[static_cast<std::size_t>(page)])), svg, error)) << error;
        EXPECT_EQ(Cells(svg).size(), expected[page]);
        total += Cells(svg).size();
    }
    EXPECT_EQ(total, 1100u);

    const RunResult html = RunTool({"chart", font, "--per-page", "500", "-o", dir.Path("big.html")});
    ASSERT_EQ(html.status, 0) << html.err;
    const std::string page = ReadFile(dir.Path("big.html"));
    std::size_t svgs = 0;
    for (std::size_t at = page.find("<svg"); at != std::string::npos; at = page.find("<svg", at + 1)) ++svgs;
    EXPECT_EQ(svgs, 3u);
}

// PNG and PDF charts hold what the SVG chart does: the same page, ink in
// the same place; a large font's pages are pages of one PDF document.
TEST(ChartTest, PngAndPdfChartsMatchTheSvgChart) {
    if (!ToolHasCairoAndFreeType()) GTEST_SKIP() << kNoCairoOrFreeType;
    shxtest::TempDir dir;
    const std::string arcs = dir.Write("arcs.shx", ArcShapesFont());
    const SvgModel svg = Chart({arcs}, dir.Path("c.svg"));
    Picture reference;
    std::string error;
    ASSERT_TRUE(RenderSvg(dir.Path("c.svg"), reference, error)) << error;
    const Box expected = InkInDrawingUnits(reference, svg);
    for (const char* name : {"c.png", "c.PDF"}) {
        const RunResult r = RunTool({"chart", arcs, "-o", dir.Path(name)});
        ASSERT_EQ(r.status, 0) << r.err;
        Picture picture;
        const bool pdf = std::string(name) == "c.PDF";
        // The chart is 2 px a unit; a PDF page is read at the same 96 dpi.
        ASSERT_TRUE(pdf ? RenderPdf(dir.Path(name), 96, picture, error) : ReadPng(dir.Path(name), picture, error))
            << error;
        EXPECT_NEAR(picture.width, reference.width, 1.5) << name;
        EXPECT_NEAR(picture.height, reference.height, 1.5) << name;
        const Box got = InkInDrawingUnits(picture, svg);
        const double e[4] = {expected.minX, expected.maxX, expected.minY, expected.maxY};
        const double g[4] = {got.minX, got.maxX, got.minY, got.maxY};
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(g[k], e[k], 1.5) << name << ": side " << k;
        // Only the grid is grey and only the glyphs are black: both are there.
        int black = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) black += picture.At(x, y)[0] < 60 ? 1 : 0;
        }
        EXPECT_GT(black, 50) << name;
    }
    const std::string font = dir.Write("nippa1.shx", LargeBigFont(600));
    const RunResult pages = RunTool({"chart", font, "--per-page", "500", "-o", dir.Path("big.pdf")});
    ASSERT_EQ(pages.status, 0) << pages.err;
    EXPECT_NE(pages.err.find("600 glyphs on 2 pages"), std::string::npos) << pages.err;
    EXPECT_EQ(ListDir(dir.dir()), (std::vector<std::string>{"arcs.shx", "big.pdf", "c.PDF", "c.png", "c.svg",
                                                            "nippa1.shx"}));
    // The second page holds the last 100 glyphs: 7 rows of cells to the first's 32.
    Picture first, second, none;
    ASSERT_TRUE(RenderPdf(dir.Path("big.pdf"), 20, first, error, 1)) << error;
    ASSERT_TRUE(RenderPdf(dir.Path("big.pdf"), 20, second, error, 2)) << error;
    EXPECT_NEAR(static_cast<double>(second.height) / first.height, 7.2 / 32.2, 0.02);
    EXPECT_EQ(first.width, second.width);
    EXPECT_FALSE(RenderPdf(dir.Path("big.pdf"), 20, none, error, 3)) << "a third page";
}

// cairo's own text has no CJK font: PNG and PDF charts draw their labels
// with the library's fonts, the bundled big fonts for CJK characters. The
// label of code 0x88EA, U+4E00 (one horizontal stroke), ends in a flat
// stroke, not in the tall empty box of a missing character.
TEST(ChartTest, PngAndPdfLabelsDrawCjkCharactersWithTheLibrarysFonts) {
    if (!ToolHasCairoAndFreeType()) GTEST_SKIP() << kNoCairoOrFreeType;
    shxtest::TempDir dir;
    shxtest::BigFontRecipe layout;
    layout.glyphs = {{0, "one", shxtest::ShapesInfo(10, 3)}, {0x88EA, "", Program().Down().Vec(10, 0).End()}};
    const std::string font = dir.Write("nippa1.shx", shxtest::BuildBigFont(layout));
    for (const char* name : {"one.png", "one.pdf"}) {
        SCOPED_TRACE(name);
        const RunResult r = RunTool({"chart", font, "--cell", "200", "-o", dir.Path(name)});
        ASSERT_EQ(r.status, 0) << r.err;
        Picture picture;
        std::string error;
        ASSERT_TRUE(std::string(name) == "one.pdf" ? RenderPdf(dir.Path(name), 96, picture, error)
                                                   : ReadPng(dir.Path(name), picture, error))
            << error;
        // The label band: grey strokes in the top fifth of the cell, below the grid line.
        const int band = picture.height / 5;
        auto labelInk = [&](int x, int y) {
            const unsigned char* p = picture.At(x, y);
            return p[3] > 0 && p[0] < 185 && p[0] > 40;
        };
        std::vector<int> columns;
        for (int x = picture.width / 40; x < picture.width * 39 / 40; ++x) {
            for (int y = picture.height / 40; y < band; ++y) {
                if (labelInk(x, y)) {
                    columns.push_back(x);
                    break;
                }
            }
        }
        ASSERT_FALSE(columns.empty()) << "no label";
        // The last run of inked columns is the character.
        std::size_t start = columns.size() - 1;
        while (start > 0 && columns[start - 1] >= columns[start] - 3) --start;
        const int x0 = columns[start], x1 = columns.back();
        int top = band, bottom = 0;
        for (int x = x0; x <= x1; ++x) {
            for (int y = picture.height / 40; y < band; ++y) {
                if (labelInk(x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        EXPECT_GT(x1 - x0, 3 * (bottom - top + 1)) << "the label's last character is no flat stroke";
    }
}

TEST(ChartTest, WritesToStandardOutputByDefaultWithStatusOnStandardError) {
    shxtest::TempDir dir;
    const RunResult out = RunTool({"chart", "linea"});
    ASSERT_EQ(out.status, 0) << out.err;
    SvgModel svg;
    std::string error;
    ASSERT_TRUE(ParseSvg(out.out, svg, error)) << error;
    EXPECT_FALSE(Cells(svg).empty());
    EXPECT_EQ(out.err, "");

    // A file gets its status line on standard error, nothing on standard output.
    const RunResult file = RunTool({"chart", "linea", "-o", dir.Path("c.svg")});
    ASSERT_EQ(file.status, 0) << file.err;
    EXPECT_EQ(file.out, "");
    EXPECT_NE(file.err.find("glyphs"), std::string::npos) << file.err;

    // An extension the chart cannot write is refused, nothing written.
    for (const char* name : {"c.jpg", "c.txt"}) {
        const RunResult refused = RunTool({"chart", "linea", "-o", dir.Path(name)});
        EXPECT_EQ(refused.status, 2) << name;
        EXPECT_EQ(refused.ErrLines().size(), 1u) << refused.err;
        EXPECT_FALSE(FileExists(dir.Path(name))) << name;
    }

    // Several SVG pages cannot share standard output: one clear line, nothing written.
    const std::string font = dir.Write("nippa1.shx", LargeBigFont(600));
    const RunResult pages = RunTool({"chart", font, "--per-page", "500"});
    EXPECT_EQ(pages.status, 1);
    EXPECT_EQ(pages.out, "");
    EXPECT_EQ(pages.ErrLines().size(), 1u) << pages.err;
}

}  // namespace
}  // namespace shxtool

namespace shxtool {
namespace {

// The label text of a chart cell ("F9F9 ═"), from the SVG as written.
std::string CellLabel(const std::string& svg, const std::string& hex) {
    const std::string start = ">" + hex;
    const std::size_t at = svg.find(start + "<");
    if (at != std::string::npos) return hex;
    const std::size_t with = svg.find(start + " ");
    if (with == std::string::npos) return "";
    return svg.substr(with + 1, svg.find('<', with) - with - 1);
}

TEST(ChartTest, LabelsBigFontCodesWithTheCharacterTheLibraryDrawsThere) {
    // Codes where another converter names another character than the
    // library's dispatch: user-defined rows, and 950's box-drawing twins (the
    // later code is the character's own; the earlier one no character reaches).
    struct Cell {
        unsigned code;
        const char* label;  // "" for a cell no character reaches
    };
    const struct {
        const char* file;
        std::vector<Cell> cells;
    } fonts[] = {
        {"hanzt1.shx", {{0xF9F9, "F9F9 \u2550"}, {0xF9E9, "F9E9 \u255E"}, {0xFA40, "FA40 \uE000"}, {0xA2A4, ""}}},
        {"hanzs1.shx", {{0xAAA1, "AAA1 \uE000"}, {0xA2AB, "A2AB \uE766"}, {0xB0A1, "B0A1 \u554A"}}},
        {"korea1.shx", {{0xC9A1, "C9A1 \uE000"}, {0xB0A1, "B0A1 \uAC00"}}},
    };
    shxtest::TempDir dir;
    for (const auto& f : fonts) {
        shxtest::BigFontRecipe recipe;
        recipe.glyphs = {{0, "twins", shxtest::ShapesInfo(10, 3)}, {'?', "", Program().Down().Vec(8, 4).End()}};
        for (const Cell& c : f.cells) recipe.glyphs.push_back({static_cast<int>(c.code), "", Program().Down().Vec(6, 2).Up().Vec(2, 0).End()});
        const std::string svgPath = dir.Path(std::string(f.file) + ".svg");
        const std::map<std::string, std::string> cells =
            Cells(Chart({dir.Write(f.file, shxtest::BuildBigFont(recipe))}, svgPath));
        const std::string svg = ReadFile(svgPath);
        for (const Cell& c : f.cells) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%04X", c.code);
            const std::string key = std::string("0x") + hex;
            if (*c.label == 0) {
                EXPECT_NE(cells.at(key).find("no character of the"), std::string::npos) << f.file << " " << key;
                EXPECT_EQ(CellLabel(svg, hex), hex) << f.file;
            } else {
                // Drawing the labelled character reaches the code's own glyph.
                EXPECT_EQ(cells.at(key), "") << f.file << " " << key;
                EXPECT_EQ(CellLabel(svg, hex), c.label) << f.file;
            }
        }
    }
}

}  // namespace
}  // namespace shxtool
