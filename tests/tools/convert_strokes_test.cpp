// shx convert-strokes as a user runs it, on a handful of characters of
// stroke data written here: each stroke one pen-down run in writing order,
// its ends where the data puts them, curves within the tolerance, the
// characters the data lacks taken from a font and reported, and bad input
// refused with one line and no file.
#include <gtest/gtest.h>

#include <shx/font_model.h>
#include <shx/text.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/font_builder.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

namespace fm = Vorn::SHX::FontModel;
namespace Text = Vorn::SHX::Text;

shxtest::Bytes AsBytes(const std::string& s) { return shxtest::Bytes(s.begin(), s.end()); }

// A KanjiVG file: a 109-unit box, y down, one <path> per stroke, and the
// stroke numbers as text, which are no strokes.
std::string KanjiVg(const std::vector<std::string>& paths) {
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a comment <g> -->\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"109\" height=\"109\" viewBox=\"0 0 109 109\">\n"
        "<g id=\"kvg:StrokePaths\" style=\"fill:none;stroke:#000000\">\n";
    for (std::size_t i = 0; i < paths.size(); ++i) {
        svg += "\t<path id=\"kvg:s" + std::to_string(i + 1) + "\" kvg:type=\"x\" d=\"" + paths[i] + "\"/>\n";
    }
    svg += "</g>\n<g id=\"kvg:StrokeNumbers\"><text transform=\"matrix(1 0 0 1 5 5)\">1</text></g>\n</svg>\n";
    return svg;
}

// 口's second stroke: a curve, then a smooth one that mirrors its last control point.
const char kKouCurve[] = "M22,31C40,29,70,28,85,29c2,0,3,2,3,4s-1,30-1,45";

struct Fixture {
    shxtest::TempDir dir;
    std::string kanjivg, hanzi;
    Fixture() {
        // As the installed package has them: a "kanji" folder of NNNNN.svg.
        std::filesystem::create_directories(dir.Path("kvg/kanji"));
        kanjivg = dir.Path("kvg");
        dir.Write("kvg/kanji/04e00.svg", AsBytes(KanjiVg({"M10.9,54.5L98.1,54.5"})));                        // 一
        dir.Write("kvg/kanji/04e8c.svg", AsBytes(KanjiVg({"M20,30h70", "M10,80 H100"})));                    // 二
        dir.Write("kvg/kanji/053e3.svg", AsBytes(KanjiVg({"M20,30c0.5,1,1,20,1,50", kKouCurve, "M23,78L86,77"})));  // 口
        // A variant of 一 is no character of its own.
        dir.Write("kvg/kanji/04e00-Kaisho.svg", AsBytes(KanjiVg({"M1,1L2,2", "M3,3L4,4"})));
        // hanzi-writer-data: one <character>.json, medians on a grid of 1024, y up.
        std::filesystem::create_directories(dir.Path("hanzi"));
        hanzi = dir.Path("hanzi");
        dir.Write("hanzi/人.json", AsBytes("{\"strokes\":[\"M 0 0\",\"M 0 0\"],\"medians\":"
                                          "[[[512,832],[448,576],[128,64]],[[512,576],[640,320],[896,64]]]}"));
        dir.Write("hanzi/大.json", AsBytes("{\"strokes\":[],\"medians\":[[[128,576],[896,576]],"
                                          "[[512,832],[448,320],[128,0]],[[512,320],[896,0]]]}"));
        // A file that does not read: the next source is asked for 口.
        dir.Write("hanzi/口.json", AsBytes("{\"medians\": [[[1, 2], [3]]]}"));
    }
};

