// Finding shapes: the big font's hashed index, and the normal-font, big-font
// and question-mark order of the lookup.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "support/font_loading.h"
#include "support/malformed_fonts.h"

using namespace Vorn::SHX;
using namespace shxtest;

namespace {

// The drawn vector depends on code % 16, so the value stays within the 16 directions; the name is
// what tells two codes apart when they agree modulo 16.
Glyph G(int code, const std::string& name) { return {code, name, Program().Down().Vec(1, code % 16).End()}; }

// Gives the hash key of a two-byte code, 0x8140 to 0x4081. For codes up to 0xFFFF it is its own
// inverse, so tests choose a key first and derive the code from it.
int SwapBytes(int code) { return ((code & 0xFF) << 8) | (code >> 8); }

// Stands for "use the font's own index size". It must differ from every size a test passes on
// purpose, among them 0 and -4.
constexpr int kOwnSize = -1000000;

// Opens a big font straight into the records, so the index search can be called with chosen
// offsets and sizes. The file's bytes are kept because the tests work out the expected slots from
// them.
struct BigIndexFixture {
    TempDir dir;
    PairRecords records;
    Bytes bytes;

    explicit BigIndexFixture(const BigFontRecipe& recipe) : bytes(BuildBigFont(recipe)) {
        // EXPECT and not ASSERT: GoogleTest's fatal assertions return from the function, which a
        // constructor does not allow. After a failed open the test body still runs.
        EXPECT_EQ(1, OpenBytes(records, dir, "big.shx", bytes, kRoleBigFont));
    }
    // A caller that only wants the result passes no slot, and the entry goes to a throwaway.
    int Find(int code, BigIndexSlot* slot = nullptr, int size = kOwnSize) {
        BigIndexSlot ignored;
        return FindBigFontEntry(&records.pair, static_cast<std::uint16_t>(code), slot ? slot : &ignored,
                                records.set.bigStore, records.set.bigIndexOffset,
                                size == kOwnSize ? records.set.bigIndexSize : size);
    }
};

// The result counts the slots looked at: positive when the code was found, negative when the
// search ended at an empty slot, 0 when it ended with neither.
TEST(FindBigFontEntry, HashesTheSwappedCodeAndProbesOnward) {
    // 0x8140 has key 0x4081; in 100 slots its probe starts at slot 13. The
    // second code shares that home slot and lands one further on.
    const int sharing = SwapBytes(0x4081 + 100);
    BigFontRecipe recipe;
    recipe.indexSize = 100;
    recipe.glyphs = {G(0, "info"), G(0x8140, "first"), G(sharing, "second")};
    BigIndexFixture f(recipe);
    // 0x4081 is 16513, and 16513 % 100 = 13. The sharing key 16613 leaves 13 too, but that slot
    // was filled first by the earlier glyph.
    EXPECT_EQ(13, BigSlotOf(f.bytes, 0x8140));
    EXPECT_EQ(14, BigSlotOf(f.bytes, sharing));

    BigIndexSlot slot{};
    EXPECT_EQ(1, f.Find(0x8140, &slot));
    EXPECT_EQ(0x8140, slot.code);
    EXPECT_EQ(static_cast<std::int16_t>(Definition(recipe.glyphs[1]).size()), slot.length);
    EXPECT_EQ(2, f.Find(sharing, &slot));
    EXPECT_EQ(sharing, slot.code);
    EXPECT_EQ(-1, f.Find(0x8141));                     // home slot empty
    EXPECT_EQ(-3, f.Find(SwapBytes(0x4081 + 200)));   // two full slots, then an empty one
    // Without slots there is nothing to probe, so even a code the font defines gives 0, and a
    // negative size behaves like zero.
    EXPECT_EQ(0, f.Find(0x8140, nullptr, 0));
    EXPECT_EQ(0, f.Find(0x8140, nullptr, -4));
}

TEST(FindBigFontEntry, WrapsFromTheLastSlotAndStopsWhenAllAreFull) {
    // In 3 slots: keys 2 and 5 both start at slot 2; the second wraps to 0.
    BigFontRecipe recipe;
    recipe.indexSize = 3;
    // The order matters: "a" takes slot 2, "b" wraps to 0, and the information shape, whose home
    // is 0, moves to 1. Listed first, it would hold slot 0 and "b" would land in 1.
    recipe.glyphs = {G(SwapBytes(2), "a"), G(SwapBytes(5), "b"), G(0, "info")};
    BigIndexFixture f(recipe);
    EXPECT_EQ(0, BigSlotOf(f.bytes, SwapBytes(5)));
    EXPECT_EQ(2, f.Find(SwapBytes(5)));
    // Key 0x3412 is 13330 and starts at slot 1. After three full slots the search has to stop by
    // count, as no empty slot ends it.
    EXPECT_EQ(0, f.Find(0x1234));  // every slot full, code absent
}

TEST(FindBigFontEntry, SlotsOutsideTheStoreCountAsEmpty) {
    BigFontRecipe recipe;
    recipe.glyphs = {G(0, "info"), G(0x8140, "x")};
    BigIndexFixture f(recipe);
    BigIndexSlot slot{};
    const std::uint32_t end = static_cast<std::uint32_t>(f.records.set.bigStore->size);
    // The index is said to begin exactly at the end of the store, so the first probe already lies
    // outside and counts as one empty slot.
    EXPECT_EQ(-1, FindBigFontEntry(&f.records.pair, 0x8140, &slot, f.records.set.bigStore, end, 5));
    // In 5 slots 0x8140 starts at slot 3. Adding 16 or more to this offset wraps past zero in 32
    // bits, which must not turn into a valid position near the start of the store.
    EXPECT_EQ(-1, FindBigFontEntry(&f.records.pair, 0x8140, &slot, f.records.set.bigStore, 0xFFFFFFF0u, 5));
}

// A pair of fonts for the lookup order.
struct Pair {
    // The case table fills these fields by position, so their order is fixed. {true, false} drops
    // only the normal question mark; fields left out keep their defaults, a complete normal font
    // and no big font.
    bool normal = true;
    bool normalQuestion = true;
    // False leaves out code 0, which makes the normal font a shape file; missing codes are then
    // not replaced, not even from a big font.
    bool normalInfo = true;
    bool big = false;
    bool bigQuestion = false;
};

Glyph NormalGlyph(int code) { return G(code, "n" + std::to_string(code)); }
// Name and program both differ from NormalGlyph, so the bytes read show which font supplied a code
// that both define.
Glyph BigGlyph(int code) { return {code, "b" + std::to_string(code), Program().Up().Vec(2, 4).End()}; }

struct LookupCase {
    const char* what;
    Pair pair;
    int code;
    char from;  // 'n' normal store, 'b' big store, '-' null
    // Equals 63 where the question mark stands in for the requested code; not looked at when from
    // is '-'.
    int found;  // code whose definition the store is positioned at
};

TEST(LocateShape, NormalThenBigThenQuestionMark) {
    // Code 65 is in both fonts, 0x8140 only in the big font, 66 in neither, and 63 is the question
    // mark, present as the flags say.
    const LookupCase cases[] = {
        {"normal code", {}, 65, 'n', 65},
        {"missing: normal question mark", {}, 66, 'n', 63},
        {"missing, no question mark, no big font", {true, false}, 66, '-', 0},
        {"question mark itself missing", {true, false}, 63, '-', 0},
        {"big code", {true, true, true, true, false}, 0x8140, 'b', 0x8140},
        {"both define it: the normal font wins", {true, true, true, true, false}, 65, 'n', 65},
        {"missing in both: normal question mark", {true, true, true, true, true}, 66, 'n', 63},
        {"missing in both: big question mark", {true, false, true, true, true}, 66, 'b', 63},
        {"missing everywhere", {true, false, true, true, false}, 66, '-', 0},
        {"shape file without big font: no replacement", {true, true, false}, 66, '-', 0},
        {"shape file with big font: no replacement", {true, true, false, true, true}, 66, '-', 0},
        {"shape file finds its own codes", {true, true, false}, 65, 'n', 65},
        {"big font as normal font", {false, false, false, true, true}, 0x8140, 'b', 0x8140},
        {"big font as normal font: question mark", {false, false, false, true, true}, 66, 'b', 63},
    };
    // All cases share one directory and reuse the same file names. Each font is local to its loop
    // pass, so it is gone before the next case writes its files.
    TempDir dir;
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        SHGeneralFont font;
        ShapesFontRecipe normal;
        if (c.pair.normalInfo) normal.glyphs.push_back(NormalGlyph(0));
        normal.glyphs.push_back(NormalGlyph(65));
        if (c.pair.normalQuestion) normal.glyphs.push_back(NormalGlyph(63));
        BigFontRecipe big;
        big.glyphs = {BigGlyph(0), BigGlyph(0x8140), BigGlyph(65)};
        if (c.pair.bigQuestion) big.glyphs.push_back(BigGlyph(63));
        if (c.pair.normal) {
            ASSERT_TRUE(LoadFonts(font, dir, "n.shx", BuildShapesFont(normal), c.pair.big ? "b.shx" : "",
                                  BuildBigFont(big)));
        } else {
            // The big font is given in the normal font's place here, yet its shapes are still
            // expected in bigStore.
            ASSERT_TRUE(LoadFonts(font, dir, "b.shx", BuildBigFont(big)));
        }
        // Cleared first, so that the 1.0 expected after a hit must have been set by LocateShape.
        font.templateState->fontDivisor = 0;
        SHPageStore* store = LocateShape(font.fontPair, c.code, font.templateState);
        if (c.from == '-') {
            EXPECT_EQ(nullptr, store);
            continue;
        }
        ASSERT_EQ(c.from == 'n' ? font.fontSet->store : font.fontSet->bigStore, store);
        EXPECT_EQ(1.0, font.templateState->fontDivisor);
        const Bytes def = Definition(c.from == 'n' ? NormalGlyph(c.found) : BigGlyph(c.found));
        Bytes read(def.size());
        // There is no Seek before the read: LocateShape must leave the store at the first byte of
        // the definition. Cutting the buffer to the count read turns a short read into a mismatch.
        read.resize(store->Read(read.data(), static_cast<std::uint32_t>(read.size())));
        EXPECT_EQ(def, read);
    }
}

