// The tool's options at their documented bounds, Hershey records between
// blank lines, a multi-line title, and a tool started with its standard
// input closed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/font_builder.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

TEST(OptionsBoundsTest, EachBoundIsTakenAndJustBeyondItRefused) {
    shxtest::TempDir dir;
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"render", "-w", "0.5", "AB"}, 0},
        {{"render", "-w", "1000", "AB"}, 0},
        {{"render", "-w", "1000.001", "AB"}, 2},
        {{"render", "-w", "0", "AB"}, 2},
        {{"render", "--line-spacing", "1000", "A"}, 0},
        {{"render", "--line-spacing", "1000.001", "A"}, 2},
        {{"render", "--line-spacing", "0", "A"}, 0},
        {{"render", "--line-spacing", "-0.001", "A"}, 2},
        {{"render", "--oblique", "85", "A"}, 0},
        {{"render", "--oblique", "-85.001", "A"}, 2},
        {{"chart", "linea", "--columns", "256"}, 0},
        {{"chart", "linea", "--columns", "257"}, 2},
        {{"chart", "linea", "--per-page", "100000"}, 0},
        {{"chart", "linea", "--per-page", "100001"}, 2},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        const std::string out = dir.Path("out.svg");
        args.insert(args.end(), {"-o", out});
        const RunResult r = RunTool(args);
        std::string what;
        for (const std::string& a : c.args) what += a + " ";
        EXPECT_EQ(c.status, r.status) << what << r.err;
        EXPECT_EQ(c.status == 0, FileExists(out)) << what;
        if (c.status != 0) {
            EXPECT_EQ(1u, r.ErrLines().size()) << what << r.err;
        }
        std::remove(out.c_str());
    }
    // Half the width factor, half the width.
    Box one, half;
    const RunResult a = RunTool({"measure", "--json", "HAND"});
    const RunResult b = RunTool({"measure", "--json", "-w", "0.5", "HAND"});
    ASSERT_TRUE(MeasuredBox(a.out, "text", one) && MeasuredBox(b.out, "text", half)) << a.out << b.out;
    EXPECT_NEAR((one.maxX - one.minX) / 2, half.maxX - half.minX, 1e-6);
}

std::string Record(int number, const std::string& pairs) {
    char head[16];
    std::snprintf(head, sizeof head, "%5d%3d", number, static_cast<int>(pairs.size() / 2));
    return head + pairs + "\n";
}

