// The glyph table and the simple accessors of SHFont.
#include "unifont/unifont_fixture.h"

#include "support/counting_allocator.h"

namespace unitest {
namespace {

using GlyphTableTest = UnifontTest;

TEST_F(GlyphTableTest, LooksUpByHighAndLowByte) {
    SHFont font;
    Load(font, {Tagged(0x41), Tagged(0x4E00)});
    EXPECT_TRUE(font.HasUCGlyph(0x41));
    EXPECT_TRUE(font.HasUCGlyph(0x4E00));
    EXPECT_FALSE(font.HasUCGlyph(0x4E01));  // same page, empty entry
    EXPECT_FALSE(font.HasUCGlyph(0x4F00));  // no page
    EXPECT_FALSE(font.HasUCGlyph(0x10000));
    EXPECT_FALSE(font.HasUCGlyph(-1));
    EXPECT_TRUE(font.IsLeadingByte(0x4E));
    EXPECT_FALSE(font.IsLeadingByte(0x00));  // page 0 exists, yet byte 0 never leads
    EXPECT_FALSE(font.IsLeadingByte(0x4F));
    // The glyph of U+4E2D would sit in page 0x4E at entry 0x2D.
    EXPECT_NE(font.masterTable[0x4E], nullptr);
    EXPECT_NE(font.masterTable[0x4E][0x00], nullptr);
    EXPECT_EQ(font.masterTable[0x4F], nullptr);
}

TEST_F(GlyphTableTest, HeaderBytesComeFromGlyphZero) {
    SHFont font;
    EXPECT_EQ(font.GetFontAscent(), 0);  // nothing loaded
    EXPECT_TRUE(font.IsFont());          // IsFont tests only the encoding
    Load(font, {Glyph{0, "hdr", shxtest::UnifontInfo(8, 2, 0, 0, 0)}});
    EXPECT_EQ(font.GetFontAscent(), 8);
    EXPECT_EQ(font.GetFontDescent(), 2);
    EXPECT_EQ(font.GetFontModes(), 0);
    EXPECT_EQ(font.GetFontEncoding(), 0);
    EXPECT_EQ(font.GetFontType(), 0);

    Load(font, {Glyph{0, "", shxtest::UnifontInfo(200, 3, 4, 2, 7)}});
    EXPECT_EQ(font.GetFontAscent(), 200);  // unsigned
    EXPECT_EQ(font.GetFontDescent(), 3);
    EXPECT_EQ(font.GetFontModes(), 4);
    EXPECT_EQ(font.GetFontEncoding(), 2);
    EXPECT_EQ(font.GetFontType(), 7);
    EXPECT_EQ(font.encoding, 2);
    EXPECT_FALSE(font.IsFont());
}

TEST_F(GlyphTableTest, ShortHeaderReadsZeroForMissingBytes) {
    SHFont font;
    Load(font, {Glyph{0, "", {9, 1}}});  // ascent and descent only
    EXPECT_EQ(font.GetFontAscent(), 9);
    EXPECT_EQ(font.GetFontDescent(), 1);
    EXPECT_EQ(font.GetFontModes(), 0);
    EXPECT_EQ(font.GetFontEncoding(), 0);
    EXPECT_EQ(font.encoding, 0);
}

TEST_F(GlyphTableTest, FreshObjectAndTextExtents) {
    SHFont font;
    Box b = Extents(font);  // the box starts at (0, 0, 0, 0), not empty
    EXPECT_EQ(b.minX, 0.0);
    EXPECT_EQ(b.maxX, 0.0);
    EXPECT_EQ(b.minY, 0.0);
    EXPECT_EQ(b.maxY, 0.0);

    font.SetCursorPos(shpoint3(3, 4, 5));
    font.target = shpoint3(1, 1, 1);
    shpoint3 pos;
    font.GetCursorPos(pos);
    EXPECT_EQ(pos.x, 3.0);
    EXPECT_EQ(font.target.x, 1.0);  // SetCursorPos leaves the target alone
    font.InitTextExt();
    font.GetCursorPos(pos);
    EXPECT_EQ(pos.x, 0.0);
    EXPECT_EQ(pos.z, 0.0);
    EXPECT_EQ(font.target.x, 0.0);
    b = Extents(font);  // an empty box leaves the caller's values alone
    EXPECT_EQ(b.minX, 1e10);
    EXPECT_EQ(b.maxY, -1e10);

    // The caller's box is widened, never narrowed.
    font.TextExt(shpoint3(1, 2, 0), shpoint3(-1, 5, 0));
    double minX = -3, maxX = 0, minY = 3, maxY = 4;
    font.GetExtents(minX, maxX, minY, maxY);
    EXPECT_EQ(minX, -3.0);
    EXPECT_EQ(maxX, 1.0);
    EXPECT_EQ(minY, 2.0);
    EXPECT_EQ(maxY, 5.0);
}

TEST_F(GlyphTableTest, SettingsAreStored) {
    SHFont font;
    font.SetTexExMode(7);
    EXPECT_EQ(font.GetTexExMode(), 7);
    font.SetVLenBase(2.5);
    EXPECT_EQ(font.GetVLenBase(), 2.5);
    font.SetFontScaling(4.0);
    EXPECT_EQ(font.fontScaling, 4.0);
    font.SetVertical(true);
    EXPECT_TRUE(font.vertical);
}

TEST_F(GlyphTableTest, CopiesOwnTheirGlyphs) {
    SHFont* original = new SHFont;
    Load(*original, {Header(), Tagged(0x41), Tagged(0x4E00)});
    original->SetVLenBase(3.0);
    SHFont copy(*original);
    SHFont assigned;
    Load(assigned, {Tagged(0x42)});
    assigned = *original;
    SHFont& same = assigned;
    assigned = same;  // self-assignment keeps the glyphs
    delete original;      // the copies must not depend on its records

    for (SHFont* f : {&copy, &assigned}) {
        EXPECT_EQ(f->GetVLenBase(), 3.0);
        EXPECT_EQ(f->GetFontAscent(), 8);
        EXPECT_TRUE(f->HasUCGlyph(0x4E00));
        EXPECT_FALSE(f->HasUCGlyph(0x42));
        Place(*f);
        shxtest::RecordingSink sink;
        EXPECT_EQ(f->DrawUCChar(0x41, &sink), 0);
        EXPECT_EQ(Trace(sink), L"A");
    }
}

TEST_F(GlyphTableTest, HeapObjectsComeFromTheHostAllocator) {
    shxtest::CountingAllocator allocator;
    SHFont* font = new SHFont;
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(allocator.live.size(), 1u);
    Load(*font, {Tagged(0x41)});
    EXPECT_EQ(allocator.live.size(), 1u);  // glyph records use the C heap
    delete font;
    EXPECT_TRUE(allocator.live.empty());
    EXPECT_EQ(allocator.foreignReleases, 0u);

    SHFont* placed = new (&allocator) SHFont;
    EXPECT_EQ(allocator.live.size(), 1u);
    delete placed;
    EXPECT_TRUE(allocator.live.empty());
}

// An allocator with no memory left: new yields null instead of constructing at null.
TEST_F(GlyphTableTest, NewYieldsNullWithoutMemory) {
    struct Empty : Vell::Objects::IMemoryAllocator {
        void* Allocate(std::size_t) override { return nullptr; }
        void Deallocate(void*) override {}
        std::size_t GetAlignment() const override { return 16; }
    } empty;
    EXPECT_EQ(new (&empty) SHFont, nullptr);
    Vell::Objects::IMemoryAllocator* previous = Vell::Objects::ObjModel::mDefaultAllocator;
    Vell::Objects::ObjModel::mDefaultAllocator = &empty;
    SHFont* font = new SHFont;
    Vell::Objects::ObjModel::mDefaultAllocator = previous;
    EXPECT_EQ(font, nullptr);
}

}  // namespace
}  // namespace unitest