// The strokes of one character as drawn through the text layer, in ems:
// consecutive segments that join make one run.
std::vector<std::vector<Text::Point>> DrawnRuns(const Text::Font& font, const std::string& text, double& advance) {
    Text::Style style;
    style.height = 0.7;  // capitals of the normal font (or the Unicode font's ascent) 0.7 em tall
    Text::Expected<Text::Result> r = Text::Layout(font, text, style);
    std::vector<std::vector<Text::Point>> runs;
    if (!r) return runs;
    for (const Text::Segment& s : r->segments) {
        if (runs.empty() || std::hypot(runs.back().back().x - s.from.x, runs.back().back().y - s.from.y) > 1e-9) {
            runs.push_back({s.from});
        }
        runs.back().push_back(s.to);
    }
    advance = r->advance;
    return runs;
}

// The pen-down runs of a stored glyph, counted from its program.
int PenDownRuns(const fm::Font& font, std::uint16_t code) {
    const fm::Shape* shape = font.Find(code);
    if (shape == nullptr) return -1;
    int runs = 0;
    for (const fm::Command& c : fm::Disassemble(shape->program, fm::DialectOf(font.kind))) {
        if (c.op == fm::Op::PenDown) ++runs;
    }
    return runs;
}

double Distance(const Text::Point& p, double x, double y) { return std::hypot(p.x - x, p.y - y); }

TEST(ConvertStrokesTest, EachStrokeIsOneRunInWritingOrderWithItsEnds) {
    Fixture f;
    const RunResult r = RunTool({"convert-strokes", f.kanjivg, f.hanzi, "-o", f.dir.Path("cjk.shx"), "--range",
                                 "U+4E00-U+4E8C", "--range", "U+53E3", "--range", "U+4EBA", "--range", "U+5927"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Unicode font with 6 glyphs, 139 missing"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("  3 from " + f.kanjivg + " (KanjiVG)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("  2 from " + f.hanzi + " (hanzi-writer-data)"), std::string::npos) << r.err;
    const fm::ReadResult read = fm::ReadFontFile(f.dir.Path("cjk.shx"));
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(fm::Validate(*read.font).empty());
    const fm::FontInfo info = *fm::ReadInfo(*read.font);
    EXPECT_EQ(info.above, 21);  // the capitals' height, as the bundled Latin fonts have it
    EXPECT_EQ(info.below, 4);   // the ideographic box's bottom, 0.12 em

    Text::Expected<Text::Font> font = Text::Font::Open(f.dir.Path("cjk.shx"));
    ASSERT_TRUE(static_cast<bool>(font)) << font.error().message;
    // Each character: the source's stroke count, the first stroke's start and
    // the last stroke's end in ems (KanjiVG: x / 109, 0.8789 - y / 109;
    // hanzi-writer-data: x / 1024, y / 1024).
    const double top = 900.0 / 1024;
    const struct {
        const char* text;
        std::uint16_t code;
        int strokes;
        double x0, y0, x1, y1;
    } cases[] = {
        {"一", 0x4E00, 1, 10.9 / 109, top - 0.5, 98.1 / 109, top - 0.5},
        {"二", 0x4E8C, 2, 20 / 109.0, top - 30 / 109.0, 100 / 109.0, top - 80 / 109.0},
        {"口", 0x53E3, 3, 20 / 109.0, top - 30 / 109.0, 86 / 109.0, top - 77 / 109.0},
        {"人", 0x4EBA, 2, 0.5, 0.8125, 0.875, 0.0625},
        {"大", 0x5927, 3, 0.125, 0.5625, 0.875, 0},
    };
    const double tolerance = 0.004;  // the converter's default, of the em
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double advance = 0;
        const auto runs = DrawnRuns(*font, c.text, advance);
        ASSERT_EQ(static_cast<int>(runs.size()), c.strokes);
        EXPECT_EQ(PenDownRuns(*read.font, c.code), c.strokes);
        EXPECT_LT(Distance(runs.front().front(), c.x0, c.y0), tolerance / 2);
        EXPECT_LT(Distance(runs.back().back(), c.x1, c.y1), tolerance / 2);
        EXPECT_NEAR(advance, 1.0, 1e-9);  // one em
    }
}

