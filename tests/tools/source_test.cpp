// shx decompile and shx compile as a user runs them: fonts of every origin
// come back byte for byte, and a bad source is one error line with nothing
// written.
#include <gtest/gtest.h>

#include <cctype>

#include "support/font_builder.h"
#include "tool_fixtures.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

TEST(SourceTest, DecompileThenCompileGivesBackEveryFont) {
    shxtest::TempDir dir;
    std::vector<std::string> fonts;
    for (const char* f : {"linea.shx", "serifa.shx", "scripta.shx", "fraktura.shx", "polyglot.shx"}) {
        fonts.push_back(BundledFont(f));
    }
    fonts.push_back(dir.Write("arcs.shx", ArcShapesFont()));
    fonts.push_back(dir.Write("nippa1.shx", SmallBigFont()));
    fonts.push_back(dir.Write("uni.shx", SmallUnifont()));
    const shxtest::Bytes arcs = ArcShapesFont();
    // Damaged: cut inside a definition, so only a part of it can be read.
    fonts.push_back(dir.Write("cut.shx", shxtest::Bytes(arcs.begin(), arcs.begin() + 60)));
    const RunResult made = RunTool({"convert-hershey", "--unicode", std::string(SHX_HERSHEY_DIR) + "/greek.jhf:greek",
                                    "-o", dir.Path("greek.shx")});
    ASSERT_EQ(made.status, 0) << made.err;
    fonts.push_back(dir.Path("greek.shx"));

    for (const std::string& font : fonts) {
        // Standard output by default.
        const RunResult source = RunTool({"decompile", font});
        ASSERT_EQ(source.status, 0) << font << ": " << source.err;
        const std::string src = dir.Write("font.src", shxtest::Bytes(source.out.begin(), source.out.end()));
        const RunResult compiled = RunTool({"compile", src, "-o", dir.Path("back.shx")});
        ASSERT_EQ(compiled.status, 0) << font << ": " << compiled.err;
        EXPECT_EQ(ReadFile(dir.Path("back.shx")), ReadFile(font)) << font;
    }
    const RunResult cut = RunTool({"decompile", dir.Path("cut.shx")});
    EXPECT_NE(cut.out.find("# defect at offset "), std::string::npos) << cut.out;
    // A bundled font by its name, as the other commands take it.
    for (const char* name : {"linea", "NIPPA1", "polyglot.shx"}) {
        const RunResult named = RunTool({"decompile", name});
        ASSERT_EQ(named.status, 0) << name << ": " << named.err;
        std::string file = name;
        for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (file.find(".shx") == std::string::npos) file += ".shx";
        EXPECT_EQ(named.out, RunTool({"decompile", BundledFont(file)}).out) << name;
    }
}

// Every case must exit with status 1, print a single line that starts with "shx: error: " and
// leave the output directory empty.
TEST(SourceTest, BadSourcesAndBadFontsFailWithOneLineAndNoOutput) {
    shxtest::TempDir in;
    auto source = [&](const char* name, const std::string& text) {
        return in.Write(name, shxtest::Bytes(text.begin(), text.end()));
    };
    // A glyph beyond what a shapes font's length field holds.
    std::string huge = "font shapes\nshape 0x41 \"\"\n";
    // 2100 lines of 16 bytes make 33600 bytes, above the limit of 32767. 2047 lines, or 32752
    // bytes, would still be under it.
    for (int i = 0; i < 2100; ++i) {
        huge += "  data 0x10 0x10 0x10 0x10 0x10 0x10 0x10 0x10 0x10 0x10 0x10 0x10 0x10 0x10 0x10 0x10\n";
    }
    const struct {
        std::vector<std::string> args;
        // Only a part of the expected line. Positions in it are line:column counted from 1, so
        // "bad.src:3:3" is the "vec" after two spaces on the third line, and "kind.src:2:6" is the
        // word after "font ".
        const char* message;
    } cases[] = {
        {{"compile", source("huge.src", huge)}, "longer than a shapes font's 32767 bytes"},
        {{"compile", source("bad.src", "font shapes\nshape 0x41 \"\"\n  vec 0 4\n")},
         "bad.src:3:3: 'vec' takes a length from 1 to 15"},
        {{"compile", source("kind.src", "# nothing\nfont squares\n")},
         "kind.src:2:6: expected shapes, bigfont or unifont"},
        {{"compile", source("slots.src", "font bigfont\nindex-size 1\nshape 0 \"\"\nshape 1 \"\"\n")},
         "cannot hold 2 shapes"},
        {{"compile", in.Path("missing.src")}, "missing.src"},
        {{"decompile", source("text.shx", "just some text\n")}, "not an SHX font"},
        {{"decompile", in.Path("missing.shx")}, "missing.shx"},
    };
    for (const auto& c : cases) {
        // A new directory for each case, apart from the one that holds the sources, so anything
        // found in it came from the tool.
        shxtest::TempDir out;
        std::vector<std::string> args = c.args;
        args.push_back("-o");
        args.push_back(out.Path("result"));
        const RunResult r = RunTool(args);
        EXPECT_EQ(r.status, 1) << args[1];
        const std::vector<std::string> lines = r.ErrLines();
        // Has to stop the test on failure, because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_EQ(lines[0].rfind("shx: error: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
        // The whole directory is listed, not just "result", so a leftover temporary file fails the
        // case too.
        EXPECT_TRUE(ListDir(out.dir()).empty()) << args[1];
    }
}

// A line of 10 million operands (20 MB) held as it was read took some
// 780 MB before the definition was refused; it now stops at the operand
// past what a definition holds, within a small multiple of the source.
TEST(SourceTest, AStatementLongerThanAnyDefinitionStopsEarly) {
    if (ToolIsWindows()) GTEST_SKIP() << "no POSIX limits for a Windows program";
    shxtest::TempDir dir;
    std::string text = "font unifont\nshape 1 \"\"\n  raw";
    text.reserve(text.size() + 20000001);
    for (int i = 0; i < 10000000; ++i) text += " 1";
    text += "\n";
    const std::string src = dir.Write("long.src", shxtest::Bytes(text.begin(), text.end()));
    const RunResult r = RunShell("ulimit -v 300000 2>/dev/null || exit 77; exec \"$SHX\" compile '" + src + "' -o '" +
                                 dir.Path("long.shx") + "'");
    if (r.status == 77) GTEST_SKIP() << "no address-space limit here";
    if (r.err.find("AddressSanitizer") != std::string::npos ||
        r.err.find("error while loading shared libraries") != std::string::npos)
        GTEST_SKIP() << "the sanitizer needs more address space";
    EXPECT_EQ(r.status, 1) << r.err;
    ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
    EXPECT_NE(r.err.find("long.src:3:131107: a statement longer than any definition can hold"), std::string::npos)
        << r.err;
    EXPECT_FALSE(FileExists(dir.Path("long.shx")));
}

}  // namespace
}  // namespace shxtool
