// The installed tool finds its libraries and the installed bundled fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "support/font_builder.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

// Installs the build into a temporary prefix, runs the installed binary through the shell and
// reads back what it wrote along with the licence and the man pages. The steps build on each
// other, so a failed install, run or help lookup ends the test, while a single missing font or
// page is recorded and the rest still checked. The commands that need a man page come from the
// tool's own help, so a new subcommand without a page fails here.
TEST(InstallTest, TheInstalledToolRendersWithTheInstalledFonts) {
    if (!ToolIsThisBuilds()) GTEST_SKIP() << "installs this build, not the tool under test (" << ToolPath() << ")";
    shxtest::TempDir prefix;
    const std::string install = std::string("'") + SHX_CMAKE_COMMAND + "' --install '" + SHX_BUILD_DIR +
                                "' --prefix '" + prefix.dir() + "' >/dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    for (const char* font : {"linea.shx", "serifa.shx", "scripta.shx", "fraktura.shx", "polyglot.shx", "README"}) {
        EXPECT_TRUE(FileExists(prefix.Path(std::string("share/shx/fonts/") + font))) << font;
    }
    // Run from elsewhere, with nothing pointing at the build tree's libraries.
    const std::string svg = prefix.Path("hello.svg");
    // The && chain makes a failure of either command the result, and after cd / only absolute
    // paths can work.
    const std::string run = "cd / && env -u LD_LIBRARY_PATH '" + prefix.Path("bin/shx") +
                            "' render 'Hello, world' -o '" + svg + "' && '" + prefix.Path("bin/shx") +
                            "' info linea > '" + prefix.Path("info.txt") + "'";
    ASSERT_EQ(std::system(run.c_str()), 0);
    SvgModel model;
    std::string error;
    ASSERT_TRUE(ParseSvg(ReadFile(svg), model, error)) << error;
    EXPECT_FALSE(model.OfClass("line").empty());
    // The path info prints must lie under the prefix, which rules out a font found in the build
    // tree.
    EXPECT_NE(ReadFile(prefix.Path("info.txt")).find(prefix.Path("share/shx/fonts/linea.shx")), std::string::npos);

    // The licence, and a man page for the tool and for every subcommand its
    // help lists, each naming its command and holding its options.
    EXPECT_NE(ReadFile(prefix.Path("share/doc/shx/LICENSE")).find("MIT"), std::string::npos);
    const std::string tool = ReadFile(prefix.Path("share/man/man1/shx.1"));
    EXPECT_NE(tool.find("shx \\- "), std::string::npos) << tool.substr(0, 300);
    const RunResult help = RunTool({"--help"});
    const std::size_t list = help.out.find("Subcommands:");
    ASSERT_NE(list, std::string::npos) << help.out;
    std::istringstream lines(help.out.substr(list));
    std::string line;
    // Drops the heading, so that the loop below reads only the lines after it.
    std::getline(lines, line);
    int pages = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string command;
        if (!(words >> command)) continue;
        const std::string page = ReadFile(prefix.Path("share/man/man1/shx-" + command + ".1"));
        EXPECT_NE(page.find("shx-" + command + " \\- "), std::string::npos) << command;
        EXPECT_NE(page.find("\\-\\-help"), std::string::npos) << command;
        ++pages;
    }
    // Without a minimum, a help text whose list was no longer recognised would pass with no page
    // checked.
    EXPECT_GE(pages, 5);
    const std::string render = ReadFile(prefix.Path("share/man/man1/shx-render.1"));
    EXPECT_NE(render.find("\\-\\-dpi"), std::string::npos);
}

}  // namespace
}  // namespace shxtool
