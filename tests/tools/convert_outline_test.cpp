// shx convert-outline as a user runs it: the bundled big fonts regenerated
// byte for byte, the summary and the progress bar, and bad input refused
// with one line and no file.
#include <gtest/gtest.h>

#include <shx/font_model.h>

#include <cstdlib>
#include <filesystem>

#include "support/font_builder.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

namespace fm = Vorn::SHX::FontModel;

// These are the paths at which the font packages install their files. The tests hand the Latin and
// the Chinese file to the tool themselves; the Japanese one is only looked for, so that the
// regeneration test can be skipped where it is absent.
const char kJapaneseSource[] = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";
const char kChineseSource[] = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
const char kLatinSource[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(ConvertOutlineTest, RegeneratesTheBundledBigFontsByteForByte) {
    if (!ToolHasCairoAndFreeType()) GTEST_SKIP() << kNoCairoOrFreeType;
    if (!std::filesystem::exists(kJapaneseSource) || !std::filesystem::exists(kChineseSource)) {
        GTEST_SKIP() << "the source fonts (fonts-ipaexfont-gothic, fonts-wqy-zenhei) are not installed";
    }
    shxtest::TempDir dir;
    const std::string command = std::string("sh '") + SHX_FONTS_DIR + "/regenerate-cjk.sh' --outlines '" +
                                ToolPath() + "' '" + dir.dir() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ListDir(dir.dir()), (std::vector<std::string>{"outline"}));
    EXPECT_EQ(ListDir(dir.Path("outline")), (std::vector<std::string>{"hanzs1.shx", "korea1.shx", "nippa1.shx"}));
    const std::vector<std::string> made = {"outline/hanzs1.shx", "outline/korea1.shx", "outline/nippa1.shx"};
    for (const std::string& f : made) {
        const std::string committed = ReadFile(BundledFont(f));
        EXPECT_TRUE(ReadFile(dir.Path(f)) == committed) << f << " differs from the committed font";
        // Each fits the library's store, and reads as a sound big font.
        EXPECT_LT(committed.size(), fm::kStoreLimit) << f;
        const fm::ReadResult r = fm::ReadFontFile(BundledFont(f));
        ASSERT_TRUE(r.font.has_value()) << f;
        EXPECT_TRUE(r.ok()) << f << ": " << r.defects.front().reason;
        EXPECT_TRUE(fm::Validate(*r.font).empty()) << f;
    }
}

TEST(ConvertOutlineTest, WritesAUnicodeFontAndSaysWhatItDid) {
    if (!ToolHasCairoAndFreeType()) GTEST_SKIP() << kNoCairoOrFreeType;
    shxtest::TempDir dir;
    const RunResult r =
        RunTool({"convert-outline", kLatinSource, "--range", "U+0041-U+005A", "--range", "U+4E00", "-o",
                 dir.Path("l.shx")});
    ASSERT_EQ(r.status, 0) << r.err;
    // Not a terminal: no progress bar; the status line on standard error,
    // as every command writes it, and nothing on standard output.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Unicode font with 26 glyphs converted, 0 skipped"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("largest deviation 0.00"), std::string::npos) << r.err;
    const fm::ReadResult font = fm::ReadFontFile(dir.Path("l.shx"));
    ASSERT_TRUE(font.ok());
    EXPECT_EQ(font.font->kind, fm::Kind::Unifont);
    EXPECT_EQ(font.font->shapes.size(), 27u);
    EXPECT_NE(r.err.find(std::to_string(std::filesystem::file_size(dir.Path("l.shx"))) + " bytes"), std::string::npos);
    const fm::FontInfo info = *fm::ReadInfo(*font.font);
    EXPECT_EQ(info.name, "l");
    // DejaVu Sans: capitals 0.729 em, descender 0.236 em, of an em of 30 units.
    EXPECT_EQ(info.above, 22);
    EXPECT_EQ(info.below, 7);
    for (const fm::Shape& s : font.font->shapes) {
        if (s.code != 0) {
            EXPECT_EQ(fm::CheckProgram(s, fm::Dialect::Unicode), "") << s.code;
        }
    }
}

