// Characters a font cannot draw are never silent: render and measure warn
// with the count and the first few (U+XXXX), --strict makes it an error with
// nothing written. A byte-order mark opening --input is no character, and a
// TAB moves to the next tab stop.
#include <gtest/gtest.h>

#include "support/font_builder.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

TEST(MissingGlyphTest, RenderAndMeasureWarnWithTheCountAndTheFirstFew) {
    shxtest::TempDir dir;
    const struct {
        const char* what;
        std::vector<std::string> args;
        const char* count;
        const char* codes;
    } cases[] = {
        // 中文 twice, and a character beyond the Basic Multilingual Plane.
        {"CJK in a Latin font", {"-f", "linea", "A\xE4\xB8\xAD\xE6\x96\x87 \xE4\xB8\xAD\xF0\x9F\x98\x80"}, "4 characters",
         "U+4E2D, U+6587, U+1F600"},
        {"one Cyrillic letter in a Unicode font's engine", {"-u", "polyglot", "A\xD0\x96\xE2\x82\xAC"}, "1 character",
         "U+20AC"},
        {"more than five kinds", {"-f", "linea", "\xCE\xA9\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xB5\xCE\xB6"}, "6 characters",
         "U+03A9, U+03B2, U+03B3, U+03B4, U+03B5, ..."},
    };
    for (const auto& c : cases) {
        for (const char* command : {"render", "measure"}) {
            std::vector<std::string> args = {command};
            args.insert(args.end(), c.args.begin(), c.args.end());
            if (std::string(command) == "render") args.insert(args.end(), {"-o", dir.Path("out.svg")});
            const RunResult r = RunTool(args);
            EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
            ASSERT_EQ(r.ErrLines().size(), 1u) << c.what << ": " << r.err;
            EXPECT_EQ(r.err.rfind("shx: warning: ", 0), 0u) << r.err;
            EXPECT_NE(r.err.find(c.count), std::string::npos) << c.what << ": " << r.err;
            EXPECT_NE(r.err.find(c.codes), std::string::npos) << c.what << ": " << r.err;

            // --strict: the same line as an error, exit 1, nothing written.
            std::remove(dir.Path("out.svg").c_str());
            args.push_back("--strict");
            const RunResult strict = RunTool(args);
            EXPECT_EQ(strict.status, 1) << c.what;
            EXPECT_EQ(strict.out, "") << c.what;
            EXPECT_EQ(strict.err.rfind("shx: error: ", 0), 0u) << strict.err;
            EXPECT_NE(strict.err.find(c.codes), std::string::npos) << strict.err;
            EXPECT_EQ(ListDir(dir.dir()), std::vector<std::string>{}) << c.what;
        }
    }
    // Text the font has: nothing on standard error, --strict or not.
    const RunResult fine = RunTool({"measure", "--strict", "-u", "polyglot", "A\xD0\x96\xCE\xA9"});
    EXPECT_EQ(fine.status, 0);
    EXPECT_EQ(fine.err, "");
}

TEST(MissingGlyphTest, AByteOrderMarkIsSkippedAndTabsMoveToTheNextStop) {
    shxtest::TempDir dir;
    const std::string plain = dir.Write("plain.txt", shxtest::Bytes{'A', 'B', '\n'});
    const std::string marked = dir.Write("marked.txt", shxtest::Bytes{0xEF, 0xBB, 0xBF, 'A', 'B', '\n'});
    const RunResult a = RunTool({"measure", "--json", "--strict", "-i", plain});
    const RunResult b = RunTool({"measure", "--json", "--strict", "-i", marked});
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(b.err, "");
    Box boxA, boxB;
    ASSERT_TRUE(MeasuredBox(a.out, "text", boxA) && MeasuredBox(b.out, "text", boxB));
    EXPECT_DOUBLE_EQ(boxA.minX, boxB.minX);
    EXPECT_DOUBLE_EQ(boxA.maxX, boxB.maxX);

    // Tab stops every 4 x height (40 units at -H 10): a TAB after a short
    // or a long start lands on the next stop.
    const struct {
        const char* text;
        double stop;
    } tabs[] = {{"\tB", 40}, {"A\tB", 40}, {"AAAAAAAA\tB", 80}};
    for (const auto& t : tabs) {
        const RunResult r = RunTool({"measure", "--json", "--strict", "-H", "10", "--measure", "strokes", t.text});
        ASSERT_EQ(r.status, 0) << r.err;
        const RunResult b1 = RunTool({"measure", "--json", "-H", "10", "--measure", "strokes", "--at=" +
                                      std::to_string(t.stop) + ",0", "B"});
        Box tabbed, alone;
        ASSERT_TRUE(MeasuredBox(r.out, "text", tabbed) && MeasuredBox(b1.out, "text", alone)) << r.out;
        EXPECT_NEAR(tabbed.maxX, alone.maxX, 1e-6) << t.text;
    }
}

}  // namespace
}  // namespace shxtool
