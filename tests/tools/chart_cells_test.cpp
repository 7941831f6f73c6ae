// shx chart's cells, read back from the SVG: arcs keep their size and shape
// at any cell size, every glyph is centred by a box that holds its arcs'
// extremes and ends, marks and rows keep to the grid, and the status line
// counts the marked glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "support/font_builder.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

using shxtest::Glyph;
using shxtest::Program;

constexpr double kTolerance = 0.01;  // the SVG's numbers are rounded

// Ascent 10. 'C' a clockwise half circle of radius 4 left of the origin
// (its leftmost point an extreme); 'E' an arc of radius 4 from 45 to 135
// degrees, its end its leftmost point; 'F' one clockwise from 135 to 45
// degrees after a move left, its start its leftmost point; 'G' one from 45
// to 135 degrees after a move right, its start its rightmost point; 'O' a full
// circle of radius 3 round (3, 3); 'S' two half circles of radius 3 by bulges.
shxtest::Bytes ArcFont() {
    shxtest::ShapesFontRecipe r;
    r.lastCode = 'Z';
    r.glyphs = {
        {0, "arcs", shxtest::ShapesInfo(10, 3)},
        {'C', "", Program().Down().Octant(4, 0xE4).Up().Disp(2, -8).End()},
        {'E', "", Program().Down().Octant(4, 0x12).Up().Disp(8, 0).End()},
        {'F', "", Program().Up().Disp(-6, 0).Down().Octant(4, 0xB2).Up().Disp(8, 0).End()},
        {'G', "", Program().Up().Disp(6, 0).Down().Octant(4, 0x12).Up().Disp(-4, 0).End()},
        {'O', "", Program().Up().Vec(6, 0).Vec(3, 4).Octant(3, 0x00).Vec(3, 12).Vec(2, 0).End()},
        {'S', "", Program().Up().Vec(3, 0).Down().Bulges({{0, 6, 127}, {0, 6, -127}}).Up().Disp(5, -12).End()},
    };
    return shxtest::BuildShapesFont(r);
}

SvgModel ChartOf(const std::string& font, const std::vector<std::string>& extra, const std::string& out,
                 RunResult* run = nullptr) {
    std::vector<std::string> args = {"chart", font, "-o", out};
    args.insert(args.end(), extra.begin(), extra.end());
    const RunResult r = RunTool(args);
    EXPECT_EQ(0, r.status) << r.err;
    if (run != nullptr) *run = r;
    SvgModel svg;
    std::string error;
    EXPECT_TRUE(ParseSvg(ReadFile(out), svg, error)) << error;
    return svg;
}

// The glyph geometry of each cell (not its label or mark), by code.
std::map<std::string, std::vector<const SvgShape*>> GlyphShapes(const SvgModel& svg) {
    std::map<std::string, std::vector<const SvgShape*>> out;
    for (const SvgShape& s : svg.shapes) {
        if (s.code.empty() || s.kind == "text" || s.ownClass == "mark") continue;
        out[s.code].push_back(&s);
    }
    return out;
}