// What a user does first with a converted font: draw a sentence at a cap
// height and ask whether the font is sound. Spaces are real spaces, -H is the
// height of the capitals, and the invisible format characters, which rightly
// draw nothing, do not make the font "damaged".
TEST(ConvertOutlineTest, AConvertedFontDrawsSpacesCapitalsAtTheHeightAndLoadsSound) {
    if (!ToolHasCairoAndFreeType()) GTEST_SKIP() << kNoCairoOrFreeType;
    shxtest::TempDir dir;
    const std::string font = dir.Path("dejavu.shx");
    const RunResult made = RunTool({"convert-outline", kLatinSource, "--range", "U+0020-U+007E", "--range", "U+034F",
                                    "--range", "U+200B-U+200F", "--range", "U+FE00-U+FE0F", "-o", font});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.err.find("Unicode font with 117 glyphs converted"), std::string::npos) << made.err;

    const RunResult drawn = RunTool({"render", "-u", font, "Sphinx of black quartz", "-o", dir.Path("s.svg")});
    EXPECT_EQ(drawn.status, 0);
    EXPECT_EQ(drawn.err, "") << "no character falls back to the question mark";

    const RunResult measured = RunTool({"measure", "-u", font, "-H", "10", "--measure", "strokes", "HE"});
    ASSERT_EQ(measured.status, 0) << measured.err;
    const std::size_t at = measured.out.find("max y ");
    ASSERT_NE(at, std::string::npos) << measured.out;
    // The capitals' height is stored to the nearest font unit (1/22 of it).
    EXPECT_NEAR(std::atof(measured.out.c_str() + at + 6), 10.0, 10.0 / 22 / 2) << measured.out;

    const RunResult info = RunTool({"info", font});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("loads:           yes"), std::string::npos) << info.out;
}

TEST(ConvertOutlineTest, ShowsAProgressBarOnATerminal) {
    if (!ToolHasCairoAndFreeType()) GTEST_SKIP() << kNoCairoOrFreeType;
    shxtest::TempDir dir;
    // script(1) gives the tool a terminal for its standard streams.
    const RunResult r = RunShell("script -qec \"$SHX convert-outline " + std::string(kLatinSource) + " -o '" +
                                 dir.Path("t.shx") + "'\" /dev/null");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("converting DejaVuSans.ttf ["), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("100%"), std::string::npos);
    // The carriage return goes back to the start of the line and the escape sequence erases from
    // there to its end.
    EXPECT_NE(r.out.find("\r\033[K"), std::string::npos) << "the bar is cleared at the end";
}

TEST(ConvertOutlineTest, BadInputFailsWithOneLineAndNoOutput) {
    if (!ToolHasCairoAndFreeType()) GTEST_SKIP() << kNoCairoOrFreeType;
    shxtest::TempDir in;
    const std::string text = in.Write("notes.ttf", shxtest::Bytes{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
    // Status 2 stands for arguments the tool refuses, status 1 for arguments that are well formed
    // but whose input cannot be converted.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"convert-outline", text}, 1, "is not an outline font"},
        {{"convert-outline", in.Path("missing.otf")}, 1, "missing.otf"},
        {{"convert-outline", kLatinSource, "--face", "3"}, 1, "no face 3"},
        {{"convert-outline", kLatinSource, "-b", "1252"}, 2, "932, 936, 949 or 950"},
        {{"convert-outline", kLatinSource, "-b", "932", "-o", "@OUT/japanese.shx"}, 2, "must be named nippa1.shx"},
        {{"convert-outline", kLatinSource, "--range", "U+41-zz"}, 2, "--range takes"},
        {{"convert-outline", kLatinSource, "--tolerance", "0"}, 2, "tolerance"},
        // Beyond the store: the Chinese set at a tolerance far finer than any use needs.
        {{"convert-outline", kChineseSource, "-b", "936", "--tolerance", "0.0005"}, 1, "more than the library's store"},
    };
    for (const auto& c : cases) {
        // A new folder for each case means that anything found in it afterwards was left by that
        // case.
        shxtest::TempDir out;
        std::vector<std::string> args;
        bool hasOutput = false;
        for (std::string a : c.args) {
            // The table is built before the output folder exists, so @OUT holds its place:
            // "@OUT/japanese.shx" loses its first four characters and becomes that name inside the
            // folder.
            if (a.rfind("@OUT", 0) == 0) {
                a = out.dir() + a.substr(4);
                hasOutput = true;
            }
            args.push_back(a);
        }
        if (!hasOutput) {
            args.push_back("-o");
            // A case with -b in third place is given the folder itself as output, the others a
            // file in it. The size is tested first because the shortest cases have only two
            // arguments.
            args.push_back(c.args.size() > 3 && c.args[2] == "-b" ? out.dir() : out.Path("font.shx"));
        }
        const RunResult r = RunTool(args);
        EXPECT_EQ(r.status, c.status) << c.message << ": " << r.err;
        const std::vector<std::string> lines = r.ErrLines();
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_EQ(lines[0].rfind("shx: error: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
        EXPECT_TRUE(ListDir(out.dir()).empty()) << c.message;
    }
}

}  // namespace
}  // namespace shxtool
