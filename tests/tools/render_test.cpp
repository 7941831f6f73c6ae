// shx render: the SVG's structure, and where a real renderer puts the ink.
#include <gtest/gtest.h>

#include <cstdlib>

#include <cmath>

#include "support/engine_fixture.h"
#include "support/font_builder.h"
#include "tool_fixtures.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class RenderTest : public ::testing::Test {
protected:
    SvgModel Render(const std::vector<std::string>& args, const std::string& name = "out.svg") {
        const std::string path = dir.Path(name);
        const RunResult r = RunTool(Join(Join({"render"}, args), {"-o", path}));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        SvgModel svg;
        std::string error;
        EXPECT_TRUE(ParseSvg(ReadFile(path), svg, error)) << error;
        return svg;
    }

    // The box of the dark pixels of the rendered SVG, in drawing units.
    Box InkBox(const std::string& svgPath, const SvgModel& svg) {
        Picture picture;
        std::string error;
        EXPECT_TRUE(RenderSvg(svgPath, picture, error)) << error;
        return InkInDrawingUnits(picture, svg);
    }

    shxtest::TempDir dir;
    const std::string arcFont = dir.Write("arcs.shx", ArcShapesFont());
    const std::string uniFont = dir.Write("small-uni.shx", SmallUnifont());
    const std::string bigFont = dir.Write("nippa1.shx", SmallBigFont());
};

void ExpectBoxNear(const Box& expected, const Box& actual, double tol, const std::string& what) {
    ASSERT_FALSE(expected.empty) << what;
    ASSERT_FALSE(actual.empty) << what << ": no ink at all";
    EXPECT_NEAR(actual.minX, expected.minX, tol) << what << ": min x";
    EXPECT_NEAR(actual.maxX, expected.maxX, tol) << what << ": max x";
    EXPECT_NEAR(actual.minY, expected.minY, tol) << what << ": min y";
    EXPECT_NEAR(actual.maxY, expected.maxY, tol) << what << ": max y";
}

