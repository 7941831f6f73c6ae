// Bad arguments and bad fonts: a non-zero exit status, one line on standard
// error, and no output file (nor any temporary file) left behind.
#include <gtest/gtest.h>

#include "support/font_builder.h"
#include "tool_fixtures.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

using shxtest::Program;

// Runs the tool on wrong command lines, damaged fonts and malformed text and checks how it refuses
// them. The first test writes its inputs to one folder and then walks a table: status 2 goes with
// a command line that is wrong in itself, status 1 with text, a font or an output that fails once
// it is used. Each case gets a fresh output folder, so a leftover file belongs to that case. The
// later tests cover a failed run over an existing file, the help texts, and the line and byte
// named for bad UTF-8.
TEST(ErrorsTest, BadArgumentsAndBadFontsFailCleanly) {
    shxtest::TempDir inputs;
    const shxtest::Bytes good = ArcShapesFont();
    const std::string arcs = inputs.Write("arcs.shx", good);
    const std::string uni = inputs.Write("uni.shx", SmallUnifont());
    const std::string text = inputs.Write("notes.txt", shxtest::Bytes{'h', 'i', '\n'});
    // The font has to be longer than 60 bytes: a shorter one would make the iterator arithmetic
    // undefined, and one of just 60 would not be cut at all.
    const std::string cut = inputs.Write("cut.shx", shxtest::Bytes(good.begin(), good.begin() + 60));
    shxtest::ShapesFontRecipe noEnd;
    // Code 0 carries the font information and 'A' is a whole glyph, so the absent end marker is
    // the one thing wrong with this font.
    noEnd.glyphs = {{0, "", shxtest::ShapesInfo(10, 2)}, {'A', "", Program().Down().Vec(4, 4).End()}};
    noEnd.endMarker = false;
    const std::string unterminated = inputs.Write("noeof.shx", shxtest::BuildShapesFont(noEnd));
    shxtest::ShapesFontRecipe shapeFile;
    // With codes from 1 and no glyph 0 there is no font information, which makes this a shape file
    // and not a text font.
    shapeFile.firstCode = 1;
    shapeFile.glyphs = {{5, "", Program().End()}};
    const std::string symbols = inputs.Write("symbols.shx", shxtest::BuildShapesFont(shapeFile));
    shxtest::UnifontRecipe shortRecord;
    shortRecord.glyphs = {{0, "", shxtest::UnifontInfo(10, 2)}, {'A', "", Program().Down().Vec(4, 4).End(), 200}};
    const std::string shortUni = inputs.Write("short-uni.shx", shxtest::BuildUnifont(shortRecord));
    shxtest::BigFontRecipe noInfo;
    // No glyph for code 0, where the recipes above put their font information.
    noInfo.glyphs = {{'A', "", Program().End()}};
    const std::string bigNoInfo = inputs.Write("nippa1.shx", shxtest::BuildBigFont(noInfo));
    // Thirty equal letters hold no signature: this file serves the case "no signature", and the
    // next one, which opens with a signature line and then stops, serves "a header without its
    // end".
    const std::string noHeaderEnd = inputs.Write("header.shx", shxtest::Bytes(30, 'T'));
    std::string sig = "Tessarn-86 shapes 1.1 and no end of header";
    const std::string noSub = inputs.Write("nosub.shx", shxtest::Bytes(sig.begin(), sig.end()));
    const std::string badJhf = inputs.Write("bad.jhf", shxtest::Bytes{' ', ' ', '1', ' ', ' ', 'x', '\n'});
    // 0xC3 opens a two-byte UTF-8 sequence, and the text ends before the second byte.
    const std::string badUtf8 = "caf\xC3";
    // A command-line argument ends at its first NUL, so this text can reach the tool only through
    // a file.
    const std::string withNul = inputs.Write("nul.txt", shxtest::Bytes{'A', 0, 'B', '\n'});

    const struct {
        // Also a key: the loop compares this text to skip one case on Windows, so a new wording
        // has to be changed there too.
        const char* what;
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {"an unknown option", {"render", "--colour", "red", "A"}, 2},
        {"an unknown subcommand", {"paint", "A"}, 2},
        {"no subcommand", {}, 2},
        {"a height that is no number", {"render", "-H", "tall", "A"}, 2},
        {"an unknown measure", {"render", "--measure", "ink", "A"}, 2},
        {"a zero height", {"render", "-H", "0", "A"}, 2},
        {"a negative width factor", {"render", "-w", "-1", "A"}, 2},
        {"an oblique angle past 85 degrees", {"render", "--oblique", "89", "A"}, 2},
        {"no text", {"render"}, 2},
        {"an insertion point of one number", {"render", "--at", "5", "A"}, 2},
        {"an unknown justification", {"render", "--align", "sideways", "A"}, 2},
        {"a justification of two horizontal parts", {"render", "--align", "left-right", "A"}, 2},
        {"fit without the end of the baseline", {"render", "--align", "fit", "A"}, 2},
        {"an end of the baseline without aligned or fit", {"measure", "--to", "5,0", "A"}, 2},
        {"aligned between one point and itself", {"render", "--align", "aligned", "--to", "0,0", "A"}, 2},
        {"text both as arguments and from a file", {"render", "-i", text, "A"}, 2},
        {"a missing text file", {"render", "-i", inputs.Path("missing.txt")}, 1},
        {"text that is not UTF-8", {"render", badUtf8}, 1},
        {"text holding a NUL character", {"render", "-i", withNul}, 1},
        {"a missing font", {"render", "--font", inputs.Path("missing.shx"), "A"}, 1},
        {"a text file as the font", {"render", "--font", text, "A"}, 1},
        {"a font cut short", {"render", "--font", cut, "A"}, 1},
        {"a shapes font without its end marker", {"render", "--font", unterminated, "A"}, 1},
        {"a shape file as the normal font", {"render", "--font", symbols, "A"}, 1},
        {"a shapes font as the big font", {"render", "--font", arcs, "--bigfont", arcs, "A"}, 1},
        {"a big font without font information", {"render", "--font", arcs, "--bigfont", bigNoInfo, "A"}, 1},
        {"a Unicode font record cut short", {"render", "-u", shortUni, "A"}, 1},
        {"a shapes font as the Unicode font", {"render", "-u", arcs, "A"}, 1},
        {"a Unicode font with a normal font", {"render", "-u", uni, "--font", arcs, "A"}, 2},
        {"a header without its end", {"render", "--font", noSub, "A"}, 1},
        {"no signature", {"render", "--font", noHeaderEnd, "A"}, 1},
        {"an output in a missing folder", {"render", "A", "-o", "/nonexistent-folder/x.svg"}, 1},
        {"a measure of a missing font", {"measure", "--font", inputs.Path("missing.shx"), "A"}, 1},
        {"info without a font", {"info"}, 2},
        {"info on a bad font", {"info", cut}, 1},
        {"a chart of a bad font", {"chart", unterminated}, 1},
        {"a chart of no glyphs per page", {"chart", arcs, "--per-page", "0"}, 2},
        {"a chart of a shape file", {"chart", symbols}, 1},
        {"a malformed Hershey font", {"convert-hershey", badJhf}, 1},
        {"a missing Hershey font", {"convert-hershey", inputs.Path("missing.jhf")}, 1},
        {"Greek letters in a shapes font", {"convert-hershey", std::string(SHX_HERSHEY_DIR) + "/greek.jhf:greek"}, 1},
    };
    for (const auto& c : cases) {
        // A Windows program gets its arguments in UTF-16: bytes that are no
        // UTF-8 are replaced on the way and never reach it.
        if (ToolIsWindows() && std::string(c.what) == "text that is not UTF-8") continue;
        shxtest::TempDir out;
        std::vector<std::string> args = c.args;
        // Every command that writes is given an output in a fresh folder.
        const bool writes =
            !args.empty() && (args[0] == "render" || args[0] == "chart" || args[0] == "convert-hershey");
        // A case that brings its own -o, such as the one with the missing folder, keeps it.
        if (writes && std::find(args.begin(), args.end(), "-o") == args.end()) {
            args.push_back("-o");
            args.push_back(out.Path(args[0] == "render" ? "out.svg" : args[0] == "chart" ? "chart.svg" : "font.shx"));
        }
        const RunResult r = RunTool(args);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
        const std::vector<std::string> lines = r.ErrLines();
        // ASSERT, because the next check reads lines[0]. It leaves the whole test, so the cases
        // after a failing one are not run.
        ASSERT_EQ(lines.size(), 1u) << c.what << ": " << r.err;
        // rfind with position 0 can match only at the start, so this asks whether the line begins
        // with the prefix.
        EXPECT_EQ(lines[0].rfind("shx: error: ", 0), 0u) << c.what << ": " << lines[0];
        // The message is built only when the check fails, so [0] is read only when the folder
        // holds something.
        EXPECT_TRUE(ListDir(out.dir()).empty()) << c.what << ": left " << ListDir(out.dir())[0];
        // Standard output is compared for render runs of status 1 only. The test for empty args
        // comes first because the case without a subcommand has no args[0].
        if (args.empty() || args[0] != "render" || c.status == 2) continue;
        EXPECT_EQ(r.out, "") << c.what;
    }
}

