// SHFont::LoadFont: the file format, and malformed files.
#include "unifont/unifont_fixture.h"

#include <cstring>

namespace unitest {
namespace {

using ReaderTest = UnifontTest;

Bytes SampleFont() {
    shxtest::UnifontRecipe recipe;
    recipe.glyphs = {Header(), Tagged(0x41), Tagged(0x3F), Tagged(0x4E2D)};
    return shxtest::BuildUnifont(recipe);
}

TEST_F(ReaderTest, LoadsEveryRecord) {
    SHFont font;
    ASSERT_TRUE(LoadBytes(font, SampleFont()));
    EXPECT_EQ(font.GetFontAscent(), 8);
    EXPECT_EQ(font.encoding, 0);
    ASSERT_NE(font.masterTable[0x4E], nullptr);
    const Vorn::SHX::SHGlyph* g = font.masterTable[0x4E][0x2D];
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->nameSize, 1u);  // unnamed: just the zero byte
    const Bytes definition = shxtest::Definition(Tagged(0x4E2D));
    ASSERT_EQ(g->byteCount, definition.size());
    EXPECT_EQ(0, std::memcmp(g->bytes, definition.data(), definition.size()));
    const Vorn::SHX::SHGlyph* header = font.masterTable[0][0];
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->nameSize, 5u);  // "info" and its zero byte
}

TEST_F(ReaderTest, EmptyFontLoads) {
    SHFont font;
    ASSERT_TRUE(LoadBytes(font, shxtest::BuildUnifont({})));
    EXPECT_EQ(font.encoding, 0);
    EXPECT_EQ(font.GetFontAscent(), 0);
    for (int h = 0; h < 256; ++h) EXPECT_EQ(font.masterTable[h], nullptr);
}

TEST_F(ReaderTest, EncodingComesFromTheHeader) {
    SHFont font;
    Load(font, {Header(2), Tagged(0x41)});
    EXPECT_EQ(font.encoding, 2);
    Load(font, {Header(5)});
    EXPECT_EQ(font.encoding, 5);
    Load(font, {Tagged(0x41)});  // no header glyph
    EXPECT_EQ(font.encoding, 0);
}

TEST_F(ReaderTest, RefusesAnyOtherSignature) {
    const Bytes good = SampleFont();
    for (std::size_t i = 0; i < 25; ++i) {
        Bytes bad = good;
        bad[i] ^= 0x01;
        SHFont font;
        EXPECT_FALSE(LoadBytes(font, bad)) << "signature byte " << i;
        EXPECT_EQ(font.masterTable[0], nullptr);
    }
}

TEST_F(ReaderTest, EveryCutFileFailsAndKeepsNothing) {
    const Bytes good = SampleFont();
    for (std::size_t n = 0; n < good.size(); ++n) {
        SHFont font;
        Load(font, {Header(2), Tagged(0x42)});  // a previous font is released first
        EXPECT_FALSE(LoadBytes(font, Bytes(good.begin(), good.begin() + static_cast<long>(n)))) << n;
        for (int h = 0; h < 256; ++h) ASSERT_EQ(font.masterTable[h], nullptr) << n;
        EXPECT_EQ(font.encoding, 0);  // the shape collection's encoding went with its glyphs
        EXPECT_TRUE(font.IsFont());
    }
}

TEST_F(ReaderTest, ReloadReplacesTheGlyphs) {
    SHFont font;
    Load(font, {Tagged(0x41), Tagged(0x4E00)});
    Load(font, {Tagged(0x42)});
    EXPECT_FALSE(font.HasUCGlyph(0x41));
    EXPECT_FALSE(font.HasUCGlyph(0x4E00));
    EXPECT_TRUE(font.HasUCGlyph(0x42));
    EXPECT_FALSE(font.LoadFont(nullptr));
    EXPECT_FALSE(font.HasUCGlyph(0x42));
}

// A code that occurs again keeps its first glyph and its record's bytes are
// read as the next records.
TEST_F(ReaderTest, DuplicateCodeReadsOnInsideItsBytes) {
    Bytes file;
    const std::string sig = "Tessarn-86 unifont 1.0\r\n\x1A";
    file.insert(file.end(), sig.begin(), sig.end());
    shxtest::PutU16(file, 3);
    shxtest::PutU16(file, 0x41);  // A: name "", program end
    shxtest::PutU16(file, 2);
    file.push_back(0);
    file.push_back(0);
    shxtest::PutU16(file, 0x41);  // A again, 6 bytes: taken as the record below
    shxtest::PutU16(file, 6);
    shxtest::PutU16(file, 0x43);  //   code C
    shxtest::PutU16(file, 2);     //   length 2
    file.push_back(0);
    file.push_back(0);
    SHFont font;
    ASSERT_TRUE(LoadBytes(font, file));
    EXPECT_TRUE(font.HasUCGlyph(0x41));
    EXPECT_TRUE(font.HasUCGlyph(0x43));
    EXPECT_EQ(font.masterTable[0][0x41]->byteCount, 2u);

    // Without the inner record the file runs out: the load fails.
    file.resize(file.size() - 6);
    EXPECT_FALSE(LoadBytes(font, file));
    EXPECT_EQ(font.masterTable[0], nullptr);
}

// A record without a zero byte is all name: nothing after it is taken for its
// program and it draws nothing; a header without one has no header bytes.
TEST_F(ReaderTest, NameWithoutZeroByteDrawsNothing) {
    Bytes file;
    const std::string sig = "Tessarn-86 unifont 1.0\r\n\x1A";
    file.insert(file.end(), sig.begin(), sig.end());
    shxtest::PutU16(file, 3);
    for (int code : {0x00, 0x41}) {
        shxtest::PutU16(file, code);
        shxtest::PutU16(file, 3);
        for (int b : {0x01, 0x24, 0x24}) file.push_back(static_cast<std::uint8_t>(b));  // no zero byte
    }
    shxtest::PutU16(file, 0x0);  // a third record of length 0 under code 0 again: ignored duplicate
    shxtest::PutU16(file, 0);
    SHFont font;
    ASSERT_TRUE(LoadBytes(font, file));
    EXPECT_EQ(font.masterTable[0][0x41]->nameSize, 3u);
    EXPECT_EQ(font.GetFontAscent(), 0);
    EXPECT_EQ(font.encoding, 0);
    Place(font);
    shxtest::RecordingSink sink;
    EXPECT_EQ(font.DrawUCChar(0x41, &sink), 0);
    EXPECT_TRUE(sink.calls.empty());

    // An empty record loads too, and draws nothing.
    Load(font, {Glyph{0x41, "", {}, 0}});
    EXPECT_EQ(font.masterTable[0][0x41]->byteCount, 0u);
    EXPECT_EQ(font.DrawUCChar(0x41, &sink), 0);
    EXPECT_TRUE(sink.calls.empty());
}

}  // namespace
}  // namespace unitest
