// Reading fonts of the three kinds into values and writing them back.
#include <gtest/gtest.h>

#include <shx/font_model.h>

#include <string>

#include "support/font_builder.h"

namespace fm = Vorn::SHX::FontModel;
using shxtest::Program;

namespace {

shxtest::Bytes ShapesFixture() {
    shxtest::ShapesFontRecipe r;
    r.lastCode = 66;
    r.glyphs = {{0, "Fixture", shxtest::ShapesInfo(8, 2, 2)},
                {65, "", Program().Down().Vec(2, 4).End()},
                {66, "bee", Program().Octant(2, 0x14).Sub(65).End()}};
    return shxtest::BuildShapesFont(r);
}

shxtest::Bytes BigFixture() {
    shxtest::BigFontRecipe r;
    r.escapeRanges = {{0x81, 0x9F}, {0xE0, 0xFC}};
    r.glyphs = {{0, "Big", Program().Raw({10, 2, 0, 3, 0})},
                {0x8140, "", Program().Disp(3, -2).End()},
                // 0x8140 hashes to slot 0 of the 7-slot index, which code 0 holds.
                {0x4081, "", Program().SubExt(0x8140, 1, -1, 4, 4).End()}};
    return shxtest::BuildBigFont(r);
}

shxtest::Bytes UnifontFixture() {
    shxtest::UnifontRecipe r;
    r.glyphs = {{0, "Uni", shxtest::UnifontInfo(9, 3, 0, 0, 1)},
                {0x4E2D, "zhong", Program().Down().Vec(4, 4).SubUC(0x41).End()},
                {0x41, "", Program().Bulges({{5, 0, 64}, {0, 3, -90}}).End()}};
    return shxtest::BuildUnifont(r);
}

struct Fixture {
    const char* name;
    shxtest::Bytes (*make)();
    fm::Kind kind;
};

const Fixture kFixtures[] = {{"shapes", ShapesFixture, fm::Kind::Shapes},
                             {"bigfont", BigFixture, fm::Kind::BigFont},
                             {"unifont", UnifontFixture, fm::Kind::Unifont}};

}  // namespace

TEST(FontModelRoundTrip, EachKindReadsWithoutDefectsAndWritesBackIdentically) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.name);
        const shxtest::Bytes bytes = f.make();
        const fm::ReadResult r = fm::ReadFont(bytes);
        ASSERT_TRUE(r.font.has_value());
        EXPECT_TRUE(r.defects.empty()) << r.defects[0].reason;
        EXPECT_EQ(r.font->kind, f.kind);
        EXPECT_FALSE(r.font->preserved.has_value());
        EXPECT_TRUE(fm::Validate(*r.font).empty());
        const fm::BytesResult w = fm::WriteFont(*r.font);
        ASSERT_TRUE(w.ok()) << w.error;
        EXPECT_EQ(w.bytes, bytes);
    }
}

TEST(FontModelRoundTrip, ShapesFontFields) {
    const fm::Font f = *fm::ReadFont(ShapesFixture()).font;
    EXPECT_EQ(f.header, "Tessarn-86 shapes 1.1\r\n");
    EXPECT_EQ(fm::HeaderVersion(f.header), "1.1");
    EXPECT_EQ(*f.firstCode, 0);
    EXPECT_EQ(*f.lastCode, 66);
    EXPECT_TRUE(f.endMarker);
    ASSERT_EQ(f.shapes.size(), 3u);
    EXPECT_EQ(f.shapes[2].code, 66);
    EXPECT_EQ(f.shapes[2].name, "bee");
    EXPECT_EQ(f.shapes[2].program, (fm::Bytes{10, 2, 0x14, 7, 65, 0}));
    const fm::FontInfo info = *fm::ReadInfo(f);
    EXPECT_EQ(info.name, "Fixture");
    EXPECT_EQ(info.above, 8);
    EXPECT_EQ(info.below, 2);
    EXPECT_EQ(info.modes, 2);
}

