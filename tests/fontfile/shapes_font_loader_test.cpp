// Loading shapes fonts: index, definitions, offset table, the extra codes of
// version 1.0 files, stored names, and every kind of damaged file.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "support/font_loading.h"
#include "support/malformed_fonts.h"

using namespace Vorn::SHX;
using namespace shxtest;

namespace {

// Code 0 carries the font information. Its presence makes the loaded font an ordinary one; without
// it the font is flagged as a shape file.
Glyph Info() { return {0, "roman", ShapesInfo(21, 7)}; }
// Builds a program of the given number of vectors, with lengths 1 to 15 and directions 0 to 15 so
// that each fits its half byte. Varying the number gives definitions of different sizes, which
// makes a wrong offset show.
Glyph Shape(int code, const std::string& name, int length = 1) {
    Program p;
    for (int i = 0; i < length; ++i) p.Vec(1 + i % 15, i % 16);
    return {code, name, p.Down().End()};
}

ShapesFontRecipe RomanRecipe() {
    ShapesFontRecipe recipe;
    // Code 63 comes after 66 on purpose: index order and code order differ, so a loader that laid
    // out definitions by code would give other offsets.
    recipe.glyphs = {Info(), Shape(65, "A", 3), Shape(66, "B", 5), Shape(63, "question", 2)};
    return recipe;
}

TEST(ShapesFontLoader, LoadsIndexDefinitionsAndOffsetTable) {
    TempDir dir;
    SHGeneralFont font;
    const ShapesFontRecipe recipe = RomanRecipe();
    ASSERT_TRUE(LoadFonts(font, dir, "roman.shx", BuildShapesFont(recipe)));
    const SHFontDesc& d = font.fontSet->normalDesc;
    EXPECT_EQ(dir.Path("roman.shx"), Narrow(d.name));
    EXPECT_EQ(1.0, d.height);
    EXPECT_EQ(0, d.firstCode);
    EXPECT_EQ(255, d.lastCode);
    EXPECT_EQ(0u, d.typeFlags);
    // Only Unicode fonts hang an SHFont object on the descriptor; for shapes fonts the pointer
    // stays null.
    EXPECT_EQ(nullptr, d.shFont);
    // An empty name marks a descriptor with nothing loaded, a test the failure cases use as well.
    EXPECT_EQ(0, font.fontSet->extDesc.name[0]);

    // The table (4 bytes per code) comes first, then the definitions in index order.
    std::uint32_t expected = 4 * 256;
    // The first definition, code 0, is expected at 4 * 256 = 1024, and code 65 at 1024 plus the
    // size of that definition. Each size covers the name and the program.
    for (const Glyph& g : recipe.glyphs) {
        SCOPED_TRACE(g.code);
        const Bytes def = Definition(g);
        EXPECT_EQ(expected, font.fontSet->offsetTable[g.code]);
        EXPECT_EQ(def, NormalDefinition(font, g.code, def.size()));
        expected += static_cast<std::uint32_t>(def.size());
    }
    // After the load both positions are just past the last definition.
    EXPECT_EQ(expected, font.fontSet->writePos);
    EXPECT_EQ(static_cast<std::int32_t>(expected), font.fontSet->tablePos);
    // Code 67 lies inside the range 0 to 255 but has no definition, so being in range is not
    // enough to be found.
    EXPECT_FALSE(LocateNormalShape(font.fontPair, 67, font.templateState));

    // The stored table holds the same offsets, little-endian.
    SHPageStore* store = font.fontSet->store;
    // The entry for code 65 starts at byte 260 of the store.
    store->Seek(4 * 65);
    unsigned char le[4];
    ASSERT_EQ(4u, store->Read(le, 4));
    // The top byte is widened to unsigned before the shift; as a promoted int, a value of 128 or
    // more shifted by 24 would not fit.
    EXPECT_EQ(font.fontSet->offsetTable[65], le[0] | le[1] << 8 | le[2] << 16 | std::uint32_t(le[3]) << 24);
}

// Codes 127 and 248 both feed 256, 128 and 241 feed 257, and 129 feeds 258. Where two sources
// compete, the one later in the index wins, whichever code is higher.
TEST(ShapesFontLoader, Version10CopiesThreeSymbolsToCodes256To258) {
    const struct {
        const char* what;
        const char* version;
        std::vector<int> codes;  // index order
        // Rises to the highest code copied, not by the number of copies: 241 alone gives 257 while
        // 256 stays undefined.
        int lastCode;
        int from256, from257, from258;  // code whose definition each extra code copies, 0: none
    } cases[] = {
        {"1.0 with 127..129", "1.0", {0, 127, 128, 129}, 258, 127, 128, 129},
        {"1.0, 127 then 248: the later wins", "1.0", {0, 127, 248}, 256, 248, 0, 0},
        {"1.0, 248 then 127: the later wins", "1.0", {0, 248, 127}, 256, 127, 0, 0},
        {"1.0 with 241 only", "1.0", {0, 241}, 257, 0, 241, 0},
        {"1.0 with 237 and 129", "1.0", {0, 237, 129}, 258, 0, 0, 129},
        {"1.1 makes no copies", "1.1", {0, 127, 128, 129}, 255, 0, 0, 0},
        {"unknown version makes no copies", "9.9", {0, 127}, 255, 0, 0, 0},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShapesFontRecipe recipe;
        recipe.version = c.version;
        // The vector count comes from the code, so competing sources differ in size as well as in
        // name: 127 gets 127 % 7 + 1 = 2 vectors and 248 gets 4.
        for (int code : c.codes) recipe.glyphs.push_back(Shape(code, "s" + std::to_string(code), code % 7 + 1));
        SHGeneralFont font;
        ASSERT_TRUE(LoadFonts(font, dir, "v.shx", BuildShapesFont(recipe)));
        EXPECT_EQ(c.lastCode, font.fontSet->normalDesc.lastCode);
        const int sources[] = {c.from256, c.from257, c.from258};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(256 + i);
            if (sources[i] == 0) {
                EXPECT_FALSE(LocateNormalShape(font.fontPair, 256 + i, font.templateState));
                continue;
            }
            // Rebuilds the source shape with the name and length formula used when the recipe was
            // filled; the two must stay in step.
            const Bytes def = Definition(Shape(sources[i], "s" + std::to_string(sources[i]), sources[i] % 7 + 1));
            EXPECT_EQ(def, NormalDefinition(font, 256 + i, def.size()));
            // The copy leaves the source code in place, with the same definition.
            EXPECT_EQ(def, NormalDefinition(font, sources[i], def.size()));
        }
    }
}