// The flattened curve of 口's second stroke against the curve itself, both ways.
TEST(ConvertStrokesTest, CurvesStayWithinTheTolerance) {
    Fixture f;
    for (const double tolerance : {0.004, 0.02}) {
        SCOPED_TRACE(tolerance);
        const std::string out = f.dir.Path("k.shx");
        const RunResult r = RunTool({"convert-strokes", f.kanjivg, "--range", "U+53E3", "--tolerance",
                                     std::to_string(tolerance), "-o", out});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::size_t at = r.err.find("largest deviation ");
        ASSERT_NE(at, std::string::npos);
        const double reported = std::stod(r.err.substr(at + 18));
        EXPECT_GT(reported, 0);
        EXPECT_LE(reported, tolerance);
        Text::Expected<Text::Font> font = Text::Font::Open(out);
        ASSERT_TRUE(static_cast<bool>(font));
        double advance = 0;
        const auto runs = DrawnRuns(*font, "口", advance);
        ASSERT_EQ(runs.size(), 3u);
        // The stroke's curves, sampled finely, in ems.
        struct P { double x, y; };
        auto em = [](double x, double y) { return P{x / 109, 900.0 / 1024 - y / 109}; };
        std::vector<P> curve;
        auto cubic = [&](P a, P b, P c, P d) {
            for (int i = 0; i <= 400; ++i) {
                const double t = i / 400.0, u = 1 - t;
                curve.push_back({u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
                                 u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y});
            }
        };
        cubic(em(22, 31), em(40, 29), em(70, 28), em(85, 29));
        cubic(em(85, 29), em(87, 29), em(88, 31), em(88, 33));
        cubic(em(88, 33), em(88, 35), em(87, 63), em(87, 78));  // s: the mirror of (88, 31) about (88, 33)
        auto toPolyline = [](const P& p, const std::vector<Text::Point>& line) {
            double best = 1e9;
            for (std::size_t i = 1; i < line.size(); ++i) {
                const double dx = line[i].x - line[i - 1].x, dy = line[i].y - line[i - 1].y;
                const double len2 = dx * dx + dy * dy;
                double t = len2 > 0 ? ((p.x - line[i - 1].x) * dx + (p.y - line[i - 1].y) * dy) / len2 : 0;
                t = std::max(0.0, std::min(1.0, t));
                best = std::min(best, std::hypot(p.x - line[i - 1].x - t * dx, p.y - line[i - 1].y - t * dy));
            }
            return best;
        };
        double worst = 0;
        for (const P& p : curve) worst = std::max(worst, toPolyline(p, runs[1]));
        for (const Text::Point& q : runs[1]) {
            double best = 1e9;
            for (const P& p : curve) best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
            worst = std::max(worst, best);
        }
        EXPECT_LE(worst, tolerance);
        // Coarser tolerance, fewer points; the finer one is no straight line.
        EXPECT_GT(runs[1].size(), tolerance < 0.01 ? 6u : 2u);
    }
}