TEST(FontModelRoundTrip, BigFontFields) {
    const fm::Font f = *fm::ReadFont(BigFixture()).font;
    EXPECT_EQ(*f.indexSize, 7);
    ASSERT_EQ(f.escapeRanges.size(), 2u);
    EXPECT_EQ(f.escapeRanges[1].first, 0xE0);
    EXPECT_EQ(f.escapeRanges[1].last, 0xFC);
    ASSERT_EQ(f.shapes.size(), 3u);
    // Definition order; the code whose hash slot was taken got the next one.
    EXPECT_EQ(f.shapes[1].code, 0x8140);
    EXPECT_EQ(fm::HashSlot(0x8140, 7), 0);
    EXPECT_EQ(*f.shapes[1].slot, 1);
    EXPECT_EQ(*f.shapes[2].slot, fm::HashSlot(0x4081, 7));
    const fm::FontInfo info = *fm::ReadInfo(f);
    EXPECT_EQ(info.above, 10);
    EXPECT_EQ(info.below, 2);
    EXPECT_EQ(*info.width, 3);
}

TEST(FontModelRoundTrip, UnifontFields) {
    const fm::Font f = *fm::ReadFont(UnifontFixture()).font;
    EXPECT_EQ(f.shapes[1].code, 0x4E2D);
    EXPECT_EQ(f.shapes[1].name, "zhong");
    const fm::FontInfo info = *fm::ReadInfo(f);
    EXPECT_EQ(info.above, 9);
    EXPECT_EQ(info.type, 1);
}

// A font made from fields, its expected bytes listed beside the fields, so a
// difference names the field at fault.
TEST(FontModelWrite, MadeShapesFontHasTheLayoutTheLibraryReads) {
    fm::Font f;
    f.header = fm::DefaultHeader(fm::Kind::Shapes);
    f.shapes.push_back(fm::MakeInfoShape(fm::Kind::Shapes, {"N", 5, 1, 0, 0, 0, {}}));
    fm::Shape a;
    a.code = 65;
    a.program = {0x24, 0};
    f.shapes.push_back(a);
    const fm::BytesResult w = fm::WriteFont(f);
    ASSERT_TRUE(w.ok());
    fm::Bytes expected;
    const std::string head = "Tessarn-86 shapes 1.1\r\n\x1A";
    expected.insert(expected.end(), head.begin(), head.end());
    const fm::Bytes rest = {
        0, 0,                     // first code (0: it has font information)
        65, 0,                    // last code
        2, 0,                     // count
        0, 0, 6, 0,               // index: code 0, 6 bytes
        65, 0, 3, 0,              // index: code 65, 3 bytes
        'N', 0, 5, 1, 0, 0,       // font information: name, above, below, modes, end
        0, 0x24, 0,               // shape 65: empty name, vector, end
        'E', 'O', 'F'};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(w.bytes, expected);
}

TEST(FontModelWrite, BigFontWrittenFromFieldsMatchesTheFixtureWritersHash) {
    // Slots dropped: the writer must place the shapes by the font's hash,
    // giving the same file.
    fm::Font f = *fm::ReadFont(BigFixture()).font;
    for (fm::Shape& s : f.shapes) s.slot.reset();
    f.indexSize.reset();
    EXPECT_EQ(fm::WriteFont(f).bytes, BigFixture());
}