TEST(ShapesFontLoader, RolesAndTypeFlags) {
    TempDir dir;
    ShapesFontRecipe shapeFile;
    // Starting at code 1 without code 0 makes a file that is refused as a normal font. The recipe
    // below also lacks code 0 but keeps its range from 0, and that one loads, flagged as a shape
    // file.
    shapeFile.firstCode = 1;
    shapeFile.glyphs = {Shape(65, "A")};
    ShapesFontRecipe noInfo;
    noInfo.glyphs = {Shape(65, "A")};
    {
        SHGeneralFont font;
        StdoutCapture out;
        EXPECT_FALSE(LoadFonts(font, dir, "s.shx", BuildShapesFont(shapeFile)));
        EXPECT_EQ("", out.Text());
        // The kind comes from identifying the file, so it is set even though the role check then
        // refuses the font.
        EXPECT_EQ(kKindShapes, font.kind);
        EXPECT_EQ(0, font.fontSet->normalDesc.name[0]);
    }
    {
        SHGeneralFont font;
        ASSERT_TRUE(LoadFonts(font, dir, "n.shx", BuildShapesFont(noInfo)));
        EXPECT_EQ(kShapeFile, font.fontSet->normalDesc.typeFlags);
    }
    {
        PairRecords records;
        // The same bytes are accepted once the caller asks for a shape file, which shows that the
        // refusal above depends on the role.
        EXPECT_EQ(1, OpenBytes(records, dir, "s.shx", BuildShapesFont(shapeFile), kRoleShapeFile));
        EXPECT_EQ(kShapeFile, records.set.normalDesc.typeFlags);
        EXPECT_EQ(1, records.set.normalDesc.firstCode);
    }
}