TEST(ChartCellsTest, ArcsKeepTheirSizeAndTheGlyphsTheirPlaceAtAnyCellSize) {
    shxtest::TempDir dir;
    const std::string font = dir.Write("arcs.shx", ArcFont());
    for (double cell : {40.0, 100.0, 7.0}) {
        SCOPED_TRACE(cell);
        const std::string c = std::to_string(cell);
        const SvgModel svg = ChartOf(font, {"--cell", c, "--columns", "1"}, dir.Path("chart.svg"));
        const auto shapes = GlyphShapes(svg);
        // Capitals are 0.45 of the cell; the baseline 0.22 above its bottom.
        const double s = cell * 0.45 / 10;
        auto baseline = [&](int row) { return (row + 1) * cell - cell * 0.22; };
        // Each glyph's box (its ink, its origin and its advance) is centred
        // in its cell: the origin's x in the cell, given the box in font units.
        auto originX = [&](double minX, double maxX) { return cell / 2 - (minX + maxX) / 2 * s; };

        // 'C': arcs of radius 4 between the origin and (0, 8) (written either
        // way round); box x -4 to 2.
        ASSERT_EQ(1u, shapes.at("0x0043").size());
        const SvgShape& cShape = *shapes.at("0x0043")[0];
        ASSERT_FALSE(cShape.commands.empty());
        EXPECT_EQ('M', cShape.commands[0].op);
        const std::vector<double>& first = cShape.commands.front().values;
        const std::vector<double>& last = cShape.commands.back().values;
        const double lowY = std::max(first[1], last.back()), highY = std::min(first[1], last.back());
        EXPECT_NEAR(originX(-4, 2), first[0], kTolerance);
        EXPECT_NEAR(originX(-4, 2), last[last.size() - 2], kTolerance);
        EXPECT_NEAR(baseline(0), lowY, kTolerance);
        EXPECT_NEAR(baseline(0) - 8 * s, highY, kTolerance);
        int arcs = 0;
        for (const PathCommand& pc : cShape.commands) {
            if (pc.op != 'A') continue;
            ++arcs;
            EXPECT_NEAR(4 * s, pc.values[0], kTolerance);
            EXPECT_NEAR(4 * s, pc.values[1], kTolerance);
        }
        EXPECT_GT(arcs, 0);

        // 'E' runs from the origin to (-4 sqrt 2, 0), box x -4 sqrt 2 to
        // 8 - 4 sqrt 2 (its advance); 'F' from (-6, 0) to (4 sqrt 2 - 6, 0),
        // box x -6 to 4 sqrt 2 + 2; 'G' from (6, 0) to (6 - 4 sqrt 2, 0), box
        // x 2 - 4 sqrt 2 (its advance) to 6. Either end may be written first.
        const double r2 = 4 * std::sqrt(2.0);
        const struct {
            const char* code;
            int row;
            double minX, maxX, fromX, toX;
        } ends[] = {{"0x0045", 1, -r2, 8 - r2, 0, -r2},
                    {"0x0046", 2, -6, r2 + 2, -6, r2 - 6},
                    {"0x0047", 3, 2 - r2, 6, 6, 6 - r2}};
        for (const auto& g : ends) {
            ASSERT_EQ(1u, shapes.at(g.code).size()) << g.code;
            const std::vector<PathCommand>& pc = shapes.at(g.code)[0]->commands;
            const double a = pc.front().values[0], b = pc.back().values[pc.back().values.size() - 2];
            const double from = originX(g.minX, g.maxX) + g.fromX * s, to = originX(g.minX, g.maxX) + g.toX * s;
            EXPECT_NEAR(std::min(from, to), std::min(a, b), kTolerance) << g.code;
            EXPECT_NEAR(std::max(from, to), std::max(a, b), kTolerance) << g.code;
            EXPECT_NEAR(baseline(g.row), pc.front().values[1], kTolerance) << g.code;
        }

        // 'O': a circle of radius 3 round (3, 3), box x 0 to 8.
        ASSERT_EQ(1u, shapes.at("0x004F").size());
        const SvgShape& o = *shapes.at("0x004F")[0];
        ASSERT_EQ("circle", o.kind);
        EXPECT_NEAR(3 * s, o.numbers.at("r"), kTolerance);
        EXPECT_NEAR(originX(0, 8) + 3 * s, o.numbers.at("cx"), kTolerance);
        EXPECT_NEAR(baseline(4) - 3 * s, o.numbers.at("cy"), kTolerance);

        // 'S': every arc of radius 3.
        int sArcs = 0;
        for (const SvgShape* p : shapes.at("0x0053")) {
            for (const PathCommand& pc : p->commands) {
                if (pc.op != 'A') continue;
                ++sArcs;
                EXPECT_NEAR(3 * s, pc.values[0], kTolerance);
                EXPECT_NEAR(3 * s, pc.values[1], kTolerance);
            }
        }
        EXPECT_GT(sArcs, 0);
    }
}

