// The installed tool finds its libraries and the installed bundled fonts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/font_builder.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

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
    const std::string run = "cd / && env -u LD_LIBRARY_PATH '" + prefix.Path("bin/shx") +
                            "' render 'Hello, world' -o '" + svg + "' && '" + prefix.Path("bin/shx") +
                            "' info linea > '" + prefix.Path("info.txt") + "'";
    ASSERT_EQ(std::system(run.c_str()), 0);
    SvgModel model;
    std::string error;
    ASSERT_TRUE(ParseSvg(ReadFile(svg), model, error)) << error;
    EXPECT_FALSE(model.OfClass("line").empty());
    EXPECT_NE(ReadFile(prefix.Path("info.txt")).find(prefix.Path("share/shx/fonts/linea.shx")), std::string::npos);
}

}  // namespace
}  // namespace shxtool