// Ink appears exactly where the library measures the strokes: the dark
// pixels' box is the measured box, for every placement and every engine.
TEST_F(RenderTest, InkLiesWithinTheMeasuredStrokes) {
    const struct {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"the bundled default font", {"Hello, world"}},
        {"rotated, slanted and stretched lines",
         {"--font", "linea", "-r", "30", "--oblique", "15", "-w", "1.3", "Hello", "second line"}},
        {"a serif font mirrored in x", {"--font", "serifa", "--backward", "Mirror"}},
        {"a script font upside down", {"--font", "scripta", "--upside-down", "Script"}},
        {"a gothic font away from the origin", {"--font", "fraktura", "--at=-40,25", "-H", "6", "Gothic"}},
        {"a Unicode font on its own engine",
         {"-u", "polyglot", "\xCE\xA9\xCE\xBC\xCE\xB3\xCE\xB1 \xD0\x96 45%%d %%uline%%u"}},
        {"a Unicode font as the normal font",
         {"--font", "polyglot", "-r", "-20", "\xCE\xA9\xCE\xBC\xCE\xB3\xCE\xB1 \xD0\x96"}},
        {"a big font beside the normal font", {"--font", "linea", "--bigfont", "BIG", "A\xE4\xBA\x9C\xE3\x81\x82"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        for (std::string& a : args) {
            if (a == "BIG") a = bigFont;
        }
        const std::string svgPath = dir.Path("ink.svg");
        const SvgModel svg = Render(Join(args, {"--measure", "strokes"}), "ink.svg");
        const RunResult m = RunTool(Join(Join({"measure"}, args), {"--json", "--measure", "strokes"}));
        ASSERT_EQ(m.status, 0) << c.what << ": " << m.err;
        Box measured;
        ASSERT_TRUE(MeasuredBox(m.out, "text", measured)) << m.out;
        const double pixel = svg.viewBox[2] / svg.width;
        ExpectBoxNear(measured, InkBox(svgPath, svg), 2 * pixel, c.what);
    }
}

// Arcs and circles are drawn exactly, stretched, mirrored and turned with the
// strokes: their ink lies where the glyph's geometry says.
TEST_F(RenderTest, ArcsAndCirclesFollowThePlacement) {
    const struct {
        const char* what;
        std::vector<std::string> args;
        Box expected;
    } cases[] = {
        // 'D': (0,0) to (2,0), half circle around (2,3) to (2,6), back to (0,6), down.
        {"a half circle", {"--font", "ARC", "-H", "10", "D"}, {false, 0, 5, 0, 6}},
        {"a half circle twice as wide", {"--font", "ARC", "-H", "10", "-w", "2", "D"}, {false, 0, 10, 0, 6}},
        {"a half circle mirrored", {"--font", "ARC", "-H", "10", "--backward", "D"}, {false, -5, 0, 0, 6}},
        {"a half circle turned by 90 degrees", {"--font", "ARC", "-H", "10", "-r", "90", "D"}, {false, -6, 0, 0, 5}},
        {"a circle drawn with the pen up", {"--font", "ARC", "-H", "20", "O"}, {false, 0, 12, 0, 12}},
        {"a circle stretched into an ellipse", {"--font", "ARC", "-H", "10", "-w", "2", "O"}, {false, 0, 12, 0, 6}},
        // 'S': two half circles of radius 3 bulging right, then left.
        {"bulge arcs", {"--font", "ARC", "-H", "10", "S"}, {false, 0, 6, 0, 12}},
        {"an arc of the Unicode engine", {"-u", "UNI", "-H", "20", "D"}, {false, 0, 10, 0, 12}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        for (std::string& a : args) {
            if (a == "ARC") a = arcFont;
            if (a == "UNI") a = uniFont;
        }
        const SvgModel svg = Render(Join(args, {"--scale", "8"}), "arc.svg");
        const double pixel = svg.viewBox[2] / svg.width;
        ExpectBoxNear(c.expected, InkBox(dir.Path("arc.svg"), svg), 2 * pixel, c.what);
    }
}

// An arc continues the stroke before it and is continued by the stroke after
// it, however the text is placed: the whole glyph is one connected path of
// exact arc commands (a half circle as two pieces of 90 degrees), nothing
// flattened.
TEST_F(RenderTest, ArcsJoinTheirNeighbouringStrokes) {
    for (const std::vector<std::string>& place : std::vector<std::vector<std::string>>{
             {}, {"-r", "30", "--oblique", "20", "-w", "1.5"}, {"--backward", "--upside-down", "-r", "-75"}}) {
        // The Unicode engine's 'D' is the same program.
        const SvgModel uni = Render(Join({"-u", uniFont, "D"}, place));
        ASSERT_EQ(uni.OfClass("line").size(), 1u);
        std::string uniOps;
        for (const PathCommand& c : uni.OfClass("line")[0]->commands) {
            uniOps += std::string(c.values.size() / (c.op == 'A' ? 7 : 2), c.op);
        }
        EXPECT_EQ(uniOps, "MLAALL");

        const SvgModel svg = Render(Join({"--font", arcFont, "D", "S"}, place));
        const std::vector<const SvgShape*> line1 = [&] {
            std::vector<const SvgShape*> v;
            for (const SvgShape* s : svg.OfClass("line")) {
                if (s->line == 1) v.push_back(s);
            }
            return v;
        }();
        ASSERT_EQ(line1.size(), 1u);
        std::string ops;
        for (const PathCommand& c : line1[0]->commands)
            ops += std::string(c.values.size() / (c.op == 'A' ? 7 : 2), c.op);
        EXPECT_EQ(ops, "MLAALL");
        for (const SvgShape* s : svg.OfClass("line")) {
            if (s->line != 2) continue;
            ops.clear();
            for (const PathCommand& c : s->commands) ops += std::string(c.values.size() / (c.op == 'A' ? 7 : 2), c.op);
            EXPECT_EQ(ops, "MAAAA");
        }
    }
}

TEST_F(RenderTest, CirclesStayCirclesUnlessStretched) {
    const SvgModel round = Render({"--font", arcFont, "-H", "10", "O"});
    ASSERT_EQ(round.OfClass("line").size(), 1u);
    const SvgShape& c = *round.OfClass("line")[0];
    EXPECT_EQ(c.kind, "circle");
    EXPECT_NEAR(c.numbers.at("r"), 3, 1e-4);
    EXPECT_NEAR(c.numbers.at("cx"), 3, 1e-4);
    EXPECT_NEAR(c.numbers.at("cy"), -3, 1e-4);

    const SvgModel wide = Render({"--font", arcFont, "-H", "10", "-w", "2", "O"});
    ASSERT_EQ(wide.OfClass("line").size(), 1u);
    const SvgShape& e = *wide.OfClass("line")[0];
    EXPECT_EQ(e.kind, "ellipse");
    EXPECT_NEAR(e.numbers.at("rx"), 6, 1e-4);
    EXPECT_NEAR(e.numbers.at("ry"), 3, 1e-4);
}

// The library multiplies every placement onto one text matrix; the tool
// places once and moves the pen, so every line has the first line's size
// and angle: each line is the first one moved by a whole line step.
TEST_F(RenderTest, LaterLinesHaveTheSizeAndAngleOfTheFirst) {
    const double height = 7, spacing = 1.5, angle = 30 * 3.141592653589793 / 180;
    const std::vector<std::string> common = {"-H", "7", "-r", "30", "--oblique", "10", "-w", "1.5", "--line-spacing",
                                             "1.5"};
    // The general engine with every kind of arc, and the Unicode engine.
    for (const auto& font :
         {std::vector<std::string>{"--font", arcFont, "ADOS"}, std::vector<std::string>{"-u", uniFont, "ADBA"}}) {
        const std::vector<std::string> place = Join({font[0], font[1]}, common);
        const std::string text = font[2];
        SCOPED_TRACE(font[0]);
        const SvgModel three = Render(Join(place, {text, text, text}), "three.svg");
        const SvgModel one = Render(Join(place, {text}), "one.svg");

        std::vector<std::vector<const SvgShape*>> lines(3);
        for (const SvgShape* s : three.OfClass("line")) {
            ASSERT_GE(s->line, 1);
            ASSERT_LE(s->line, 3);
            lines[static_cast<std::size_t>(s->line - 1)].push_back(s);
        }
        // The first line is drawn exactly as the same text alone.
        ASSERT_EQ(lines[0].size(), one.OfClass("line").size());
        for (std::size_t i = 0; i < lines[0].size(); ++i) {
            const SvgShape& a = *lines[0][i];
            const SvgShape& b = *one.OfClass("line")[i];
            ASSERT_EQ(a.commands.size(), b.commands.size());
            for (std::size_t k = 0; k < a.commands.size(); ++k) {
                for (std::size_t j = 0; j < a.commands[k].values.size(); ++j) {
                    EXPECT_NEAR(a.commands[k].values[j], b.commands[k].values[j], 1e-3);
                }
            }
        }
        // Line k is line 1 moved by k steps perpendicular to the baseline (SVG y is down).
        for (std::size_t k = 1; k < 3; ++k) {
            const double dx = k * spacing * height * std::sin(angle);
            const double dy = k * spacing * height * std::cos(angle);
            ASSERT_EQ(lines[k].size(), lines[0].size());
            for (std::size_t i = 0; i < lines[0].size(); ++i) {
                const SvgShape& a = *lines[0][i];
                const SvgShape& b = *lines[k][i];
                ASSERT_EQ(a.kind, b.kind);
                if (a.kind == "path") {
                    ASSERT_EQ(a.commands.size(), b.commands.size());
                    for (std::size_t c = 0; c < a.commands.size(); ++c) {
                        const std::vector<double>& va = a.commands[c].values;
                        const std::vector<double>& vb = b.commands[c].values;
                        ASSERT_EQ(va.size(), vb.size());
                        const std::size_t stride = a.commands[c].op == 'A' ? 7 : 2;
                        for (std::size_t j = 0; j < va.size(); j += stride) {
                            // Arc radii, axis angle and flags are the same; end points move.
                            for (std::size_t q = 0; q + 2 < stride; ++q) EXPECT_NEAR(vb[j + q], va[j + q], 1e-3);
                            EXPECT_NEAR(vb[j + stride - 2], va[j + stride - 2] + dx, 1e-3);
                            EXPECT_NEAR(vb[j + stride - 1], va[j + stride - 1] + dy, 1e-3);
                        }
                    }
                } else {
                    EXPECT_NEAR(b.numbers.at("cx"), a.numbers.at("cx") + dx, 1e-3);
                    EXPECT_NEAR(b.numbers.at("cy"), a.numbers.at("cy") + dy, 1e-3);
                }
            }
        }
    }
}

TEST_F(RenderTest, EscapesWorkWithEveryFontAndCanBeSwitchedOff) {
    auto segments = [](const SvgModel& svg) {
        int n = 0;
        for (const SvgShape* s : svg.OfClass("line")) {
            for (const PathCommand& c : s->commands) n += c.op == 'L' ? static_cast<int>(c.values.size() / 2) : 0;
        }
        return n;
    };
    // A (2 segments), the degree sign (4) and B (3); without escapes A, %, %, d, B.
    EXPECT_EQ(segments(Render({"-u", uniFont, "A%%dB"})), 9);
    EXPECT_EQ(segments(Render({"-u", uniFont, "--no-escapes", "A%%dB"})), 8);
    // Through the general font object the same.
    EXPECT_EQ(segments(Render({"--font", uniFont, "A%%dB"})), 9);
    EXPECT_EQ(segments(Render({"--font", uniFont, "--no-escapes", "A%%dB"})), 8);
    // A shapes font: each escape draws what the character it stands for draws.
    const struct {
        const char* escaped;
        const char* plain;
    } same[] = {
        {"%%d", "\xC2\xB0"}, {"%%%", "%"}, {"%%065", "A"}, {"x%%d%%%%%065", "x\xC2\xB0%A"},
    };
    for (const auto& c : same) {
        const SvgModel a = Render({"--font", "linea", c.escaped}, "escaped.svg");
        const SvgModel b = Render({"--font", "linea", c.plain}, "plain.svg");
        EXPECT_EQ(CompareSvg(b, a, 1e-6).find("element"), std::string::npos) << c.escaped;
        EXPECT_GT(segments(a), 0) << c.escaped;
    }
    const SvgModel raw = Render({"--font", "linea", "--no-escapes", "%%d"}, "raw.svg");
    EXPECT_NE(segments(raw), segments(Render({"--font", "linea", "%%d"}, "degree.svg")));
}

// Overscore and underscore sit where a user means them at every height,
// angle and slant: the overscore above the capitals, the underscore below
// the descenders, never through the letters.
TEST_F(RenderTest, OverscoreAndUnderscoreClearTheLetters) {
    for (const std::vector<std::string>& place : std::vector<std::vector<std::string>>{
             {"-H", "1"}, {"-H", "10"}, {"-H", "250"}, {"-H", "10", "-r", "30", "--oblique", "15"}}) {
        for (const char* font : {"-u", "--font"}) {
            const std::vector<std::string> base = Join({font, "polyglot"}, place);
            const RunResult plain = RunTool(Join(Join({"measure", "--json", "--measure", "strokes"}, base), {"OVER gjp"}));
            const RunResult over =
                RunTool(Join(Join({"measure", "--json", "--measure", "strokes"}, base), {"%%oOVER gjp"}));
            const RunResult under =
                RunTool(Join(Join({"measure", "--json", "--measure", "strokes"}, base), {"%%uOVER gjp"}));
            ASSERT_EQ(plain.status, 0) << plain.err;
            Box p, o, u;
            ASSERT_TRUE(MeasuredBox(plain.out, "text", p) && MeasuredBox(over.out, "text", o) &&
                        MeasuredBox(under.out, "text", u));
            const double h = std::stod(place[1]);
            // Upright, the lines clear the letters' ink by a visible gap.
            if (place.size() == 2) {
                EXPECT_GT(o.maxY, p.maxY + 0.05 * h) << font << " -H " << h;
                EXPECT_LT(u.minY, p.minY - 0.05 * h) << font << " -H " << h;
            } else {
                EXPECT_GT(o.maxY - o.minY, p.maxY - p.minY) << font << " turned";
                EXPECT_GT(u.maxY - u.minY, p.maxY - p.minY) << font << " turned";
            }
        }
    }
}

TEST_F(RenderTest, TheBoxOptionDrawsEachLinesMeasuredBox) {
    const std::vector<std::string> args = {"--font", arcFont, "-r", "15", "AD", "", "SOS"};
    const SvgModel svg = Render(Join(args, {"--box"}));
    const RunResult m = RunTool(Join(Join({"measure"}, args), {"--json"}));
    ASSERT_EQ(m.status, 0) << m.err;
    std::vector<Box> expected;
    for (int line : {1, 3}) {
        Box b;
        ASSERT_TRUE(MeasuredBox(m.out, "line " + std::to_string(line), b));
        expected.push_back(b);
    }
    const std::vector<const SvgShape*> rects = svg.OfClass("box");
    ASSERT_EQ(rects.size(), 2u);  // the empty line has no box
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_NEAR(rects[i]->numbers.at("x"), expected[i].minX, 1e-3);
        EXPECT_NEAR(rects[i]->numbers.at("width"), expected[i].maxX - expected[i].minX, 1e-3);
        EXPECT_NEAR(rects[i]->numbers.at("y"), -expected[i].maxY, 1e-3);
        EXPECT_NEAR(rects[i]->numbers.at("height"), expected[i].maxY - expected[i].minY, 1e-3);
    }
}

// The view box holds the text with the margin on every side.
TEST_F(RenderTest, TheViewBoxFitsTheTextWithItsMargin) {
    const SvgModel svg = Render({"--font", arcFont, "-H", "10", "--margin", "2", "--stroke-width", "1", "A"});
    // 'A' spans x 0 to 10 (its advance reaches 12) and y 0 to 10.
    EXPECT_NEAR(svg.viewBox[0], -2.5, 1e-4);
    EXPECT_NEAR(svg.viewBox[1], -12.5, 1e-4);
    EXPECT_NEAR(svg.viewBox[2], 17, 1e-4);
    EXPECT_NEAR(svg.viewBox[3], 15, 1e-4);
    EXPECT_NEAR(svg.width, 17 * 4, 1e-2);
    EXPECT_NEAR(svg.strokeWidth, 1, 1e-6);
}

TEST_F(RenderTest, TextComesFromArgumentsFilesOrStandardInput) {
    auto lineCount = [](const SvgModel& svg) {
        int n = 0;
        for (const SvgShape* s : svg.OfClass("line")) n = std::max(n, s->line);
        return n;
    };
    EXPECT_EQ(lineCount(Render({"--font", arcFont, "A\nD", "S"})), 3);
    const std::string file = dir.Write("text.txt", shxtest::Bytes{'A', '\r', '\n', 'D', '\n', 'S', 'S', '\n'});
    EXPECT_EQ(lineCount(Render({"--font", arcFont, "--input", file})), 3);
    const RunResult r = RunTool({"render", "--font", arcFont, "--input", "-"}, "A\nD\n");
    ASSERT_EQ(r.status, 0) << r.err;
    SvgModel svg;
    std::string error;
    ASSERT_TRUE(ParseSvg(r.out, svg, error)) << error;  // no -o: the SVG goes to standard output
    EXPECT_EQ(lineCount(svg), 2);
}

// A long text is drawn by several threads at once, a line each; the
// document must not depend on how many, nor on which thread drew which line.
TEST_F(RenderTest, ManyLinesComeOutTheSameOnAnyNumberOfThreads) {
    std::string text;
    const char* const kinds[] = {"Wide lines of %%uunderlined%%u text 45%%d", "", "x\ty", "ArcS \xE4\xB8\xAD%%p",
                                 "\xE6\x97\xA5\xE6\x9C\xAC ASDF"};
    for (int i = 0; i < 80; ++i) text += std::string(kinds[i % 5]) + std::to_string(i) + "\n";
    const std::string input = dir.Write("long.txt", shxtest::Bytes(text.begin(), text.end()));
    const std::vector<std::vector<std::string>> fonts = {
        {"--font", "fraktura"}, {"--font", arcFont}, {"--unifont", "polyglot"}, {"--font", "linea", "-b", "nippa1"}};
    const std::vector<std::vector<std::string>> styles = {{}, {"-r", "30", "--oblique", "10", "--box"}};
    for (const auto& font : fonts) {
        for (const auto& style : styles) {
            const std::vector<std::string> args = Join(Join(Join({"render", "--input", input}, font), style), {"-o"});
            const RunResult one = RunTool(Join(args, {dir.Path("one.svg"), "--threads", "1"}));
            ASSERT_EQ(one.status, 0) << font[1] << ": " << one.err;
            const std::string want = ReadFile(dir.Path("one.svg"));
            ASSERT_NE(want.find("data-line=\"80\""), std::string::npos) << font[1];
            for (const std::vector<std::string>& threads :
                 std::vector<std::vector<std::string>>{{"--threads", "2"}, {"--threads", "5"}, {}}) {
                const RunResult many = RunTool(Join(args, Join({dir.Path("many.svg")}, threads)));
                ASSERT_EQ(many.status, 0) << font[1] << ": " << many.err;
                EXPECT_EQ(many.err, one.err) << font[1];
                EXPECT_TRUE(ReadFile(dir.Path("many.svg")) == want)
                    << font[1] << " " << style.size() << " " << (threads.empty() ? "default" : threads[1]);
            }
            const RunResult toStdout = RunTool(Join(args, {"-", "--threads", "3"}));
            EXPECT_TRUE(toStdout.out == want) << font[1];
        }
    }
}

// The threads asked for do run, for the measuring and for the SVG: the tool
// is run with a library preloaded that counts the threads it starts.
TEST_F(RenderTest, ALongTextIsDrawnByTheThreadsAskedFor) {
#ifndef SHX_THREAD_COUNT_PRELOAD
    GTEST_SKIP() << "no preloaded thread counter on this system";
#else
    if (!ToolIsThisBuilds()) GTEST_SKIP() << "the thread counter is preloaded into this build's tool only";
    std::string text;
    for (int i = 0; i < 100; ++i) text += "The quick brown fox " + std::to_string(i) + "\n";
    const std::string input = dir.Write("long.txt", shxtest::Bytes(text.begin(), text.end()));
    const struct {
        const char* threads;
        const char* output;
        int started;
    } cases[] = {
        // Every run starts one that waits for an interruption (to remove
        // the temporaries).
        {"1", "out.svg", 1},
        {"3", "out.svg", 7},  // three to measure, three to draw
        {"3", "out.png", 4},  // a picture is drawn on the tool's own thread
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.threads << " " << c.output);
        if (std::string(c.output) == "out.png" && !ToolHasCairoAndFreeType()) continue;
        // A sanitizer's runtime would insist on coming first.
        const RunResult r = RunShell("cd '" + dir.dir() + "' && ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" LD_PRELOAD='" +
                                     SHX_THREAD_COUNT_PRELOAD + "' SHX_THREAD_COUNT_FILE=count \"$SHX\" render -i long.txt --threads " +
                                     c.threads + " -o " + c.output + " && cat count");
        ASSERT_EQ(0, r.status) << r.err;
        EXPECT_EQ(c.started, std::atoi(r.out.c_str())) << r.out;
    }
#endif
}