// The missing font makes the run fail with the target already named. The three old bytes survive
// only if the tool leaves the file alone until it has a drawing to put there.
TEST(ErrorsTest, AFailedWriteKeepsTheOldFile) {
    shxtest::TempDir out;
    const std::string target = out.Write("keep.svg", shxtest::Bytes{'o', 'l', 'd'});
    const RunResult r = RunTool({"render", "--font", out.Path("missing.shx"), "A", "-o", target});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(ReadFile(target), "old");
    // A single entry also rules out a temporary file beside the target.
    EXPECT_EQ(ListDir(out.dir()), std::vector<std::string>{"keep.svg"});
}

// Help asked for is a success: status 0, the text on standard output and nothing on standard
// error. The list is written by hand, so a subcommand is covered only once it is added here.
TEST(ErrorsTest, EverySubcommandHasHelp) {
    for (const char* sub : {"render", "measure", "info", "chart", "convert-hershey", "compile", "decompile"}) {
        const RunResult r = RunTool({sub, "--help"});
        EXPECT_EQ(r.status, 0) << sub;
        EXPECT_NE(r.out.find("Usage:"), std::string::npos) << sub;
        EXPECT_NE(r.out.find(sub), std::string::npos) << sub;
        EXPECT_EQ(r.err, "") << sub;
    }
    const RunResult top = RunTool({"--help"});
    EXPECT_EQ(top.status, 0);
    EXPECT_NE(top.out.find("convert-hershey"), std::string::npos);
}