TEST(FontModelWrite, ValuesThatDoNotFitAreRefusedWithAReason) {
    struct Case {
        const char* what;
        fm::Kind kind;
        void (*edit)(fm::Font&);
        const char* reason;
    };
    const Case cases[] = {
        {"long shapes definition", fm::Kind::Shapes,
         [](fm::Font& f) { f.shapes[1].program.assign(40000, 0x10); }, "longer than"},
        {"too many shapes", fm::Kind::Shapes,
         [](fm::Font& f) { f.shapes.resize(40000, f.shapes[1]); }, "at most 32767"},
        {"long unifont record", fm::Kind::Unifont,
         [](fm::Font& f) { f.shapes[1].program.assign(70000, 0x10); }, "longer than"},
        {"index too small", fm::Kind::BigFont, [](fm::Font& f) { f.indexSize = 2; }, "cannot hold"},
        {"slot taken twice", fm::Kind::BigFont, [](fm::Font& f) { f.shapes[2].slot = f.shapes[1].slot; }, "taken"},
        {"slot outside", fm::Kind::BigFont, [](fm::Font& f) { f.shapes[2].slot = 99; }, "outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const shxtest::Bytes bytes = c.kind == fm::Kind::Shapes    ? ShapesFixture()
                                     : c.kind == fm::Kind::BigFont ? BigFixture()
                                                                   : UnifontFixture();
        fm::Font f = *fm::ReadFont(bytes).font;
        c.edit(f);
        const fm::BytesResult w = fm::WriteFont(f);
        EXPECT_FALSE(w.ok());
        EXPECT_NE(w.error.find(c.reason), std::string::npos) << w.error;
        EXPECT_TRUE(w.bytes.empty());
    }
}

// Every prefix of every fixture, and each fixture with any byte changed: the
// reader stays inside the bytes and what it read writes back identically.
TEST(FontModelDamage, EveryPrefixAndEveryByteChangeWritesBackIdentically) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.name);
        const shxtest::Bytes bytes = f.make();
        for (std::size_t n = 0; n <= bytes.size(); ++n) {
            const shxtest::Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
            const fm::ReadResult r = fm::ReadFont(cut);
            if (n < bytes.size()) {
                EXPECT_FALSE(r.ok()) << "prefix " << n;
            }
            if (r.font) {
                EXPECT_EQ(fm::WriteFont(*r.font).bytes, cut) << "prefix " << n;
            }
        }
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            for (int v : {0x00, 0x1A, 0x7F, 0x80, 0xFF}) {
                shxtest::Bytes changed = bytes;
                changed[i] = static_cast<std::uint8_t>(v);
                const fm::ReadResult r = fm::ReadFont(changed);
                if (r.font) {
                    EXPECT_EQ(fm::WriteFont(*r.font).bytes, changed) << "byte " << i << " = " << v;
                }
            }
        }
    }
}

namespace {

struct DamageCase {
    const char* what;
    shxtest::Bytes bytes;
    std::size_t offset;
    const char* reason;
};

shxtest::Bytes Header(const std::string& text) { return shxtest::Bytes(text.begin(), text.end()); }

std::vector<DamageCase> DamageCases() {
    const shxtest::Bytes shapesHead = Header("Tessarn-86 shapes 1.1\r\n\x1A");
    const std::size_t sh = shapesHead.size();
    std::vector<DamageCase> cases;
    {
        shxtest::ShapesFontRecipe r;
        r.glyphs = {{0, "", shxtest::ShapesInfo(1, 1)}, {65, "", Program().End()}};
        r.endMarker = false;
        cases.push_back({"no end marker", shxtest::BuildShapesFont(r), sh + 6 + 8 + 5 + 2, "\"EOF\""});
        r.endMarker = true;
        r.countOverride = 0;
        cases.push_back({"count 0", shxtest::BuildShapesFont(r), sh + 4, "not above 0"});
        r.countOverride = 3;
        // The third index entry is read from the definitions: code 0x0100
        // (bytes 0, 1), length 0x0001 (bytes 1, 0); then the definitions run out.
        cases.push_back({"count beyond the index", shxtest::BuildShapesFont(r), sh + 6 + 12 + 5, "cut short"});
        r.countOverride = -1;
        r.glyphs[1].lengthOverride = 50;
        cases.push_back({"definition cut short", shxtest::BuildShapesFont(r), sh + 6 + 8 + 5, "cut short"});
        r.glyphs[1].lengthOverride = -1;
        r.lastCode = 60;
        cases.push_back({"code outside the range", shxtest::BuildShapesFont(r), sh + 6 + 4, "outside the code range"});
        r.lastCode = 255;
        r.glyphs.push_back({65, "", Program().End()});
        cases.push_back({"code indexed twice", shxtest::BuildShapesFont(r), sh + 6 + 8, "indexed twice"});
    }
    {
        shxtest::BigFontRecipe r;
        r.glyphs = {{65, "", Program().End()}};
        cases.push_back({"big font without information", shxtest::BuildBigFont(r), 25 + 6, "no font information"});
        r.glyphs = {{0, "", Program().Raw({1, 1, 0})}, {65, "", Program().End()}};
        r.glyphs[1].lengthOverride = 400;
        cases.push_back({"big definition outside the file", shxtest::BuildBigFont(r), 25 + 6 + 8, "outside the file"});
        r.glyphs[1].lengthOverride = -1;
        r.indexSize = 0;
        shxtest::Bytes b = shxtest::BuildBigFont(r);
        // Shape 65 hashes to slot 0, held by code 0, and sits in slot 1;
        // moved to slot 4 it lies past an empty slot, where probing stops.
        shxtest::Bytes moved = b;
        const std::size_t index = 25 + 6;
        const int home = 1;
        std::copy(b.begin() + static_cast<long>(index + 8 * home), b.begin() + static_cast<long>(index + 8 * home + 8),
                  moved.begin() + static_cast<long>(index + 8 * 4));
        std::fill(moved.begin() + static_cast<long>(index + 8 * home),
                  moved.begin() + static_cast<long>(index + 8 * home + 8), 0);
        cases.push_back({"big shape its lookup does not reach", moved, index + 8 * 4, "does not find it"});
    }
    {
        shxtest::UnifontRecipe r;
        r.glyphs = {{0, "", shxtest::UnifontInfo(1, 1)}, {65, "", Program().End()}, {65, "", Program().End()}};
        cases.push_back({"glyph twice", shxtest::BuildUnifont(r), 27 + 4 + 7 + 4 + 2, "occurs twice"});
        r.glyphs.pop_back();
        r.glyphs[1].lengthOverride = 9;
        cases.push_back({"glyph record cut short", shxtest::BuildUnifont(r), 27 + 4 + 7, "cut short"});
        r.glyphs[1].lengthOverride = -1;
        shxtest::Bytes b = shxtest::BuildUnifont(r);
        b[22] = '\n';  // "\r\n" becomes "\n\n"
        cases.push_back({"unifont header not exact", b, 0, "exactly"});
    }
    return cases;
}

}  // namespace