TEST(OptionsBoundsTest, HersheyRecordsBetweenBlankLinesConvertAndNoRecordsFail) {
    shxtest::TempDir dir;
    std::string jhf = "\n";
    for (int i = 0; i < 34; ++i) {
        jhf += i == 33 ? Record(501, "JZM[RFW[") : Record(699, "JZ");
        if (i % 10 == 0) jhf += "   \n\n";
    }
    const std::string blank = "\n  \n\r\n";
    const struct {
        const char* what;
        std::string text;
        int status;
        const char* error;
    } cases[] = {
        {"blank lines between records", jhf, 0, ""},
        {"blank lines only", blank, 1, "in.jhf: no glyph records"},
        {"an empty file", "", 1, "in.jhf: no glyph records"},
        // Errors name the file and the line of the record.
        {"a record number that is no number", Record(699, "JZ") + "\n  x99  1JZ\n", 1,
         "in.jhf:3: the glyph number is not a number"},
        {"a record cut short", Record(699, "JZ") + "  699  3JZ\n", 1, "in.jhf:2: the glyph's coordinates end early"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string input = dir.Write("in.jhf", shxtest::Bytes(c.text.begin(), c.text.end()));
        const std::string out = dir.Path("out.shx");
        std::remove(out.c_str());
        const RunResult r = RunTool({"convert-hershey", input, "-o", out});
        EXPECT_EQ(c.status, r.status) << r.err;
        EXPECT_EQ(c.status == 0, FileExists(out));
        if (c.status == 0) {
            // 'A' is the 34th record.
            const RunResult drawn = RunTool({"measure", "--json", "--font", out, "A"});
            Box box;
            ASSERT_TRUE(MeasuredBox(drawn.out, "text", box)) << drawn.out << drawn.err;
            EXPECT_FALSE(box.empty);
        } else {
            ASSERT_EQ(1u, r.ErrLines().size()) << r.err;
            EXPECT_NE(r.ErrLines()[0].find(c.error), std::string::npos) << r.err;
        }
    }
}

// Without --range an outline font gives every character from the space on:
// all of printable ASCII, '!' included.
TEST(OptionsBoundsTest, AnOutlineFontsDefaultRangeStartsAtTheSpace) {
    if (!ToolHasCairoAndFreeType()) GTEST_SKIP() << kNoCairoOrFreeType;
    shxtest::TempDir dir;
    const std::string out = dir.Path("dejavu.shx");
    const RunResult made = RunTool({"convert-outline", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "-o", out});
    ASSERT_EQ(0, made.status) << made.err;
    const RunResult info = RunTool({"info", out});
    ASSERT_EQ(0, info.status) << info.err;
    EXPECT_NE(info.out.find("coverage:"), std::string::npos);
    EXPECT_NE(info.out.find(" U+0020-U+007E,"), std::string::npos) << info.out.substr(0, 600);
}

// The grid an outline is snapped to is at most 128 steps to a font unit:
// a small em at the finest tolerance reaches that bound and stays there.
TEST(OptionsBoundsTest, TheOutlineGridStopsAt128StepsAUnit) {
    if (!ToolHasCairoAndFreeType()) GTEST_SKIP() << kNoCairoOrFreeType;
    shxtest::TempDir dir;
    const struct {
        const char* em;
        const char* tolerance;
        const char* divide;
    } cases[] = {{"10", "0.0005", "  div 128\n"}, {"1", "0.0005", "  div 128\n"}, {"30", "0.02", "  div 4\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.em);
        const std::string out = dir.Path("a.shx");
        const RunResult made = RunTool({"convert-outline", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "--range",
                                        "U+0041", "--em", c.em, "--tolerance", c.tolerance, "-o", out});
        ASSERT_EQ(0, made.status) << made.err;
        const RunResult source = RunTool({"decompile", out});
        ASSERT_EQ(0, source.status) << source.err;
        EXPECT_NE(source.out.find(c.divide), std::string::npos) << source.out;
    }
}

// Every line of a multi-line text is in the SVG's title, one to a line.
TEST(OptionsBoundsTest, TheTitleOfAMultiLineTextHoldsItsLines) {
    shxtest::TempDir dir;
    const std::string text = "First line\nsecond & <third>\n";
    const std::string input = dir.Write("in.txt", shxtest::Bytes(text.begin(), text.end()));
    const RunResult r = RunTool({"render", "-i", input, "-o", dir.Path("out.svg")});
    ASSERT_EQ(0, r.status) << r.err;
    const std::string svg = ReadFile(dir.Path("out.svg"));
    EXPECT_NE(svg.find("<title>First line\nsecond &amp; &lt;third&gt;</title>"), std::string::npos) << svg.substr(0, 400);
}

// Started with its standard input closed, the tool reads it as empty (as
// from /dev/null, not as whatever file would take its place) and still draws
// text it is given.
TEST(OptionsBoundsTest, AToolStartedWithItsStandardInputClosed) {
    if (ToolIsWindows()) GTEST_SKIP() << "the shell closes no streams of a Windows program";
    shxtest::TempDir dir;
    const std::string out = dir.Path("out.svg"), empty = dir.Path("empty.svg");
    const RunResult reference = RunShell("\"$SHX\" render -i - -o '" + empty + "' < /dev/null");
    ASSERT_EQ(0, reference.status) << reference.err;
    const RunResult reading = RunShell("\"$SHX\" render -i - -o '" + out + "' <&-");
    EXPECT_EQ(0, reading.status) << reading.err;
    EXPECT_EQ("", reading.err);
    EXPECT_EQ(ReadFile(empty), ReadFile(out));
    const RunResult drawn = RunShell("\"$SHX\" render Closed -o - <&-");
    EXPECT_EQ(0, drawn.status) << drawn.err;
    EXPECT_NE(drawn.out.find("<path d=\"M"), std::string::npos);
}

}  // namespace
}  // namespace shxtool
