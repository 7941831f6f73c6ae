// Names beyond ASCII for everything the tool reads and writes: fonts, big
// fonts, texts, outputs, the folders of SHX_FONT_PATH. The tool takes its
// arguments in UTF-8 on every platform (on Windows from the wide command
// line) and must open them as such.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/font_builder.h"
#include "tool_fixtures.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

constexpr const char* kJapan = "\xE6\x97\xA5\xE6\x9C\xAC";  // 日本
constexpr const char* kCafe = "Caf\xC3\xA9";                 // Café

shxtest::Bytes Bundled(const std::string& file) {
    const std::string bytes = ReadFile(BundledFont(file));
    return shxtest::Bytes(bytes.begin(), bytes.end());
}

TEST(NonAsciiPathsTest, FontsTextsAndOutputsNamedBeyondAscii) {
    shxtest::TempDir dir;
    dir.Folder(kJapan);
    const std::string font = dir.Write(std::string(kJapan) + "/l\xC3\xADnea.shx", Bundled("linea.shx"));
    const std::string big = dir.Write(std::string(kJapan) + "/nippa1.shx", Bundled("nippa1.shx"));
    const std::string unicode = dir.Write("\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF.shx", Bundled("polyglot.shx"));
    // 入力.txt holds "A日"; 出力.svg and 表.svg are written.
    const std::string input = dir.Write("\xE5\x85\xA5\xE5\x8A\x9B.txt", {'A', 0xE6, 0x97, 0xA5, '\n'});
    const std::string output = dir.Path("\xE5\x87\xBA\xE5\x8A\x9B.svg");
    const std::string chart = dir.Path(std::string(kJapan) + "/\xE8\xA1\xA8.svg");
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string written;
    } cases[] = {
        {"a font, a big font, a text and an output", {"render", "-f", font, "-b", big, "-i", input, "-o", output},
         output},
        {"a Unicode font", {"render", "-u", unicode, "AB", "-o", output}, output},
        {"measure", {"measure", "-f", font, "-b", big, "-i", input}, ""},
        {"info", {"info", font}, ""},
        {"a chart into a Japanese folder", {"chart", font, "-o", chart}, chart},
        {"decompile", {"decompile", font, "-o", dir.Path(std::string(kJapan) + "/l\xC3\xADnea.txt")}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = RunTool(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        if (c.written.empty()) continue;
        SvgModel model;
        std::string error;
        ASSERT_TRUE(ParseSvg(ReadFile(c.written), model, error)) << error;
        EXPECT_FALSE(model.shapes.empty());
    }
    // No hidden temporary is left beside an output.
    for (const std::string& name : ListDir(dir.dir())) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST(NonAsciiPathsTest, FontFoldersNamedBeyondAscii) {
    shxtest::TempDir dir;
    for (const char* folder : {kJapan, kCafe}) {
        SCOPED_TRACE(folder);
        dir.Folder(folder);
        const std::string mine = std::string("m\xC3\xAD" "a") + (folder == kJapan ? "1" : "2");
        dir.Write(std::string(folder) + "/" + mine + ".shx", Bundled("linea.shx"));
        // The environment reaches the tool in UTF-8 (a Windows tool under
        // Wine reads it in the locale's character set).
        const std::string env = "LC_ALL=C.UTF-8 SHX_FONT_PATH='" + dir.Path(folder) + "' ";
        const RunResult found = RunShell(env + "exec \"$SHX\" measure -f '" + mine + "' AB");
        EXPECT_EQ(found.status, 0) << found.err;
        const RunResult list = RunShell(env + "exec \"$SHX\" fonts");
        EXPECT_EQ(list.status, 0) << list.err;
        const std::size_t at = list.out.find(mine);
        ASSERT_NE(at, std::string::npos) << list.out;
        const std::string line = list.out.substr(at, list.out.find('\n', at) - at);
        EXPECT_EQ(line.find("damaged"), std::string::npos) << line;
        EXPECT_NE(line.find("shapes font"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace shxtool