TEST(ConvertStrokesTest, FillsABigFontFromAFontAndSaysWhatCameFromWhere) {
    Fixture f;
    const std::string report = f.dir.Path("origins.tsv");
    const RunResult r = RunTool({"convert-strokes", f.kanjivg, BundledFont("linea.shx"), "-b", "932", "-o",
                                 f.dir.dir(), "--report", report});
    ASSERT_EQ(r.status, 0) << r.err;
    // 3 kanji of the data, and from linea the full-width forms of its ASCII
    // letters, digits and signs (94), drawn in the cell; the ideographic
    // space is an empty cell.
    EXPECT_NE(r.err.find("nippa1.shx: big font for code page 932 with 98 glyphs, 6781 missing"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("  3 from " + f.kanjivg + " (KanjiVG)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("  94 from " + BundledFont("linea.shx") + " (font)"), std::string::npos) << r.err;
    const std::string table = ReadFile(report);
    EXPECT_EQ(table.rfind("code\tcharacter\tsource\tstrokes\n", 0), 0u);
    EXPECT_NE(table.find("\n8140\tU+3000\t(empty cell)\t0\n"), std::string::npos);
    EXPECT_NE(table.find("\n88EA\tU+4E00\t" + f.kanjivg + "\t1\n"), std::string::npos);
    EXPECT_NE(table.find("\n8260\tU+FF21\t" + BundledFont("linea.shx") + "\t"), std::string::npos);
    EXPECT_NE(table.find("\n889F\tU+4E9C\t(missing)\t0\n"), std::string::npos);

    // Drawn beside linea: one line, the full-width A centred in its cell of
    // one em (30 units against linea's capitals of 21), standing on the baseline.
    Text::Expected<Text::Font> pair = Text::Font::Open(BundledFont("linea.shx"), f.dir.Path("nippa1.shx"));
    ASSERT_TRUE(static_cast<bool>(pair)) << pair.error().message;
    Text::Style style;
    style.height = 21;
    Text::Expected<Text::Result> drawn = Text::Layout(*pair, "一Ａ口\u3000A", style);
    ASSERT_TRUE(static_cast<bool>(drawn));
    EXPECT_TRUE(drawn->missing.empty());
    const auto& g = drawn->glyphs;
    ASSERT_EQ(g.size(), 5u);
    EXPECT_NEAR(g[0].advance, 30, 1e-9);
    EXPECT_NEAR(g[1].advance, 30, 1e-9);
    EXPECT_NEAR(g[3].advance, 30, 1e-9);
    EXPECT_EQ(g[3].segment_count, 0u);
    EXPECT_NEAR((g[1].ink.min_x + g[1].ink.max_x) / 2 - g[1].origin.x, 15, 1.0);
    EXPECT_NEAR(g[1].ink.min_y, 0, 0.1);
    EXPECT_NEAR(g[1].ink.max_y, 21, 0.1);
    // The full-width A is linea's own A, moved into the cell.
    EXPECT_NEAR(g[1].ink.max_x - g[1].ink.min_x, g[4].ink.max_x - g[4].ink.min_x, 0.1);
}

TEST(ConvertStrokesTest, BadInputFailsWithOneLineAndNoOutput) {
    Fixture f;
    std::filesystem::create_directories(f.dir.Path("empty"));
    const std::string notFont = f.dir.Write("notes.txt", AsBytes("font what\n"));
    const std::string badSvgDir = f.dir.Path("badsvg");
    std::filesystem::create_directories(badSvgDir);
    f.dir.Write("badsvg/04e00.svg", AsBytes(KanjiVg({"M10,10Q1,2,3,4"})));
    f.dir.Write("badsvg/04e01.svg", AsBytes(KanjiVg({"L10,10"})));
    f.dir.Write("badsvg/04e02.svg", AsBytes("<svg><path id=\"x\"/></svg>"));
    f.dir.Write("badsvg/04e03.svg", AsBytes(std::string(100000, '[')));
    // Coordinates far beyond the box (which would flatten and snap without end).
    f.dir.Write("badsvg/04e04.svg", AsBytes(KanjiVg({"M10,10C1e300,0,0,1e300,20,20"})));
    f.dir.Write("hanzi/丐.json", AsBytes("{\"medians\": [[[0, 0], [1e300, 5]]]}"));
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"convert-strokes", f.dir.Path("empty"), "-o", "@OUT/x.shx"}, 1, "holds no stroke data"},
        {{"convert-strokes", f.dir.Path("missing"), "-o", "@OUT/x.shx"}, 1, "missing"},
        {{"convert-strokes", f.kanjivg, notFont, "-o", "@OUT/x.shx"}, 1, "neither a stroke-data folder"},
        {{"convert-strokes", f.kanjivg, "-b", "1252", "-o", "@OUT"}, 2, "932, 936, 949 or 950"},
        {{"convert-strokes", f.kanjivg, "-b", "932", "-o", "@OUT/japanese.shx"}, 2, "must be named nippa1.shx"},
        {{"convert-strokes", f.kanjivg, "-b", "932", "--range", "U+4E00", "-o", "@OUT"}, 2, "--range is for"},
        {{"convert-strokes", f.kanjivg}, 2, "needs --output"},
        {{"convert-strokes", f.kanjivg, "--range", "U+41-zz", "-o", "@OUT/x.shx"}, 2, "--range takes"},
        {{"convert-strokes", f.kanjivg, "--tolerance", "0", "-o", "@OUT/x.shx"}, 2, "tolerance"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        shxtest::TempDir out;
        std::vector<std::string> args;
        for (std::string a : c.args) args.push_back(a.rfind("@OUT", 0) == 0 ? out.dir() + a.substr(4) : a);
        const RunResult r = RunTool(args);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(ListDir(out.dir()).empty()) << "no file is left behind";
    }
    // Stroke files that do not read are counted and named, and the next
    // source is asked: here none has them, so they are missing.
    const RunResult r = RunTool({"convert-strokes", badSvgDir, f.hanzi, "--range", "U+4E00-U+4E04", "--range",
                                 "U+4E10", "--range", "U+53E3", "-o", f.dir.Path("bad.shx")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("with 1 glyphs, 7 missing"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("7 stroke files did not read"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("04e00.svg: stroke 1: path data the converter does not read at command \"Q\""),
              std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace shxtool

namespace shxtool {
namespace {

// The bundled single-stroke fonts, each sound, under the store, with the
// name a user meets in `shx info`.
TEST(BundledStrokeFontsTest, AreSoundBigFontsUnderTheStore) {
    const struct {
        const char* file;
        const char* name;
        std::size_t glyphs;  // and the font information
    } fonts[] = {
        {"nippa1.shx", "nippa1, Japanese single-stroke, from KanjiVG", 6879},  // JIS X 0208, complete
        {"hanzs1.shx", "hanzs1, simplified Chinese single-stroke, from Make Me a Hanzi", 7118},
        {"hanzt1.shx", "hanzt1, traditional Chinese single-stroke, from Make Me a Hanzi", 7073},
        {"korea1.shx", "korea1, Korean single-stroke", 2776},
    };
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.file);
        const fm::ReadResult r = fm::ReadFontFile(BundledFont(f.file));
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE(fm::Validate(*r.font).empty());
        EXPECT_EQ(r.font->kind, fm::Kind::BigFont);
        EXPECT_LT(std::filesystem::file_size(BundledFont(f.file)), fm::kStoreLimit);
        EXPECT_EQ(r.font->shapes.size(), f.glyphs + 1);
        EXPECT_EQ(fm::ReadInfo(*r.font)->name, f.name);
        for (const fm::Shape& s : r.font->shapes) {
            if (s.code != 0) {
                ASSERT_EQ(fm::CheckProgram(s, fm::Dialect::General), "") << s.code;
            }
        }
    }
}

// The stroke data the regeneration script fetched, or empty: the suite does
// not download, so these checks run where SHX_STROKE_DATA names the folder
// the script keeps it in (.ci/cjk-fonts sets it).
std::string StrokeData() {
    const char* d = std::getenv("SHX_STROKE_DATA");
    if (d == nullptr || !std::filesystem::is_directory(std::string(d) + "/kanjivg/kanji") ||
        !std::filesystem::is_directory(std::string(d) + "/package")) {
        return std::string();
    }
    return d;
}

TEST(BundledStrokeFontsTest, RegenerateByteForByte) {
    const std::string data = StrokeData();
    if (data.empty()) GTEST_SKIP() << "SHX_STROKE_DATA names no fetched stroke data (fonts/regenerate-cjk.sh)";
    shxtest::TempDir dir;
    const std::string command = "SHX_STROKE_DATA='" + data + "' sh '" + SHX_FONTS_DIR +
                                "/regenerate-cjk.sh' --strokes '" + ToolPath() + "' '" + dir.dir() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ListDir(dir.dir()),
              (std::vector<std::string>{"LICENSE-hanzs1-hanzt1.txt", "LICENSE-korea1.txt", "LICENSE-nippa1.txt",
                                        "hanzs1.shx", "hanzt1.shx", "korea1.shx", "nippa1.shx"}));
    for (const std::string& f : ListDir(dir.dir())) {
        EXPECT_TRUE(ReadFile(dir.Path(f)) == ReadFile(BundledFont(f))) << f << " differs from the committed font";
    }
}

// For 500 characters of each source, spread over its set, the glyph has
// exactly the source's number of strokes as pen-down runs.
TEST(BundledStrokeFontsTest, KeepTheSourcesStrokeCounts) {
    const std::string data = StrokeData();
    if (data.empty()) GTEST_SKIP() << "SHX_STROKE_DATA names no fetched stroke data (fonts/regenerate-cjk.sh)";
    const struct {
        const char* font;
        int encodingClass;
        bool kanjivg;
    } fonts[] = {{"nippa1.shx", 1, true}, {"hanzs1.shx", 5, false}, {"hanzt1.shx", 2, false}};
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.font);
        const fm::ReadResult r = fm::ReadFontFile(BundledFont(f.font));
        ASSERT_TRUE(r.ok());
        // The glyphs whose character the source has, every n-th of them.
        std::vector<std::pair<std::uint16_t, std::string>> sampled;
        for (const fm::Shape& s : r.font->shapes) {
            const char32_t c = Text::BigFontCharacter(f.encodingClass, s.code);
            if (s.code == 0 || c == 0) continue;
            std::string file;
            if (f.kanjivg) {
                char name[16];
                std::snprintf(name, sizeof name, "%05x.svg", static_cast<unsigned>(c));
                file = data + "/kanjivg/kanji/" + name;
            } else {
                std::string utf8;
                if (c < 0x800) {
                    utf8 = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
                } else {
                    utf8 = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                            static_cast<char>(0x80 | (c & 0x3F))};
                }
                file = data + "/package/" + utf8 + ".json";
            }
            if (std::filesystem::exists(file)) sampled.push_back({s.code, file});
        }
        ASSERT_GT(sampled.size(), 5000u);
        const std::size_t step = sampled.size() / 500;
        int checked = 0;
        for (std::size_t i = 0; i < sampled.size() && checked < 500; i += step, ++checked) {
            const std::string text = ReadFile(sampled[i].second);
            int strokes = 0;
            if (f.kanjivg) {
                for (std::size_t at = text.find("<path"); at != std::string::npos; at = text.find("<path", at + 1)) {
                    ++strokes;
                }
            } else {
                // Each median is a list of points: "[[x,y],...]" opens with "[[".
                const std::size_t medians = text.find("\"medians\"");
                ASSERT_NE(medians, std::string::npos);
                for (std::size_t at = text.find("[[", medians); at != std::string::npos;
                     at = text.find("[[", at + 1)) {
                    if (text.compare(at, 3, "[[[") != 0) ++strokes;
                }
            }
            EXPECT_EQ(PenDownRuns(*r.font, sampled[i].first), strokes) << sampled[i].second;
        }
        EXPECT_EQ(checked, 500);
    }
}

}  // namespace
}  // namespace shxtool

