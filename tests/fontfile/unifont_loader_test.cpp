// Loading Unicode fonts through the identification: the SHFont object, the
// descriptor, the role of encoding 2, and damaged files.
#include <gtest/gtest.h>

#include <string>
#include "support/font_loading.h"
#include "support/malformed_fonts.h"

using namespace Vorn::SHX;
using namespace shxtest;

namespace {

// The encoding goes into the information record under code 0. The two glyphs have different high
// bytes, 0x00 and 0x4E, and so belong to different pages of the master table.
UnifontRecipe HanRecipe(int encoding = 0) {
    UnifontRecipe recipe;
    recipe.glyphs = {{0, "han", UnifontInfo(9, 3, 0, encoding)},
                   {0x41, "A", Program().Down().Vec(2, 4).End()},
                   {0x4E2D, "zhong", Program().Down().Vec(4, 4).Up().Vec(2, 0).End()}};
    return recipe;
}

TEST(UnifontLoader, LoadsAsTheNormalFont) {
    TempDir dir;
    SHGeneralFont font;
    ASSERT_TRUE(LoadFonts(font, dir, "han", BuildUnifont(HanRecipe())));
    EXPECT_EQ(kKindUnifont, font.kind);
    EXPECT_EQ(0x10u, font.loadedKinds);
    ASSERT_NE(nullptr, font.uniFont);
    const SHFontDesc& d = font.fontSet->normalDesc;
    // The descriptor and the font object share one SHFont, so neither can outlive the other's use
    // of it.
    EXPECT_EQ(font.uniFont, d.shFont);
    EXPECT_EQ(kUnifont, d.typeFlags);
    EXPECT_EQ(1.0, d.height);
    // The name is stored without the directory, unlike that of a shapes font, which keeps its full
    // path; the missing extension is added in both cases.
    EXPECT_EQ("han.shx", Narrow(d.name));
    EXPECT_EQ(1.0, font.uniFont->fontScaling);
    EXPECT_TRUE(font.uniFont->HasUCGlyph(0x4E2D));
    // The table has two levels: the high byte of the code picks a page and the low byte an entry
    // in it, so 0x4E2D is [0x4E][0x2D]. Pages without glyphs are null, hence the ASSERT before the
    // page is indexed.
    ASSERT_NE(nullptr, font.uniFont->masterTable[0x4E]);
    EXPECT_NE(nullptr, font.uniFont->masterTable[0x4E][0x2D]);
    EXPECT_FALSE(IsLoaded(font.fontSet->extDesc));
}

TEST(UnifontLoader, CountZeroLoadsWithoutGlyphs) {
    TempDir dir;
    SHGeneralFont font;
    // An empty recipe has no information record either; the load still succeeds and encoding stays
    // 0.
    ASSERT_TRUE(LoadFonts(font, dir, "empty.shx", BuildUnifont(UnifontRecipe())));
    ASSERT_NE(nullptr, font.uniFont);
    EXPECT_EQ(0, font.uniFont->encoding);
    for (auto* page : font.uniFont->masterTable) EXPECT_EQ(nullptr, page);
}

// The same bytes are tried in two roles. As a normal font they are refused silently and the SHFont
// is released; as a shape file they load with both type flags set.
TEST(UnifontLoader, EncodingTwoIsAShapeFile) {
    TempDir dir;
    {
        CountingAllocator allocator;
        {
            SHGeneralFont font;
            StdoutCapture out;
            const bool loaded = LoadFonts(font, dir, "shapes.shx", BuildUnifont(HanRecipe(2)));
            EXPECT_EQ("", out.Text());
            EXPECT_FALSE(loaded);
            EXPECT_EQ(nullptr, font.uniFont);
            EXPECT_FALSE(IsLoaded(font.fontSet->normalDesc));
        }
        EXPECT_TRUE(allocator.live.empty());
    }
    PairRecords records;
    EXPECT_EQ(1, OpenBytes(records, dir, "shapes.shx", BuildUnifont(HanRecipe(2)), kRoleShapeFile));
    EXPECT_EQ(kUnifont | kShapeFile, records.set.normalDesc.typeFlags);
    EXPECT_EQ(records.staging.shFont, records.set.normalDesc.shFont);
}

TEST(UnifontLoader, DamagedFilesAreRefusedWithoutAMessage) {
    // Writes over the start of a good font without moving what follows, so a header passed in must
    // be as long as the original, 25 bytes.
    auto withHeader = [](const std::string& header) {
        Bytes b = BuildUnifont(HanRecipe());
        std::copy(header.begin(), header.end(), b.begin());
        return b;
    };
    UnifontRecipe shortRecord = HanRecipe();
    // The last record claims 200 bytes, more than remain in the file.
    shortRecord.glyphs.back().lengthOverride = 200;
    UnifontRecipe moreRecords = HanRecipe();
    // Five records are announced but three are there, so reading must stop at the end of the data.
    moreRecords.countOverride = 5;
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"line end swapped", withHeader("Tessarn-86 unifont 1.0\n\r\x1A")},
        {"other version", withHeader("Tessarn-86 unifont 2.0\r\n\x1A")},
        {"record cut by the end of the file", BuildUnifont(shortRecord)},
        {"count beyond the records", BuildUnifont(moreRecords)},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CountingAllocator allocator;
        {
            SHGeneralFont font;
            StdoutCapture out;
            const bool loaded = LoadFonts(font, dir, "bad.shx", c.bytes);
            EXPECT_EQ("", out.Text());
            EXPECT_FALSE(loaded);
            // Identification still names the kind with a wrong version or line end; the refusal
            // comes from the loader itself.
            EXPECT_EQ(kKindUnifont, font.kind);
            EXPECT_EQ(nullptr, font.uniFont);
            EXPECT_EQ(nullptr, gLoadFile);
        }
        EXPECT_TRUE(allocator.live.empty());
    }
}

TEST(UnifontLoader, EveryPrefixFailsAndReleasesEverything) {
    const Bytes whole = BuildUnifont(HanRecipe());
    TempDir dir;
    // The longest prefix lacks a single byte of the last record. This format needs no end marker
    // to notice that, only the record's own length.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        CountingAllocator allocator;
        {
            SHGeneralFont font;
            StdoutCapture out;
            const bool loaded = LoadFonts(font, dir, "p.shx", Prefix(whole, n));
            out.Text();
            EXPECT_FALSE(loaded);
            EXPECT_EQ(nullptr, font.uniFont);
        }
        EXPECT_TRUE(allocator.live.empty());
    }
}

TEST(UnifontLoader, RefusedAsTheExtendedFont) {
    TempDir dir;
    ShapesFontRecipe roman;
    roman.glyphs = {{0, "roman", ShapesInfo(21, 7)}};
    SHGeneralFont font;
    // The call fails as a whole because of the second file, yet the first font stays loaded, and
    // kind tells of the file identified last.
    EXPECT_FALSE(LoadFonts(font, dir, "roman.shx", BuildShapesFont(roman), "han.shx", BuildUnifont(HanRecipe())));
    EXPECT_EQ(kKindUnifont, font.kind);
    EXPECT_EQ(nullptr, font.uniFont);
    EXPECT_TRUE(IsLoaded(font.fontSet->normalDesc));
    EXPECT_EQ(0u, font.fontSet->normalDesc.typeFlags);
}

}  // namespace
