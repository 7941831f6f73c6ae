// Loading a Unicode font in one read against reading it record by record: the
// same result, the same glyphs, and the stream left at the same place with the
// same end-of-file state, for whole fonts, repeated codes, every cut-off
// length, a wrong signature and a font that starts part-way into its file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>
#include "support/font_builder.h"
#include "unifont/font_engine.h"

using namespace Vorn::SHX;
using namespace shxtest;

namespace {

// What the two ways of reading are compared by. The defaults remain when the file cannot be
// opened.
struct Reading {
    bool ok = false;
    long pos = -1;
    bool eof = false;
    std::vector<std::string> glyphs;  // code, name size and bytes of every glyph
};

// Runs one reader on a new font, starting skip bytes into the file. Glyphs are gathered only after
// a successful read, so failed reads are compared by result, position and end-of-file state alone.
template <class Read>
Reading ReadWith(const std::string& path, long skip, Read read) {
    FILE* f = std::fopen(path.c_str(), "rb");
    EXPECT_NE(nullptr, f);
    Reading r;
    if (f == nullptr) return r;
    std::fseek(f, skip, SEEK_SET);
    SHFont font;
    r.ok = read(font, f);
    // Position and end-of-file state must be taken before fclose; ftell does not clear the
    // end-of-file flag.
    r.pos = std::ftell(f);
    r.eof = std::feof(f) != 0;
    std::fclose(f);
    for (int h = 0; r.ok && h < 256; ++h) {
        // The table is indexed by the code's high byte, then its low byte: 0x4E2D sits at
        // [78][45], and 78 * 256 + 45 gives 20013 back. Pages without glyphs are null.
        if (font.masterTable[h] == nullptr) continue;
        for (int l = 0; l < 256; ++l) {
            const SHGlyph* g = font.masterTable[h][l];
            if (g == nullptr) continue;
            // The explicit byte count keeps zero bytes in the string; without it the copy would
            // end at the first one.
            r.glyphs.push_back(std::to_string(h * 256 + l) + "/" + std::to_string(g->nameSize) + ":" +
                               std::string(reinterpret_cast<const char*>(g->bytes), g->byteCount));
        }
    }
    return r;
}

void ExpectSameReading(const TempDir& dir, const Bytes& bytes, long skip, const std::string& what) {
    const std::string path = dir.Write("font.shx", bytes);
    bool usedOneBlock = false;
    // The one-block reader returns whether it handled the font at all and reports the load result
    // through loaded, so the two are kept apart.
    const Reading oneBlock = ReadWith(path, skip, [&](SHFont& font, FILE* f) {
        bool loaded = false;
        usedOneBlock = SHFontEngine::ReadGlyphsInOneBlock(font, f, loaded);
        return loaded;
    });
    const Reading byRecord = ReadWith(path, skip, [](SHFont& font, FILE* f) {
        return SHFontEngine::ReadGlyphRecords(font, f);
    });
    // Checked first, since a font the block reader declined would make the comparison meaningless.
    // A failure here leaves only this helper; the calling test goes on with its next case.
    ASSERT_TRUE(usedOneBlock) << what;
    EXPECT_EQ(byRecord.ok, oneBlock.ok) << what;
    EXPECT_EQ(byRecord.pos, oneBlock.pos) << what;
    EXPECT_EQ(byRecord.eof, oneBlock.eof) << what;
    EXPECT_EQ(byRecord.glyphs, oneBlock.glyphs) << what;
}

// Covers an info record at code 0, named and unnamed glyphs, a glyph with an empty program and the
// highest 16-bit code.
Bytes SampleFont() {
    UnifontRecipe recipe;
    recipe.glyphs.push_back(Glyph{0, "sample", UnifontInfo(10, 2)});
    recipe.glyphs.push_back(Glyph{'A', "a", Program().Down().Vec(3, 2).End()});
    recipe.glyphs.push_back(Glyph{0x4E2D, "", Program().Down().Vec(5, 0).Vec(5, 4).End()});
    recipe.glyphs.push_back(Glyph{0x4E2E, "no program", Bytes{}});
    recipe.glyphs.push_back(Glyph{0xFFFF, "last", Program().Vec(1, 8).End()});
    return BuildUnifont(recipe);
}

}  // namespace

TEST(GlyphBlockReader, ReadsLikeTheRecordByRecordReading) {
    TempDir dir;
    const Bytes whole = SampleFont();
    ExpectSameReading(dir, whole, 0, "whole font");

    Bytes trailing = whole;
    // If just one reader ran on to the end of the file instead of stopping after the last record,
    // pos would differ.
    trailing.insert(trailing.end(), {1, 2, 3, 4, 5});
    ExpectSameReading(dir, trailing, 0, "bytes after the last record");

    Bytes prefixed(3, 9);
    prefixed.reserve(3 + whole.size());
    for (std::uint8_t b : whole) prefixed.push_back(b);
    ExpectSameReading(dir, prefixed, 3, "font part-way into its file");

    Bytes wrong = whole;
    // Flipping one bit changes the byte whatever its value and keeps the length the same.
    wrong[3] ^= 0x20;
    ExpectSameReading(dir, wrong, 0, "wrong signature");

    // The second record repeats the first one's code: its bytes are read as the next records.
    UnifontRecipe repeated;
    repeated.glyphs.push_back(Glyph{0, "rep", UnifontInfo(10, 2)});
    repeated.glyphs.push_back(Glyph{'B', "", Program().Down().Vec(2, 0).End()});
    repeated.glyphs.push_back(Glyph{'B', "", Bytes{'C', 0, 2, 0, 0x12, 0}});
    repeated.glyphs.push_back(Glyph{'D', "", Program().Vec(1, 1).End()});
    ExpectSameReading(dir, BuildUnifont(repeated), 0, "repeated code");

    UnifontRecipe overCount;
    // The header claims 40 glyphs while the recipe holds four.
    overCount.countOverride = 40;
    overCount.glyphs = repeated.glyphs;
    ExpectSameReading(dir, BuildUnifont(overCount), 0, "count beyond the records");
}

TEST(GlyphBlockReader, EveryCutOffLengthEndsLikeTheRecordByRecordReading) {
    TempDir dir;
    const Bytes whole = SampleFont();
    // Starts with an empty file and stops one byte short of the whole font, which the test above
    // covers.
    for (std::size_t n = 0; n < whole.size(); ++n)
        ExpectSameReading(dir, Bytes(whole.begin(), whole.begin() + static_cast<long>(n)), 0,
                          "cut to " + std::to_string(n) + " bytes");
}
