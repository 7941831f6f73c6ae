// shx measure: per-line and whole-text extents as text or JSON.
#include <gtest/gtest.h>

#include "support/font_builder.h"
#include "tool_fixtures.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

class MeasureTest : public ::testing::Test {
protected:
    shxtest::TempDir dir;
    const std::string arcFont = dir.Write("arcs.shx", ArcShapesFont());
};

TEST_F(MeasureTest, ReportsEachLineAndTheWholeText) {
    // 'A' draws from (0,0) to (10,0) with its top at (5,10) and advances to
    // 12; lines are 1.5 x 10 apart.
    const RunResult r = RunTool({"measure", "--font", arcFont, "-H", "10", "--line-spacing", "1.5", "A", "AA"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "line 1: min x 0, max x 12, min y 0, max y 10\n"
              "line 2: min x 0, max x 24, min y -15, max y -5\n"
              "text: min x 0, max x 24, min y -15, max y 10\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(MeasureTest, StrokesLeaveOutTheAdvanceAndBlankLinesAreEmpty) {
    const RunResult r =
        RunTool({"measure", "--font", arcFont, "-H", "10", "--measure", "strokes", "--json", "A", " ", "--at=100,50"});
    ASSERT_EQ(r.status, 0) << r.err;
    Box a, blank, all;
    ASSERT_TRUE(MeasuredBox(r.out, "line 1", a));
    ASSERT_TRUE(MeasuredBox(r.out, "line 2", blank));
    ASSERT_TRUE(MeasuredBox(r.out, "text", all));
    EXPECT_FALSE(a.empty);
    EXPECT_DOUBLE_EQ(a.minX, 100);
    EXPECT_DOUBLE_EQ(a.maxX, 110);  // the stroke ends at 10; the advance to 12 is a pen-up move
    EXPECT_DOUBLE_EQ(a.maxY, 60);
    EXPECT_TRUE(blank.empty);
    EXPECT_DOUBLE_EQ(all.maxX, 110);
    EXPECT_NE(r.out.find("\"measure\": \"strokes\""), std::string::npos);

    // Measuring everything takes in the space's advance.
    const RunResult everything = RunTool({"measure", "--font", arcFont, "-H", "10", "--json", " "});
    ASSERT_TRUE(MeasuredBox(everything.out, "line 1", blank));
    EXPECT_FALSE(blank.empty);
    EXPECT_DOUBLE_EQ(blank.maxX, 6);
}

TEST_F(MeasureTest, JsonCarriesTheLinesTextEscaped) {
    const RunResult r = RunTool({"measure", "--font", arcFont, "--json", "A\"\\"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"text\": \"A\\\"\\\\\""), std::string::npos) << r.out;
}

// Measuring a bundled font of each kind through every engine gives a box
// that starts where the text starts and grows with it.
TEST_F(MeasureTest, WorksWithEveryBundledFont) {
    for (const std::vector<std::string>& font : std::vector<std::vector<std::string>>{{"--font", "linea"},
                                                                                      {"--font", "serifa"},
                                                                                      {"--font", "scripta"},
                                                                                      {"--font", "fraktura"},
                                                                                      {"--font", "polyglot"},
                                                                                      {"-u", "polyglot"}}) {
        const RunResult r = RunTool({"measure", font[0], font[1], "--json", "Ab", "AbAb"});
        ASSERT_EQ(r.status, 0) << font[1] << ": " << r.err;
        Box one, two;
        ASSERT_TRUE(MeasuredBox(r.out, "line 1", one));
        ASSERT_TRUE(MeasuredBox(r.out, "line 2", two));
        ASSERT_FALSE(one.empty);
        EXPECT_DOUBLE_EQ(two.minX, one.minX) << font[1];
        EXPECT_GT(two.maxX, one.maxX + (one.maxX - one.minX) / 2) << font[1];
        // The capitals are the height asked for (10 by default).
        EXPECT_NEAR(one.maxY, 10, 1.0) << font[1];
    }
}

}  // namespace
}  // namespace shxtool
