// Font names: found without regard to case, through SHX_FONT_PATH first, an
// unknown name answered with the bundled ones, and `shx fonts` listing them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/font_builder.h"
#include "tool_fixtures.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

TEST(FontLookupTest, NamesIgnoreCaseAndTheExtension) {
    // This run is the reference. The others must match its JSON byte for byte, so the output
    // cannot repeat the font name as it was typed.
    const RunResult plain = RunTool({"measure", "--json", "-f", "linea", "AB"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    for (const char* name : {"Linea", "LINEA", "linea.SHX", "Linea.shx"}) {
        const RunResult r = RunTool({"measure", "--json", "-f", name, "AB"});
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(r.out, plain.out) << name;
    }
}

// Old archives name their files in Shift-JIS. On POSIX a file name is bytes,
// and every command opens such a file as the library does.
TEST(FontLookupTest, AFileNameThatIsNotUtf8OpensInEveryCommand) {
    if (ToolIsWindows()) GTEST_SKIP() << "Windows names files in UTF-16: every name the tool is given is UTF-8";
    shxtest::TempDir dir;
    const std::string linea = ReadFile(BundledFont("linea.shx"));
    const std::string shapes =
        dir.Write("\x83\x74\x83\x48\x83\x93\x83\x67.shx", shxtest::Bytes(linea.begin(), linea.end()));
    const std::string unicode = dir.Write("\x95\xb6\x8e\x9a.shx", SmallUnifont());
    const std::vector<std::vector<std::string>> commands = {
        {"render", "-f", shapes, "AB", "-o", dir.Path("a.svg")},
        {"render", "-u", unicode, "AB", "-o", dir.Path("b.svg")},
        {"measure", "-f", shapes, "AB"},
        {"info", shapes},
        {"info", unicode},
        {"chart", shapes, "-o", dir.Path("c.svg")},
        {"chart", unicode, "-o", dir.Path("d.svg")},
        {"decompile", shapes, "-o", dir.Path("e.txt")},
    };
    for (const std::vector<std::string>& args : commands) {
        const RunResult r = RunTool(args);
        EXPECT_EQ(r.status, 0) << args[0] << " " << args[1] << ": " << r.err;
    }
}

TEST(FontLookupTest, AnUnknownNameListsTheBundledFonts) {
    // The first list names its type because the loop deduces the element type from it; the bare
    // braces after it are converted to the same type.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"render", "-f", "Lineaa", "A"}, {"info", "nosuch"}, {"chart", "nosuch"}}) {
        const RunResult r = RunTool(args);
        EXPECT_EQ(r.status, 1) << args[0];
        // All the bundled names have to fit in the one error line, which the loop below then
        // searches for each of them.
        ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
        for (const char* bundled : {"linea", "serifa", "scripta", "fraktura", "polyglot"}) {
            EXPECT_NE(r.err.find(bundled), std::string::npos) << args[0] << ": " << r.err;
        }
    }
}

TEST(FontLookupTest, TheSearchPathComesFirstAndFontsListsEveryFont) {
    shxtest::TempDir a, b;
    a.Write("Arcs.shx", ArcShapesFont());
    b.Write("small.shx", SmallUnifont());
    // A font of the search path shadows a bundled one of the same name.
    b.Write("linea.shx", ArcShapesFont());
    const std::string separator = ToolIsWindows() ? ";" : ":";  // as in PATH
    const std::string env = "SHX_FONT_PATH='" + a.dir() + separator + b.dir() + "' ";

    const RunResult found = RunShell(env + "exec \"$SHX\" info --json ARCS");
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_NE(found.out.find("Arcs.shx"), std::string::npos) << found.out;
    const RunResult shadow = RunShell(env + "exec \"$SHX\" info --json linea");
    EXPECT_NE(shadow.out.find(b.dir()), std::string::npos) << shadow.out;

    const RunResult list = RunShell(env + "exec \"$SHX\" fonts");
    ASSERT_EQ(list.status, 0) << list.err;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Arcs", "shapes font"},    {"linea", "shapes font"},   {"small", "Unicode font"},
        {"fraktura", "shapes font"}, {"polyglot", "Unicode font"}, {"serifa", "shapes font"},
        {"nippa1", "big font"},      {"hanzt1", "big font"},      {"outline/nippa1", "big font"},
    };
    for (const auto& e : expected) {
        bool seen = false;
        std::size_t at = 0;
        while ((at = list.out.find(e.first + " ", at)) != std::string::npos) {
            const std::size_t end = list.out.find('\n', at);
            if (list.out.substr(at, end - at).find(e.second) != std::string::npos) seen = true;
            at = end;
        }
        EXPECT_TRUE(seen) << e.first << " as " << e.second << " in\n" << list.out;
    }
    // The search path's fonts come before the bundled ones.
    EXPECT_LT(list.out.find(a.dir()), list.out.find("bundled")) << list.out;
    // The bundled outline fonts go by "outline/NAME", any case, where no such file is at hand.
    const RunResult outline = RunShell(env + "exec \"$SHX\" info --json Outline/HANZS1");
    EXPECT_EQ(outline.status, 0) << outline.err;
    EXPECT_NE(outline.out.find("hanzs1, simplified Chinese sans"), std::string::npos) << outline.out;
}

}  // namespace
}  // namespace shxtool
