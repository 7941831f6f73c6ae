// Fonts under directory and file names beyond ASCII: the library's wide
// paths reach the file system as UTF-8 on POSIX and as UTF-16 on Windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include "support/font_loading.h"

using namespace Vorn::SHX;
using namespace shxtest;

namespace {

// Written through a UTF-8 path, which each platform's file system takes in
// its own form.
void WriteFile(const std::string& utf8Path, const Bytes& bytes) {
    std::ofstream out(std::filesystem::u8path(utf8Path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << utf8Path;
}

// The library's wide form of a UTF-8 path: one UTF-16 unit per element
// (the names here need no surrogate pairs).
std::wstring Wide(const std::string& utf8) {
    std::wstring w;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : 3;
        unsigned unit = length == 1 ? c : c & (length == 2 ? 0x1F : 0x0F);
        for (int k = 1; k < length; ++k) unit = (unit << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        w.push_back(static_cast<wchar_t>(unit));
        i += static_cast<std::size_t>(length);
    }
    return w;
}

TEST(NonAsciiPaths, FontsLoadFromJapaneseAndAccentedNames) {
    TempDir dir;
    // "フォント café" and "ﾃｷｽﾄ", with "文字-ñ", "漢字ü" and "Unicodé字" for the files.
    const std::string folder = dir.dir() + "/\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xB3\xE3\x83\x88 caf\xC3\xA9";
    const std::string inner = folder + "/\xEF\xBE\x83\xEF\xBD\xB7\xEF\xBD\xBD\xEF\xBE\x84";
    std::filesystem::create_directories(std::filesystem::u8path(inner));

    ShapesFontRecipe shapes;
    shapes.glyphs = {{0, "roman", ShapesInfo(21, 7)}, {65, "A", Program().Down().Vec(2, 4).End()}};
    BigFontRecipe big;
    big.glyphs = {{0, "kanji", ShapesInfo(24, 6)}, {0x8140, "sp", Program().Up().Vec(8, 0).End()}};
    UnifontRecipe uni;
    uni.glyphs = {{0, "han", UnifontInfo(9, 3)}, {0x41, "A", Program().Down().Vec(2, 4).End()}};
    const std::string shapesPath = folder + "/\xE6\x96\x87\xE5\xAD\x97-\xC3\xB1.shx";
    const std::string bigPath = inner + "/\xE6\xBC\xA2\xE5\xAD\x97\xC3\xBC.shx";
    const std::string uniPath = inner + "/Unicod\xC3\xA9\xE5\xAD\x97.shx";
    WriteFile(shapesPath, BuildShapesFont(shapes));
    WriteFile(bigPath, BuildBigFont(big));
    WriteFile(uniPath, BuildUnifont(uni));

    {
        SHGeneralFont font;
        font.SetNormalFont(Wide(shapesPath).c_str());
        font.SetExtFont(Wide(bigPath).c_str());
        ASSERT_TRUE(font.LoadFont());
        EXPECT_EQ(kKindBigFont, font.kind);
        EXPECT_EQ(0x101u, font.loadedKinds);
    }
    {
        SHGeneralFont font;
        font.SetNormalFont(Wide(uniPath).c_str());
        ASSERT_TRUE(font.LoadFont());
        EXPECT_EQ(kKindUnifont, font.kind);
    }
    {
        // The same names with one letter changed are not there.
        SHGeneralFont font;
        font.SetNormalFont(Wide(folder + "/\xE6\x96\x87\xE5\xAD\x97-n.shx").c_str());
        EXPECT_FALSE(font.LoadFont());
    }
}

}  // namespace