namespace shxtool {
namespace {

// The medians of a hanzi-writer-data file: each stroke's points, in ems.
std::vector<std::vector<Text::Point>> Medians(const std::string& json) {
    std::vector<std::vector<Text::Point>> strokes;
    std::size_t at = json.find("\"medians\"");
    if (at == std::string::npos) return strokes;
    int depth = 0;
    std::vector<double> numbers;
    for (at = json.find('[', at); at < json.size(); ++at) {
        const char c = json[at];
        if (c == '[') {
            if (++depth == 2) strokes.emplace_back();
        } else if (c == ']') {
            if (depth == 3 && numbers.size() == 2) strokes.back().push_back({numbers[0] / 1024, numbers[1] / 1024});
            numbers.clear();
            if (--depth == 0) break;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t used = 0;
            numbers.push_back(std::stod(json.substr(at, 32), &used));
            at += used - 1;
        }
    }
    return strokes;
}

double ToPolyline(const Text::Point& p, const std::vector<Text::Point>& line) {
    double best = std::hypot(p.x - line[0].x, p.y - line[0].y);
    for (std::size_t i = 1; i < line.size(); ++i) {
        const double dx = line[i].x - line[i - 1].x, dy = line[i].y - line[i - 1].y;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((p.x - line[i - 1].x) * dx + (p.y - line[i - 1].y) * dy) / len2 : 0;
        t = std::max(0.0, std::min(1.0, t));
        best = std::min(best, std::hypot(p.x - line[i - 1].x - t * dx, p.y - line[i - 1].y - t * dy));
    }
    return best;
}

// For 500 hanzi of each Chinese font, every drawn stroke lies within the
// tolerance of the source's centre line, and the centre line within it of
// the drawn stroke, as the text layer draws them.
TEST(BundledStrokeFontsTest, StayWithinTheToleranceOfTheCentreLines) {
    const std::string data = StrokeData();
    if (data.empty()) GTEST_SKIP() << "SHX_STROKE_DATA names no fetched stroke data (fonts/regenerate-cjk.sh)";
    for (const auto& f : {std::make_pair("hanzs1.shx", 5), std::make_pair("hanzt1.shx", 2)}) {
        SCOPED_TRACE(f.first);
        Text::Expected<Text::Font> font = Text::Font::Open(BundledFont("linea.shx"), BundledFont(f.first));
        ASSERT_TRUE(static_cast<bool>(font));
        const fm::ReadResult r = fm::ReadFontFile(BundledFont(f.first));
        ASSERT_TRUE(r.ok());
        std::vector<std::pair<char32_t, std::string>> sampled;
        for (const fm::Shape& s : r.font->shapes) {
            const char32_t c = Text::BigFontCharacter(f.second, s.code);
            if (c < 0x3400) continue;  // the hanzi
            const std::string utf8 = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                                      static_cast<char>(0x80 | (c & 0x3F))};
            if (std::filesystem::exists(data + "/package/" + utf8 + ".json")) {
                sampled.push_back({c, data + "/package/" + utf8 + ".json"});
            }
        }
        ASSERT_GT(sampled.size(), 5000u);
        double worst = 0;
        for (std::size_t i = 0; i < sampled.size(); i += sampled.size() / 500) {
            const auto source = Medians(ReadFile(sampled[i].second));
            Text::Style style;
            style.height = 0.7;  // linea's capitals: one em is then one unit
            Text::Expected<Text::Result> drawn = Text::Layout(*font, std::u32string(1, sampled[i].first), style);
            ASSERT_TRUE(static_cast<bool>(drawn));
            std::vector<std::vector<Text::Point>> runs;
            for (const Text::Segment& s : drawn->segments) {
                if (runs.empty() || std::hypot(runs.back().back().x - s.from.x, runs.back().back().y - s.from.y) > 1e-9) {
                    runs.push_back({s.from});
                }
                runs.back().push_back(s.to);
            }
            ASSERT_EQ(runs.size(), source.size()) << sampled[i].second;
            for (std::size_t k = 0; k < runs.size(); ++k) {
                for (const Text::Point& p : runs[k]) worst = std::max(worst, ToPolyline(p, source[k]));
                for (const Text::Point& p : source[k]) worst = std::max(worst, ToPolyline(p, runs[k]));
            }
        }
        // The medians are polylines: only the snapping to the grid moves them,
        // by at most its half of the tolerance.
        EXPECT_LE(worst, 0.002);
        EXPECT_GT(worst, 0);  // snapped to the grid, not copied
    }
}

}  // namespace
}  // namespace shxtool