// What counts is a dot followed by exactly three characters, not which ones: font.txt is kept,
// while font.sh becomes font.sh.shx. Only the name in the descriptor changes; the file is written
// and requested under its short name.
TEST(ShapesFontLoader, StoredNameGetsShxWhenItHasNoThreeLetterExtension) {
    const struct {
        const char* file;
        const char* stored;
    } cases[] = {
        {"fontname", "fontname.shx"}, {"a.shx", "a.shx"},    {"x.sh", "x.sh.shx"},
        {"font.txt", "font.txt"},     {"ab.c", "ab.c.shx"},  {"font.sh", "font.sh.shx"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SHGeneralFont font;
        ASSERT_TRUE(LoadFonts(font, dir, c.file, BuildShapesFont(RomanRecipe())));
        EXPECT_EQ(dir.Path(c.stored), Narrow(font.fontSet->normalDesc.name));
    }
}

TEST(ShapesFontLoader, PathsBeyondTheNameBufferAreRefused) {
    // The stored name and its terminator must fit 510 units.
    const struct {
        std::size_t length;
        const char* last;
        // 509 units and the terminator make exactly 510. Without an extension the four units of
        // ".shx" count too: 505 + 4 = 509 still fits, 506 + 4 does not.
        bool loads;
    } cases[] = {{509, "f.shx", true}, {510, "f.shx", false}, {505, "f", true}, {506, "f", false}};
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string path = WriteAtLength(dir, c.length, c.last, BuildShapesFont(RomanRecipe()));
        SHGeneralFont font;
        font.SetNormalFont(Widen(path).c_str());
        StdoutCapture out;
        EXPECT_EQ(c.loads, font.LoadFont());
        EXPECT_EQ("", out.Text());
        // A refused path must not leave part of a name behind, since a non-empty name means a
        // loaded font.
        EXPECT_EQ(c.loads, font.fontSet->normalDesc.name[0] != 0);
    }
}

struct DamagedCase {
    const char* what;
    Bytes bytes;
    // The exact text expected on standard output. Most failures print a single line end, but
    // running out of store space prints nothing.
    const char* message;
};

// Changes one index entry of a good font; -2 leaves that field as it is. Entries start 6 bytes
// into the data, after first code, last code and count, and take 4 bytes each, so entry 1 has its
// code at 10 and its length at 12.
Bytes WithIndexPatch(int entry, int code, int length) {
    Bytes b = BuildShapesFont(RomanRecipe());
    const std::size_t at = DataStart(b) + 6 + 4 * static_cast<std::size_t>(entry);
    if (code != -2) PatchU16(b, at, code);
    if (length != -2) PatchU16(b, at + 2, length);
    return b;
}