TEST(FontModelDamage, DefectsNameTheirOffsetAndReasonAndTheBytesSurvive) {
    for (const DamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.what);
        const fm::ReadResult r = fm::ReadFont(c.bytes);
        ASSERT_TRUE(r.font.has_value());
        ASSERT_FALSE(r.defects.empty());
        bool found = false;
        for (const fm::Defect& d : r.defects) {
            if (d.reason.find(c.reason) != std::string::npos) {
                found = true;
                EXPECT_EQ(d.offset, c.offset) << d.reason;
            }
        }
        EXPECT_TRUE(found) << r.defects[0].reason;
        EXPECT_EQ(fm::WriteFont(*r.font).bytes, c.bytes);
    }
}

TEST(FontModelDamage, BytesThatAreNotAFontGiveNoFontAndOneReason) {
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"no signature", "PK\x03\x04 not a font at all", "not an SHX font"},
        {"signature only", "Tessarn-86 shapes", "ends inside its header"},
        {"no end of header", "Tessarn-86 bigfont 1.0\r\nno end byte here", "no end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fm::ReadResult r = fm::ReadFont(Header(c.text));
        EXPECT_FALSE(r.font.has_value());
        ASSERT_EQ(r.defects.size(), 1u);
        EXPECT_NE(r.defects[0].reason.find(c.reason), std::string::npos) << r.defects[0].reason;
    }
}

TEST(FontModelDamage, FileThatCannotBeOpenedIsOneDefect) {
    const fm::ReadResult r = fm::ReadFontFile("/nonexistent/dir/font.shx");
    EXPECT_FALSE(r.font.has_value());
    ASSERT_EQ(r.defects.size(), 1u);
    EXPECT_NE(r.defects[0].reason.find("cannot open"), std::string::npos);
}

TEST(FontModelValidate, ProblemsNameTheirField) {
    fm::Font f = *fm::ReadFont(ShapesFixture()).font;
    f.shapes[1].code = 200;         // beyond lastCode 66
    f.shapes[2].program = {0x0F};   // invalid byte
    f.shapes.push_back(f.shapes[0]);  // code 0 twice
    const std::vector<fm::Problem> p = fm::Validate(f);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].path, "shapes[1].code");
    EXPECT_EQ(p[1].path, "shapes[2].program");
    EXPECT_EQ(p[2].path, "shapes[3].code");
}

TEST(FontModelValidate, BigFontBeyondTheStoreLimit) {
    fm::Font f = *fm::ReadFont(BigFixture()).font;
    fm::Shape big = f.shapes[1];
    big.program.assign(30000, 0x10);
    big.program.push_back(0);
    for (int i = 0; i < 150; ++i) {
        big.code = static_cast<std::uint16_t>(0x8200 + i);
        big.slot.reset();
        f.shapes.push_back(big);
    }
    f.indexSize.reset();
    const std::vector<fm::Problem> p = fm::Validate(f);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p[0].reason.find("store"), std::string::npos);
}