// Threads stop a drawing where one thread stops it, with the same message
// and nothing written.
TEST_F(RenderTest, ThreadsRefuseALongTextAsOneThreadDoes) {
    shxtest::Program fan, strokes;
    for (int i = 0; i < 50; ++i) {
        fan.Sub(1);
        strokes.Sub(2);
    }
    const std::string fanFont = dir.Write("fan.shx", shxtest::ShapesFontOf(std::vector<shxtest::Glyph>{
                                                         {0, "fan", shxtest::ShapesInfo(10, 2)},
                                                         {1, "", strokes.End()},
                                                         {2, "", shxtest::Program().Down().Vec(1, 0).End()},
                                                         {'A', "", fan.End()},
                                                     }));
    std::string many, unknown;
    for (int i = 0; i < 100; ++i) {
        many += std::string(30, 'A') + "\n";  // 7.5 million strokes, past the bound of 2.5 million
        unknown += i == 70 ? "A?Z\n" : "AS\n";
    }
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string text;
    } cases[] = {
        {"too much geometry", {"--font", fanFont}, many},
        {"a character without a glyph, strictly", {"--font", arcFont, "--strict"}, unknown},
    };
    for (const auto& c : cases) {
        const std::string input = dir.Write("in.txt", shxtest::Bytes(c.text.begin(), c.text.end()));
        const std::vector<std::string> args = Join(Join({"render", "--input", input}, c.args), {"-o", dir.Path("x.svg")});
        const RunResult one = RunTool(Join(args, {"--threads", "1"}));
        EXPECT_EQ(one.status, 1) << c.what;
        EXPECT_EQ(one.ErrLines().size(), 1u) << c.what << ": " << one.err;
        const RunResult four = RunTool(Join(args, {"--threads", "4"}));
        EXPECT_EQ(four.status, one.status) << c.what;
        EXPECT_EQ(four.err, one.err) << c.what;
        EXPECT_FALSE(FileExists(dir.Path("x.svg"))) << c.what;
    }
}

TEST(RenderOutOfTheBox, TheReadmeCommandRendersWithTheBundledFont) {
    shxtest::TempDir dir;
    const RunResult r = RunTool({"render", "Hello, world", "-o", dir.Path("hello.svg")});
    ASSERT_EQ(r.status, 0) << r.err;
    SvgModel svg;
    std::string error;
    ASSERT_TRUE(ParseSvg(ReadFile(dir.Path("hello.svg")), svg, error)) << error;
    EXPECT_GT(svg.OfClass("line").size(), 10u);
    EXPECT_EQ(ListDir(dir.dir()), std::vector<std::string>{"hello.svg"});
}

}  // namespace
}  // namespace shxtool