TEST(ShapesFontLoader, DamagedFilesFailWithTheirMessage) {
    ShapesFontRecipe count0 = RomanRecipe();
    count0.countOverride = 0;
    ShapesFontRecipe negativeCount = RomanRecipe();
    // The count is a signed 16-bit number, so 0x8000 reads as -32768. In the same way the patched
    // length 0xFFF0 below is -16 and the code 0xFFFF is -1.
    negativeCount.countOverride = 0x8000;
    ShapesFontRecipe noMarker = RomanRecipe();
    noMarker.endMarker = false;
    Bytes wrongMarker = BuildShapesFont(RomanRecipe());
    wrongMarker.back() = 'X';
    ShapesFontRecipe duplicate = RomanRecipe();
    duplicate.glyphs.push_back(Shape(65, "again", 4));
    ShapesFontRecipe wide = RomanRecipe();
    wide.lastCode = 8191;  // 8192 codes
    ShapesFontRecipe v10Wide = RomanRecipe();
    v10Wide.version = "1.0";
    v10Wide.lastCode = 8191;
    ShapesFontRecipe aboveLast = RomanRecipe();
    // Leaves code 66 in the index but outside the declared range.
    aboveLast.lastCode = 65;
    ShapesFontRecipe longDefinition = RomanRecipe();
    // 30000 still fits a signed 16-bit length, so the entry looks valid by itself and only reading
    // the data shows the problem.
    longDefinition.glyphs[1].lengthOverride = 30000;  // more than the file holds
    ShapesFontRecipe huge;  // more than the store's 4 MiB
    huge.glyphs.push_back(Info());
    // 135 shapes of at least 32000 bytes make 4,320,000, above the 4,194,304 bytes of 4 MiB, while
    // each single length stays below 32767.
    for (int code = 1; code <= 135; ++code) huge.glyphs.push_back(Shape(code, "h", 32000));

    const DamagedCase cases[] = {
        {"count 0", BuildShapesFont(count0), "\n"},
        {"negative count", BuildShapesFont(negativeCount), "\n"},
        {"no end marker", BuildShapesFont(noMarker), "\n"},
        {"wrong end marker", wrongMarker, "\n"},
        {"duplicate code", BuildShapesFont(duplicate), "\n"},
        {"negative length", WithIndexPatch(1, -2, 0xFFF0), "\n"},
        {"negative code", WithIndexPatch(2, 0xFFFF, -2), "\n"},
        {"code above the last", BuildShapesFont(aboveLast), "\n"},
        {"range of 8192 codes", BuildShapesFont(wide), "\n"},
        {"range of 8192 codes in 1.0", BuildShapesFont(v10Wide), "\n"},
        {"definition longer than the file", BuildShapesFont(longDefinition), "\n"},
        {"cut before the code range", Prefix(BuildShapesFont(RomanRecipe()), DataStart(BuildShapesFont(RomanRecipe())) + 3), "\n"},
        {"data beyond the store's limit", BuildShapesFont(huge), ""},
    };
    TempDir dir;
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the inner block, so the live blocks are counted after the font and its
        // destructor are done.
        CountingAllocator allocator;
        {
            SHGeneralFont font;
            StdoutCapture out;
            const bool loaded = LoadFonts(font, dir, "d.shx", c.bytes);
            EXPECT_EQ(c.message, out.Text());
            EXPECT_FALSE(loaded);
            EXPECT_EQ(kKindShapes, font.kind);
            EXPECT_EQ(0, font.fontSet->normalDesc.name[0]);
            // The loader's global file handle must be cleared on failure too, or the next load
            // would start with a stale one.
            EXPECT_EQ(nullptr, gLoadFile);
            EXPECT_FALSE(LocateNormalShape(font.fontPair, 65, font.templateState));
        }
        EXPECT_TRUE(allocator.live.empty());
    }
}

TEST(ShapesFontLoader, WidestAcceptedRangeLoads) {
    ShapesFontRecipe recipe = RomanRecipe();
    // Together with the refused range of 8192 codes this pins the limit from both sides.
    recipe.lastCode = 8190;  // 8191 codes
    recipe.glyphs.push_back(Shape(8190, "last"));
    TempDir dir;
    SHGeneralFont font;
    ASSERT_TRUE(LoadFonts(font, dir, "w.shx", BuildShapesFont(recipe)));
    EXPECT_TRUE(LocateNormalShape(font.fontPair, 8190, font.templateState));
    EXPECT_FALSE(LocateNormalShape(font.fontPair, 8191, font.templateState));
}

TEST(ShapesFontLoader, EveryPrefixFailsAndReleasesEverything) {
    ShapesFontRecipe recipe = RomanRecipe();
    recipe.version = "1.0";
    // Version 1.0 with both sources of code 256 lets the cuts also fall in a file that needs the
    // extra copies.
    recipe.glyphs.push_back(Shape(127, "del", 3));
    recipe.glyphs.push_back(Shape(248, "deg", 2));
    const Bytes whole = BuildShapesFont(recipe);
    TempDir dir;
    for (std::size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        CountingAllocator allocator;
        {
            SHGeneralFont font;
            StdoutCapture out;
            const bool loaded = LoadFonts(font, dir, "p.shx", Prefix(whole, n));
            // The output is captured but not compared, because it depends on where the cut falls.
            out.Text();
            EXPECT_FALSE(loaded);
            EXPECT_EQ(nullptr, gLoadFile);
            // This test does not demand that a failed load leaves a font set, so the pointer is
            // checked before use.
            if (font.fontSet != nullptr) {
                EXPECT_EQ(0, font.fontSet->normalDesc.name[0]);
            }
        }
        EXPECT_TRUE(allocator.live.empty());
    }
    SHGeneralFont font;
    // The uncut bytes must load, otherwise the failures above would prove nothing about the cuts.
    EXPECT_TRUE(LoadFonts(font, dir, "p.shx", whole));
}

}  // namespace
