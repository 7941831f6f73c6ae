// Loading big fonts: the stored file, the header and index parameters, the
// font information, the encoding class from the name, and damaged files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include "support/font_loading.h"
#include "support/malformed_fonts.h"

using namespace Vorn::SHX;
using namespace shxtest;

namespace {

// Companion font for the big-font tests. Code 65 is there so that a test can still look up a real
// shape after the big font beside it was refused.
Bytes NormalFont() {
    ShapesFontRecipe recipe;
    recipe.glyphs = {{0, "roman", ShapesInfo(21, 7)}, {65, "A", Program().Down().Vec(2, 4).End()}};
    return BuildShapesFont(recipe);
}

// Font information: name, zero, height, below, modes, then the optional bytes.
Glyph BigInfo(std::initializer_list<int> tail = {0}) {
    // The three fixed bytes are followed by `tail`, whose length matters as much as its values:
    // two bytes are read as a character width, while the default single byte leaves the width at
    // 1.0.
    Program p;
    p.Raw({24, 6, 2});
    p.Raw(tail);
    return {0, "bigfont info", p};
}

// The font information must stay at glyphs[0] and the kanji last, because the tests replace, erase
// or pop glyphs by position.
BigFontRecipe KanjiRecipe() {
    BigFontRecipe recipe;
    recipe.escapeRanges = {{0x81, 0x9F}, {0xE0, 0xEF}};
    recipe.glyphs = {BigInfo(), {0x8140, "space", Program().Up().Vec(8, 0).End()},
                   {0x889F, "kanji", Program().Down().Vec(4, 2).Vec(3, 12).End()}};
    return recipe;
}

TEST(BigFontLoader, LoadsBesideANormalFont) {
    TempDir dir;
    const Bytes big = BuildBigFont(KanjiRecipe());
    SHGeneralFont font;
    ASSERT_TRUE(LoadFonts(font, dir, "roman.shx", NormalFont(), "kanji.shx", big));
    EXPECT_EQ(kKindBigFont, font.kind);
    // Each loaded kind sets a bit of its own: a big font alone gives 0x100, and the normal font
    // beside it adds 0x001.
    EXPECT_EQ(0x101u, font.loadedKinds);
    const SHFontSet& set = *font.fontSet;
    EXPECT_EQ("kanji.shx", Narrow(set.extDesc.name));
    EXPECT_EQ(kBigFont, set.extDesc.typeFlags);
    // Height and width stay at 1.0 although the font information gives 24 as its height, so the
    // descriptor does not carry that byte over.
    EXPECT_EQ(1.0, set.extDesc.height);
    EXPECT_EQ(1.0, set.extDesc.charWidth);
    EXPECT_EQ(7, set.bigIndexSize);
    EXPECT_EQ(BigIndexStart(big), set.bigIndexOffset);
    EXPECT_TRUE(IsLoaded(set.normalDesc));
    EXPECT_EQ("kanji.shx", Narrow(font.staging->name));

    // The whole file is in the store.
    ASSERT_NE(nullptr, set.bigStore);
    // The size must match before the read below, since the buffer and the expected byte count are
    // both taken from the original file.
    ASSERT_EQ(static_cast<std::int32_t>(big.size()), set.bigStore->size);
    Bytes stored(big.size());
    // The comparison needs the bytes from the very start, wherever loading left the read position.
    set.bigStore->Seek(0);
    EXPECT_EQ(big.size(), set.bigStore->Read(stored.data(), static_cast<std::uint32_t>(stored.size())));
    EXPECT_EQ(big, stored);
}

// The kind found in the file decides which descriptor is filled, not the argument it came in by:
// with no second font given, the normal descriptor stays unloaded.
TEST(BigFontLoader, GivenAsTheNormalFontItFillsTheExtendedDescriptor) {
    TempDir dir;
    SHGeneralFont font;
    ASSERT_TRUE(LoadFonts(font, dir, "kanji.shx", BuildBigFont(KanjiRecipe())));
    EXPECT_EQ(kKindBigFont, font.kind);
    EXPECT_EQ(0x100u, font.loadedKinds);
    EXPECT_FALSE(IsLoaded(font.fontSet->normalDesc));
    EXPECT_TRUE(BigFontLoaded(*font.fontSet));
}

// Both paths name big fonts, and both compete for the one extended descriptor and store. The
// second must win, and the first store must be released.
TEST(BigFontLoader, ASecondBigFontReplacesTheFirstStore) {
    TempDir dir;
    BigFontRecipe other = KanjiRecipe();
    // Dropping one glyph makes the two files differ in size, so the size check below shows which
    // of them the store holds.
    other.glyphs.pop_back();
    const Bytes second = BuildBigFont(other);
    // Declared outside the block so that it outlives the font: the live list is checked after the
    // font's destructor has run.
    CountingAllocator allocator;
    {
        SHGeneralFont font;
        ASSERT_TRUE(LoadFonts(font, dir, "one.shx", BuildBigFont(KanjiRecipe()), "two.shx", second));
        EXPECT_EQ("two.shx", Narrow(font.fontSet->extDesc.name));
        EXPECT_EQ(static_cast<std::int32_t>(second.size()), font.fontSet->bigStore->size);
    }
    EXPECT_TRUE(allocator.live.empty());
}

// The stored name is the path without its directory, with ".shx" added if absent and the letter
// case and a leading '@' kept. The class comes from that name regardless of case or '@', but the
// whole stem has to match: "xnippa1" and "korea5" both give 0.
TEST(BigFontLoader, EncodingClassFollowsTheStoredFileName) {
    const struct {
        const char* path;  // inside the temporary directory
        const char* stored;
        int encoding;
    } cases[] = {
        {"sub/NIPPA1", "NIPPA1.shx", 1},  {"nippa2.shx", "nippa2.shx", 1}, {"Nippa3.Shx", "Nippa3.Shx", 1},
        {"@nippa3.shx", "@nippa3.shx", 1}, {"hanzs1", "hanzs1.shx", 5},    {"HANZT1.SHX", "HANZT1.SHX", 2},
        {"korea1.shx", "korea1.shx", 3},  {"Korea2.shx", "Korea2.shx", 3}, {"korea3", "korea3.shx", 3},
        {"korea4", "korea4.shx", 3},     {"korea5.shx", "korea5.shx", 0},
        {"gothic.shx", "gothic.shx", 0},  {"xnippa1.shx", "xnippa1.shx", 0},
    };
    TempDir dir;
    std::filesystem::create_directory(dir.Path("sub"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // 9 is a class no case expects, so a load that left the global untouched would fail, even
        // in the rows that expect 0.
        gBigFontEncoding = 9;
        SHGeneralFont font;
        ASSERT_TRUE(LoadFonts(font, dir, "roman.shx", NormalFont(), c.path, BuildBigFont(KanjiRecipe())));
        EXPECT_EQ(c.stored, Narrow(font.fontSet->extDesc.name));
        EXPECT_EQ(c.encoding, gBigFontEncoding);
    }
    // The encoding is a global that outlives each font, so it is brought back to 0 before other
    // tests run.
    SetBigFontEncoding(L"");
    EXPECT_EQ(0, gBigFontEncoding);
}

// A width is taken when exactly two bytes follow height, below and modes. The first is read as a
// signed byte, so 0xFD is 253 - 256 = -3; a width of 0 falls back to 1.0, as does a tail of any
// other tested length.
TEST(BigFontLoader, CharacterWidthFromTheTwoExtraBytes) {
    const struct {
        const char* what;
        Glyph info;
        double width;
    } cases[] = {
        {"width -3 and zero", BigInfo({0xFD, 0}), -3.0},
        {"width 5 and zero", BigInfo({5, 0}), 5.0},
        {"width 0", BigInfo({0, 0}), 1.0},
        {"one byte after the three", BigInfo({0}), 1.0},
        {"nothing after the three", BigInfo({}), 1.0},
        {"three bytes after the three", BigInfo({5, 0, 0}), 1.0},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BigFontRecipe recipe = KanjiRecipe();
        recipe.glyphs[0] = c.info;
        SHGeneralFont font;
        ASSERT_TRUE(LoadFonts(font, dir, "roman.shx", NormalFont(), "big.shx", BuildBigFont(recipe)));
        EXPECT_EQ(c.width, font.fontSet->extDesc.charWidth);
    }
}

TEST(BigFontLoader, HeaderVariantsThatStillLoad) {
    // Built without ranges, so the index follows the header directly and stays where the loader
    // looks for it once the count is patched to -1.
    Bytes negativeRanges = BuildBigFont(BigFontRecipe{0, {}, KanjiRecipe().glyphs});
    PatchU16(negativeRanges, DataStart(negativeRanges) + 4, -1);  // no ranges are read
    Bytes pagesExactly = BuildBigFont(KanjiRecipe());
    // Padding to 32768 bytes makes the file end exactly on a page boundary, where a paged reader
    // has no short last page to stop at. The padding counts as part of the stored size.
    pagesExactly.resize(2 * 16384, 0xEE);
    // Three glyphs in three slots leave no empty slot to end a probe, so the search for code 0 has
    // to end on its match.
    const Bytes fullIndex = BuildBigFont(BigFontRecipe{3, {}, KanjiRecipe().glyphs});
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {{"negative range count", negativeRanges},
                 {"two whole pages", pagesExactly},
                 {"index full, code 0 present", fullIndex}};
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SHGeneralFont font;
        ASSERT_TRUE(LoadFonts(font, dir, "roman.shx", NormalFont(), "big.shx", c.bytes));
        EXPECT_EQ(static_cast<std::int32_t>(c.bytes.size()), font.fontSet->bigStore->size);
    }
}

// Patches the index slot of code 0, with the length at byte 2 and the position at byte 4. A length
// of -99 or a negative position leaves that field alone. The position is 64 bits wide so that
// 0x80000000 can be passed as a positive number and still be negative once read as a signed 32-bit
// value.
Bytes PatchInfoSlot(int lengthValue, std::int64_t positionValue) {
    Bytes b = BuildBigFont(KanjiRecipe());
    const std::size_t at = BigSlotAt(b, BigSlotOf(b, 0));
    if (lengthValue != -99) PatchU16(b, at + 2, lengthValue);
    if (positionValue >= 0) PatchU32(b, at + 4, static_cast<std::uint32_t>(positionValue));
    return b;
}

TEST(BigFontLoader, DamagedFilesAreRefusedWithoutAMessage) {
    BigFontRecipe noInfo = KanjiRecipe();
    // Without code 0 there is no font information, and the index still has empty slots at which
    // the search can give up.
    noInfo.glyphs.erase(noInfo.glyphs.begin());
    BigFontRecipe fullNoInfo = noInfo;
    // Two glyphs fill both slots, so a search for the absent code 0 meets no empty slot and must
    // stop after one round.
    fullNoInfo.indexSize = 2;
    BigFontRecipe unterminated = KanjiRecipe();
    // The definition's length is cut to the 12 characters of "bigfont info", which leaves its
    // terminating zero outside.
    unterminated.glyphs[0].lengthOverride = static_cast<int>(unterminated.glyphs[0].name.size());
    BigFontRecipe shortInfo = KanjiRecipe();
    // Two bytes follow the name where three are required, so the modes byte is missing.
    shortInfo.glyphs[0] = {0, "info", Program().Raw({24, 6})};
    Bytes size0 = BuildBigFont(KanjiRecipe());
    PatchU16(size0, DataStart(size0) + 2, 0);
    Bytes negativeSize = BuildBigFont(KanjiRecipe());
    PatchU16(negativeSize, DataStart(negativeSize) + 2, -7);
    Bytes manyRanges = BuildBigFont(KanjiRecipe());
    PatchU16(manyRanges, DataStart(manyRanges) + 4, 0x7FFF);
    Bytes tooLarge = BuildBigFont(KanjiRecipe());
    // One byte above the limit of 4194304.
    tooLarge.resize(4 * 1024 * 1024 + 1, 0);

    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"no code 0", BuildBigFont(noInfo)},
        {"index all full, no code 0", BuildBigFont(fullNoInfo)},
        {"index size 0", size0},
        {"negative index size", negativeSize},
        {"ranges beyond the file", manyRanges},
        {"info beyond the file", PatchInfoSlot(-99, 0x100000)},
        {"info at a negative position", PatchInfoSlot(-99, 0x80000000LL)},
        {"info with a negative length", PatchInfoSlot(-5, -1)},
        {"info longer than the file", PatchInfoSlot(0x7000, -1)},
        {"info name without its zero byte", BuildBigFont(unterminated)},
        {"info ending before height, below and modes", BuildBigFont(shortInfo)},
        {"file above 4 MiB", tooLarge},
        {"shapes font as the extended font", NormalFont()},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The name "nippa1.shx" would set class 1 on success, so finding 9 afterwards shows that a
        // refused font leaves the encoding as it was.
        gBigFontEncoding = 9;
        CountingAllocator allocator;
        {
            SHGeneralFont font;
            StdoutCapture out;
            EXPECT_FALSE(LoadFonts(font, dir, "roman.shx", NormalFont(), "nippa1.shx", c.bytes));
            EXPECT_EQ("", out.Text());
            EXPECT_FALSE(IsLoaded(font.fontSet->extDesc));
            EXPECT_EQ(nullptr, gLoadFile);
            // The normal font stays usable.
            EXPECT_TRUE(LocateNormalShape(font.fontPair, 65, font.templateState));
        }
        EXPECT_EQ(9, gBigFontEncoding);
        EXPECT_TRUE(allocator.live.empty());
    }
}

