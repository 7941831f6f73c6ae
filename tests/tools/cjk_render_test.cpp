// Japanese, Chinese and Korean text rendered with the bundled big fonts, read
// back as pixels: every character inks its own cell, and none of them is the
// question mark a missing character would draw.
#include <gtest/gtest.h>

#include "support/font_builder.h"
#include "tool_harness.h"

namespace shxtool {
namespace {

Picture Rendered(const shxtest::TempDir& dir, const std::string& name, const std::vector<std::string>& args) {
    std::vector<std::string> all = {"render"};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"-H", "40", "-o", dir.Path(name + ".svg")});
    const RunResult r = RunTool(all);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "") << "no warning of a missing glyph";
    Picture p;
    std::string error;
    EXPECT_TRUE(RenderSvg(dir.Path(name + ".svg"), p, error)) << error;
    return p;
}

TEST(CjkRenderTest, EachCharacterOfTheTextInksItsCell) {
    const struct {
        const char* bigFont;
        const char* text;
        int characters;
    } cases[] = {
        {"nippa1", "日本語のテキスト", 8},
        {"hanzs1", "简体中文的文字", 7},
        {"korea1", "한국어 텍스트", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bigFont);
        shxtest::TempDir dir;
        const Picture text = Rendered(dir, "text", {"-f", "linea", "-b", c.bigFont, c.text});
        const Picture marks = Rendered(dir, "marks", {"-f", "linea", "-b", c.bigFont, std::string(c.characters, '?')});
        const PixelBox box = text.DarkBox();
        ASSERT_FALSE(box.empty);
        // The characters are an em wide (30 font units), the question marks 18.
        EXPECT_GT(box.maxX - box.minX, 3 * (marks.DarkBox().maxX - marks.DarkBox().minX) / 2);
        const int cell = (box.maxX - box.minX + 1) / c.characters;
        for (int i = 0; i < c.characters; ++i) {
            if (std::string(c.text).find(' ') != std::string::npos && i == 3) continue;  // the space
            const int x0 = box.minX + i * cell;
            EXPECT_GT(text.CountDark(x0 + cell / 4, box.minY, x0 + 3 * cell / 4, box.maxY), 20) << "cell " << i;
        }
    }
}

}  // namespace
}  // namespace shxtool
