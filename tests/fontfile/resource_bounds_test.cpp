// Memory a load may keep: for every kind of font file, what a loaded (or
// refused) font holds is bounded by a small multiple of the file's size plus
// a fixed amount (the records, one store page, the offset table, the glyph
// pages), whatever the file's counts claim; the host allocator gives only
// fixed-size records; and everything goes back when the font object ends.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <shx/shx.h>
#include "shx_limits.h"
#include "support/counting_allocator.h"
#include "support/font_builder.h"
#include "support/heap_counter.h"
#include "support/malformed_fonts.h"

namespace {

using namespace shxtest;

// Bytes kept per byte of file, and the fixed part: 256 glyph pages of 256
// pointers (512 KiB), a store page, the offset table, the records.
constexpr long kBytesPerFileByte = 8;
constexpr long kFixedBytes = 1L << 20;
// The host allocator gives records only, whatever the file holds (the big
// font's 16 KiB transfer buffer included).
constexpr std::size_t kHostBytes = 64 * 1024;
// The C library keeps a few freed blocks cached and counts them as in use;
// nothing of a file's size may stay behind.
constexpr long kHeapSlack = 16 * 1024;

struct Usage {
    bool loaded = false;
    long kept = 0;          // heap bytes held by the loaded font
    long leftover = 0;      // heap bytes still counted after the font object ended
    std::size_t host = 0;   // bytes asked of the host allocator
};

Usage Load(const TempDir& dir, const std::string& name, const Bytes& file) {
    const std::wstring path = Widen(dir.Write(name, file));
    Usage u;
    CountingAllocator host;
    const long before = HeapInUse();
    {
        Vorn::SHX::SHGeneralFont font;
        font.SetNormalFont(path.c_str());
        u.loaded = font.LoadFont();
        u.kept = HeapInUse() - before;
        u.host = host.bytes;
    }
    u.leftover = HeapInUse() - before;
    return u;
}

Bytes Vectors(int n) {
    Program p;
    for (int i = 0; i < n; ++i) p.Vec(1 + i % 15, i % 16);
    return p.End();
}

Bytes ManyShapes(int scale) {
    ShapesFontRecipe recipe;
    recipe.lastCode = 4000;
    recipe.glyphs.push_back(Glyph{0, "", ShapesInfo(10, 2)});
    for (int i = 1; i <= 100 * scale; ++i) recipe.glyphs.push_back(Glyph{i, "", Vectors(200)});
    return BuildShapesFont(recipe);
}

// Version 1.0 copies the symbols at 127 to 129 to codes 256 to 258: stored twice.
Bytes CopiedSymbols(int scale) {
    ShapesFontRecipe recipe;
    recipe.version = "1.0";
    recipe.glyphs = {Glyph{0, "", ShapesInfo(10, 2)}, Glyph{127, "", Vectors(1000 * scale)},
                   Glyph{128, "", Vectors(1000 * scale)}, Glyph{129, "", Vectors(1000 * scale)}};
    return BuildShapesFont(recipe);
}

// The count claims thousands of index entries; the file ends after a few.
Bytes ClaimedIndex(int scale) {
    ShapesFontRecipe recipe;
    recipe.countOverride = 4000 * scale;
    recipe.glyphs = {Glyph{0, "", ShapesInfo(10, 2)}};
    return BuildShapesFont(recipe);
}

Bytes ManyBigShapes(int scale) {
    BigFontRecipe recipe;
    recipe.glyphs.push_back(Glyph{0, "info", ShapesInfo(1, 0)});
    for (int i = 1; i <= 100 * scale; ++i) recipe.glyphs.push_back(Glyph{0x8100 + i, "", Vectors(200)});
    return BuildBigFont(recipe);
}

// Empty records cost the glyph table the most per byte of file.
Bytes EmptyRecords(int scale) {
    Bytes font = BuildUnifont(UnifontRecipe{});
    font.resize(font.size() - 2);  // the count, written below
    const int n = 8000 * scale;
    PutU16(font, n);
    for (int i = 1; i <= n; ++i) {
        PutU16(font, i);  // code
        PutU16(font, 0);  // length: no bytes follow
    }
    return font;
}

// One record per high byte: a glyph page each.
Bytes OnePagePerRecord(int scale) {
    UnifontRecipe recipe;
    for (int i = 1; i <= 32 * scale && i < 256; ++i) recipe.glyphs.push_back(Glyph{i << 8, "", Program().End()});
    return BuildUnifont(recipe);
}

// The count claims 65535 records; the file holds a few hundred.
Bytes ClaimedRecords(int scale) {
    UnifontRecipe recipe;
    recipe.countOverride = 0xFFFF;
    for (int i = 1; i <= 100 * scale; ++i) recipe.glyphs.push_back(Glyph{i, "", Program().Vec(1, 0).End()});
    return BuildUnifont(recipe);
}

struct FamilyCase {
    const char* what;
    Bytes (*build)(int scale);
    bool loads;
};

void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.what; }

const FamilyCase kFamilies[] = {
    {"shapes font with many glyphs", ManyShapes, true},
    {"version 1.0 font whose symbols are copied", CopiedSymbols, true},
    {"shapes font whose count runs past the file", ClaimedIndex, false},
    {"big font with many glyphs", ManyBigShapes, true},
    {"unifont of empty records", EmptyRecords, true},
    {"unifont with a glyph page per record", OnePagePerRecord, true},
    {"unifont whose count runs past the file", ClaimedRecords, false},
};

class LoadMemory : public ::testing::TestWithParam<FamilyCase> {
protected:
    void SetUp() override {
        if (!HeapCounterWorks()) GTEST_SKIP() << "the heap counters do not follow allocations here";
        // A first load, so that what the C library sets up once (stream
        // buffers, locale data) is not counted against the fonts below.
        Load(dir, "warm.shx", ManyShapes(1));
    }
    TempDir dir;
};

TEST_P(LoadMemory, KeepsASmallMultipleOfTheFileAndReleasesAll) {
    const FamilyCase& c = GetParam();
    const Bytes small = c.build(1);
    const Bytes large = c.build(8);
    const Usage a = Load(dir, "small.shx", small);
    const Usage b = Load(dir, "large.shx", large);
    EXPECT_EQ(c.loads, a.loaded);
    EXPECT_EQ(c.loads, b.loaded);
    for (const Usage* u : {&a, &b}) {
        const long size = static_cast<long>(u == &a ? small.size() : large.size());
        EXPECT_LE(u->kept, kBytesPerFileByte * size + kFixedBytes) << "file of " << size << " bytes";
        EXPECT_LE(u->host, kHostBytes);
        EXPECT_LE(u->leftover, kHeapSlack);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LoadMemory, ::testing::ValuesIn(kFamilies));

// A big font beyond the store's 4 MiB is refused, and its store stops at the
// limit instead of taking the whole file.
TEST(LoadMemoryLimit, ABigFontBeyondTheStoreLimitStopsThere) {
    if (!HeapCounterWorks()) GTEST_SKIP() << "the heap counters do not follow allocations here";
    TempDir dir;
    Bytes font = ManyBigShapes(1);
    font.resize(6u << 20, 0x10);  // padding after the glyphs: 6 MiB in all
    const Usage u = Load(dir, "huge.shx", font);
    EXPECT_FALSE(u.loaded);
    const long storeLimit = static_cast<long>(Vorn::SHX::kMaxStorePages) * Vorn::SHX::kStorePageSize;
    EXPECT_LE(u.kept, storeLimit + kFixedBytes);
    EXPECT_LE(u.leftover, kHeapSlack);
}

}  // namespace
