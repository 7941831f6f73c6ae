// Rendered SVGs against committed goldens, compared as structures of numbers
// (every element, path command and coordinate within a tolerance), not as
// bytes. SHX_UPDATE_GOLDEN=1 rewrites the goldens from the current tool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/font_builder.h"
#include "tool_fixtures.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

TEST(GoldenTest, RenderedSvgsMatchTheirGoldens) {
    shxtest::TempDir dir;
    const std::string arcs = dir.Write("arcs.shx", ArcShapesFont());
    const std::string uni = dir.Write("uni.shx", SmallUnifont());
    const struct {
        const char* golden;
        std::vector<std::string> args;
    } cases[] = {
        {"hello.svg", {"Hello, world"}},
        {"arcs.svg", {"--font", arcs, "-r", "20", "-w", "1.25", "--oblique", "10", "--box", "ADOS", "SOD"}},
        {"unicode.svg", {"-u", uni, "-r", "-15", "--backward", "A%%dB", "%%uAB%%u D"}},
        {"polyglot.svg", {"-u", "polyglot", "-H", "5", "\xCE\xA9\xCE\xBC\xCE\xB3\xCE\xB1 \xD0\x9F\xD1\x80\xD0\xB8"}},
    };
    const bool update = std::getenv("SHX_UPDATE_GOLDEN") != nullptr;
    for (const auto& c : cases) {
        std::vector<std::string> args = {"render"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"-o", dir.Path(c.golden)});
        const RunResult r = RunTool(args);
        ASSERT_EQ(r.status, 0) << c.golden << ": " << r.err;
        const std::string actual = ReadFile(dir.Path(c.golden));
        const std::string goldenPath = std::string(SHX_GOLDEN_DIR) + "/" + c.golden;
        if (update) {
            std::ofstream(goldenPath, std::ios::binary) << actual;
            continue;
        }
        SvgModel expected, got;
        std::string error;
        ASSERT_TRUE(ParseSvg(ReadFile(goldenPath), expected, error)) << goldenPath << ": " << error;
        ASSERT_TRUE(ParseSvg(actual, got, error)) << error;
        EXPECT_EQ(CompareSvg(expected, got, 1e-3), "") << c.golden;
        // The rendering of the golden and of the new file alike is checked
        // by the ink tests; here the structure is what matters.
    }
}

}  // namespace
}  // namespace shxtool