// Over-long forms and encoded surrogates: one error line naming the line and
// the byte where the character starts, from a file and from an argument.
TEST(ErrorsTest, OverLongUtf8IsRefusedAtTheByteItStarts) {
    const struct {
        // Decoded loosely, the four would give U+0000 in three bytes, U+FFFF in four, the
        // surrogate U+D800, and U+07FF in three. The first literal is split before "b" because a
        // hex escape would take that letter as one more digit.
        std::string text;
        const char* where;
    } cases[] = {
        {"ok\n" "a\xE0\x80\x80" "b", "line 2: the text is not valid UTF-8 (byte 2)"},
        {"ab\xF0\x8F\xBF\xBF", "line 1: the text is not valid UTF-8 (byte 3)"},
        {"\xED\xA0\x80", "line 1: the text is not valid UTF-8 (byte 1)"},
        {"xyz\xE0\x9F\xBF", "line 1: the text is not valid UTF-8 (byte 4)"},
    };
    for (const auto& c : cases) {
        shxtest::TempDir dir;
        const std::string input = dir.Write("in.txt", shxtest::Bytes(c.text.begin(), c.text.end()));
        std::vector<std::vector<std::string>> runs = {{"render", "-i", input, "-o", dir.Path("out.svg")},
                                                      {"measure", "-i", input}};
        // Windows passes arguments in UTF-16, so these bytes would not arrive as they are. The
        // text with a line break is run from the file only.
        if (!ToolIsWindows() && c.text.find('\n') == std::string::npos) {
            runs.push_back({"render", c.text, "-o", dir.Path("out.svg")});
        }
        for (const std::vector<std::string>& args : runs) {
            const RunResult r = RunTool(args);
            EXPECT_EQ(1, r.status) << args[0] << " " << ::testing::PrintToString(c.text);
            ASSERT_EQ(1u, r.ErrLines().size()) << r.err;
            // The whole line is compared, so a changed wording or a file name put before the place
            // fails here.
            EXPECT_EQ(std::string("shx: error: ") + c.where, r.ErrLines()[0]);
            // The folder also holds in.txt, so the output is looked for by name and the folder is
            // not expected to be empty.
            EXPECT_FALSE(FileExists(dir.Path("out.svg")));
        }
    }
}

}  // namespace
}  // namespace shxtool