// 35 glyphs: 31 that draw, an empty program (no bytes at all: no end), one
// with the invalid byte 15, one that rightly draws nothing, and one whose
// code no text can hold. Four columns: a full page has whole rows, the last
// page a partial one.
shxtest::Bytes MarkedFont() {
    shxtest::UnifontRecipe r;
    r.glyphs.push_back({0, "marks", shxtest::UnifontInfo(10, 3)});
    for (int i = 0; i < 30; ++i) r.glyphs.push_back({0x100 + i, "", Program().Down().Vec(1 + i % 15, i % 16).End()});
    r.glyphs.push_back({0x200, "", shxtest::Bytes{}});
    r.glyphs.push_back({0x201, "", Program().Down().Vec(2, 0).Raw({15}).End()});
    r.glyphs.push_back({0x202, "", Program().Down().Vec(3, 4).End()});
    r.glyphs.push_back({0x203, "", Program().Up().Vec(2, 0).End()});  // draws nothing, rightly
    // A surrogate's code: no text holds the character, so the library draws
    // the question mark in its place.
    r.glyphs.push_back({0xD800, "", Program().Down().Vec(5, 0).End()});
    return shxtest::BuildUnifont(r);
}

TEST(ChartCellsTest, MarksAndRowsKeepToTheGridAndTheMarkedAreCounted) {
    shxtest::TempDir dir;
    const std::string font = dir.Write("marks.shx", MarkedFont());
    const double cell = 40;
    const RunResult run = RunTool({"chart", font, "--columns", "4", "--per-page", "16", "-o", dir.Path("p.svg")});
    ASSERT_EQ(0, run.status) << run.err;
    // 35 glyphs on pages of 16: three pages.
    EXPECT_NE(run.err.find("35 glyphs on 3 pages, 3 marked as not drawing"), std::string::npos) << run.err;
    const struct {
        const char* file;
        int rows, columns;
    } pages[] = {{"p-001.svg", 4, 4}, {"p-002.svg", 4, 4}, {"p-003.svg", 1, 3}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.file);
        SvgModel svg;
        std::string error;
        ASSERT_TRUE(ParseSvg(ReadFile(dir.Path(page.file)), svg, error)) << error;
        // The view: the rows and a tenth of a cell round them.
        EXPECT_NEAR(page.rows * cell + cell * 0.2, svg.viewBox[3], kTolerance);
        EXPECT_NEAR(page.columns * cell + cell * 0.2, svg.viewBox[2], kTolerance);
        // Each cross lies inside the cell of its glyph, the k-th of the page.
        std::map<std::string, int> index;
        for (const SvgShape& s : svg.shapes) {
            if (s.kind == "text" && !s.code.empty() && !index.count(s.code)) {
                const int k = static_cast<int>(index.size());
                index[s.code] = k;
            }
        }
        for (const SvgShape& s : svg.shapes) {
            if (s.ownClass != "mark") continue;
            ASSERT_TRUE(index.count(s.code)) << s.code;
            EXPECT_FALSE(s.problem.empty()) << s.code;
            const int k = index[s.code];
            const double x0 = (k % 4) * cell, y0 = (k / 4) * cell;
            for (const PathCommand& pc : s.commands) {
                for (std::size_t v = 0; v + 1 < pc.values.size(); v += 2) {
                    EXPECT_GT(pc.values[v], x0) << s.code;
                    EXPECT_LT(pc.values[v], x0 + cell) << s.code;
                    EXPECT_GT(pc.values[v + 1], y0) << s.code;
                    EXPECT_LT(pc.values[v + 1], y0 + cell) << s.code;
                }
            }
        }
    }
    // Exactly the glyphs that do not draw as stored are marked, with why.
    std::map<std::string, std::string> problems;
    for (const auto* page : {"p-001.svg", "p-002.svg", "p-003.svg"}) {
        SvgModel svg;
        std::string error;
        ASSERT_TRUE(ParseSvg(ReadFile(dir.Path(page)), svg, error)) << error;
        for (const SvgShape& s : svg.shapes) {
            if (s.ownClass == "mark") problems[s.code] = s.problem;
        }
    }
    ASSERT_EQ(3u, problems.size());
    EXPECT_NE(problems["0x0200"].find("no end"), std::string::npos) << problems["0x0200"];
    EXPECT_NE(problems["0x0201"].find("byte 15"), std::string::npos) << problems["0x0201"];
    EXPECT_NE(problems["0xD800"].find("question mark"), std::string::npos) << problems["0xD800"];

    // The one-page HTML chart counts the same, and lists the three.
    const RunResult html = RunTool({"chart", font, "-o", dir.Path("c.html"), "--per-page", "16"});
    ASSERT_EQ(0, html.status) << html.err;
    const std::string page = ReadFile(dir.Path("c.html"));
    EXPECT_NE(page.find("35 glyphs, 3 marked as not drawing"), std::string::npos);
    std::size_t listed = 0;
    for (std::size_t at = page.find("<li class=\"problem\">"); at != std::string::npos;
         at = page.find("<li class=\"problem\">", at + 1)) {
        ++listed;
    }
    EXPECT_EQ(3u, listed);
}