// Cuts the file at each length from 0 to one byte short of whole. The load must succeed exactly
// from `infoEnd` on, which is the index start plus 7 slots of 8 bytes plus the first definition;
// this relies on the font information being written right after the index.
TEST(BigFontLoader, EveryPrefixWithoutTheWholeInfoFailsAndReleasesEverything) {
    const Bytes whole = BuildBigFont(KanjiRecipe());
    // Nothing after the font information is read at load time, so a file cut
    // after it loads (its missing shapes read short when drawn).
    const std::size_t infoEnd = BigIndexStart(whole) + 8 * 7 + Definition(KanjiRecipe().glyphs[0]).size();
    TempDir dir;
    dir.Write("roman.shx", NormalFont());
    for (std::size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        CountingAllocator allocator;
        {
            SHGeneralFont font;
            StdoutCapture out;
            const bool loaded = LoadFonts(font, dir, "roman.shx", NormalFont(), "big.shx", Prefix(whole, n));
            // The captured text is dropped unchecked, as this test makes no claim about messages.
            out.Text();
            EXPECT_EQ(n >= infoEnd, loaded);
            EXPECT_EQ(n >= infoEnd, IsLoaded(font.fontSet->extDesc));
            EXPECT_EQ(nullptr, gLoadFile);
        }
        EXPECT_TRUE(allocator.live.empty());
    }
}

// The 127 units are counted without the extension: a stem of 127 loads whether ".shx" is given or
// added, and one of 128 is refused either way.
TEST(BigFontLoader, NameBeyondTheSplitterLimitsIsRefused) {
    // The directory is not stored and may be of any length; the file name may
    // have 127 units. (The ".shx" rule keeps every extension within 7 units.)
    const struct {
        std::string file;
        bool loads;
    } cases[] = {{std::string(127, 'n') + ".shx", true}, {std::string(128, 'n') + ".shx", false},
                 {std::string(127, 'n'), true}, {std::string(128, 'n'), false}};
    TempDir dir;
    // At 150 characters the directory alone exceeds the name limit, so the two loading cases would
    // fail if it were counted.
    const std::string deep = std::string(150, 'd');
    std::filesystem::create_directory(dir.Path(deep));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SHGeneralFont font;
        StdoutCapture out;
        const bool loaded =
            LoadFonts(font, dir, "roman.shx", NormalFont(), deep + "/" + c.file, BuildBigFont(KanjiRecipe()));
        EXPECT_EQ("", out.Text());
        EXPECT_EQ(c.loads, loaded);
        EXPECT_EQ(c.loads, IsLoaded(font.fontSet->extDesc));
    }
}

}  // namespace