TEST(LocateShape, BigSlotWithANegativePositionIsMissing) {
    BigFontRecipe big;
    big.glyphs = {BigGlyph(0), BigGlyph(0x8140), BigGlyph(63)};
    Bytes bytes = BuildBigFont(big);
    // The position follows the slot's two-byte code and two-byte length, hence + 4. As a signed
    // 32-bit number 0x80000000 is negative, and the lookup treats the code as undefined.
    PatchU32(bytes, BigSlotAt(bytes, BigSlotOf(bytes, 0x8140)) + 4, 0x80000000u);
    TempDir dir;
    SHGeneralFont font;
    ASSERT_TRUE(LoadFonts(font, dir, "b.shx", bytes));
    SHPageStore* store = LocateShape(font.fontPair, 0x8140, font.templateState);
    // Both definitions live in this store, so the pointer alone does not show the fallback; the
    // bytes compared below do.
    ASSERT_EQ(font.fontSet->bigStore, store);
    const Bytes def = Definition(BigGlyph(63));
    Bytes read(def.size());
    read.resize(store->Read(read.data(), static_cast<std::uint32_t>(read.size())));
    EXPECT_EQ(def, read);
}

TEST(LocateShape, UnifontNormalFont) {
    UnifontRecipe uni;
    uni.glyphs = {{0, "uni", UnifontInfo(8, 2)}, G(65, "A")};
    BigFontRecipe big;
    // Without code 63 the big font has no replacement to offer, so code 65 below gives null
    // although the Unicode font defines it.
    big.glyphs = {BigGlyph(0), BigGlyph(0x8140)};
    TempDir dir;
    {
        SHGeneralFont font;
        ASSERT_TRUE(LoadFonts(font, dir, "u.shx", BuildUnifont(uni)));
        // A Unicode font's glyphs are not reached through this lookup, even for a code the font
        // contains.
        EXPECT_EQ(nullptr, LocateShape(font.fontPair, 65, font.templateState));
        EXPECT_FALSE(LocateNormalShape(font.fontPair, 65, font.templateState));
    }
    {
        SHGeneralFont font;
        ASSERT_TRUE(LoadFonts(font, dir, "u.shx", BuildUnifont(uni), "b.shx", BuildBigFont(big)));
        EXPECT_EQ(font.fontSet->bigStore, LocateShape(font.fontPair, 0x8140, font.templateState));
        EXPECT_EQ(nullptr, LocateShape(font.fontPair, 65, font.templateState));
    }
}

TEST(LocateShape, NothingLoaded) {
    PairRecords records;
    SHDrawState state;
    EXPECT_EQ(nullptr, LocateShape(&records.pair, 65, &state));
    EXPECT_FALSE(LocateNormalShape(&records.pair, 65, &state));
    // LocateShape accepts a null pair as well as an empty one.
    EXPECT_EQ(nullptr, LocateShape(nullptr, 65, &state));
}

}  // namespace