// Fonts the reader refuses (no signature) and fonts it reads but the library
// would not load (a Unicode header other than the one it takes, a code range
// of 8192 codes or more): info and chart fail with one line naming the
// file, and fonts lists them as damaged.
TEST(ChartCellsTest, RefusedFontsFailInInfoAndChartAndAreListedAsDamaged) {
    shxtest::TempDir dir;
    const std::string notFont = "no font here, only a line of text to read\n";
    shxtest::UnifontRecipe uni;
    uni.glyphs = {{0, "u", shxtest::UnifontInfo(10, 3)}, {'A', "", Program().Down().Vec(4, 4).End()}};
    shxtest::Bytes header = shxtest::BuildUnifont(uni);
    const std::string want = "unifont 1.0\r\n";
    const std::string bytes(header.begin(), header.end());
    header.insert(header.begin() + static_cast<long>(bytes.find(want) + want.size() - 2), {' ', 'x'});
    shxtest::ShapesFontRecipe wide;
    wide.firstCode = 0;
    wide.lastCode = 9000;
    wide.glyphs = {{0, "w", shxtest::ShapesInfo(10, 3)}, {'A', "", Program().Down().Vec(4, 4).End()}};
    const struct {
        const char* name;
        shxtest::Bytes bytes;
        const char* reason;
    } fonts[] = {
        {"notfont", shxtest::Bytes(notFont.begin(), notFont.end()), "not an SHX font"},
        {"oddheader", header, "header"},
        {"widerange", shxtest::BuildShapesFont(wide), "8192"},
    };
    const std::string folder = dir.Path("fonts");
    ASSERT_EQ(0, RunShell("mkdir '" + folder + "'").status);
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.name);
        const std::string path = dir.Write(std::string("fonts/") + f.name + ".shx", f.bytes);
        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                 {"info", path}, {"info", "--json", path}, {"chart", path, "-o", dir.Path("chart.svg")}}) {
            const RunResult r = RunTool(args);
            EXPECT_EQ(1, r.status) << args[0];
            ASSERT_EQ(1u, r.ErrLines().size()) << r.err;
            EXPECT_NE(r.ErrLines()[0].find(path), std::string::npos) << r.err;
            EXPECT_NE(r.ErrLines()[0].find(f.reason), std::string::npos) << r.err;
            EXPECT_EQ("", r.out);
            EXPECT_FALSE(FileExists(dir.Path("chart.svg")));
        }
    }
    const RunResult list = RunShell("SHX_FONT_PATH='" + folder + "' \"$SHX\" fonts");
    ASSERT_EQ(0, list.status) << list.err;
    for (const auto& f : fonts) {
        const std::size_t at = list.out.find(std::string(f.name) + " ");
        ASSERT_NE(at, std::string::npos) << list.out;
        const std::string row = list.out.substr(at, list.out.find('\n', at) - at);
        EXPECT_NE(row.find("damaged"), std::string::npos) << row;
    }
}

}  // namespace
}  // namespace shxtool
