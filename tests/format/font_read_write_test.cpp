// Reading fonts of the three kinds into values and writing them back.
#include <gtest/gtest.h>

#include <shx/font_model.h>
#include <shx/font_source.h>

#include <string>

#include "support/font_builder.h"
#include "model_fixtures.h"

namespace fm = Vorn::SHX::FontModel;
using shxtest::Program;
using namespace shxformat;

// Matching bytes alone would not show that a file was understood, so each fixture must also give
// no defects, an empty `preserved` and no validation problems before its bytes are compared.
TEST(FontModelRoundTrip, EachKindReadsWithoutDefectsAndWritesBackIdentically) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.name);
        const shxtest::Bytes bytes = f.make();
        const fm::ReadResult r = fm::ReadFont(bytes);
        ASSERT_TRUE(r.font.has_value());
        // The streamed message is evaluated only when the expectation fails, so `defects[0]` is
        // read only if the list has an element.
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
    // The font is taken out of the temporary result into `f`, which therefore outlives the
    // `ReadResult` it came from.
    const fm::Font f = *fm::ReadFont(ShapesFixture()).font;
    EXPECT_EQ(f.header, "Tessarn-86 shapes 1.1\r\n");
    EXPECT_EQ(fm::HeaderVersion(f.header), "1.1");
    EXPECT_EQ(*f.firstCode, 0);
    EXPECT_EQ(*f.lastCode, 66);
    EXPECT_TRUE(f.endMarker);
    ASSERT_EQ(f.shapes.size(), 3u);
    EXPECT_EQ(f.shapes[2].code, 66);
    EXPECT_EQ(f.shapes[2].name, "bee");
    // The program keeps its closing 0, while the name "bee" is held apart from it and does not
    // appear among these bytes.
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
    // The home slot is not the plain remainder of the code: 0x8140 is 33088, which leaves 6 when
    // divided by 7, yet slot 0 is expected. With its two bytes swapped the code is 0x4081, or
    // 16513, which is 7 * 2359 and leaves 0.
    EXPECT_EQ(fm::HashSlot(0x8140, 7), 0);
    EXPECT_EQ(*f.shapes[1].slot, 1);
    // This shape sits directly in its computed slot, in contrast to the one above, which had to
    // move on from slot 0 to slot 1.
    EXPECT_EQ(*f.shapes[2].slot, fm::HashSlot(0x4081, 7));
    const fm::FontInfo info = *fm::ReadInfo(f);
    EXPECT_EQ(info.above, 10);
    EXPECT_EQ(info.below, 2);
    EXPECT_EQ(*info.width, 3);
}

TEST(FontModelRoundTrip, UnifontFields) {
    const fm::Font f = *fm::ReadFont(UnifontFixture()).font;
    // Both bytes of the code are non-zero and differ, so a reader that swapped them would give
    // 0x2D4E and fail here.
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
    // Only the code and program are set. The empty name, the last code of 65 and the closing "EOF"
    // in the expected bytes must come from defaults or be worked out by the writer.
    a.code = 65;
    a.program = {0x24, 0};
    f.shapes.push_back(a);
    const fm::BytesResult w = fm::WriteFont(f);
    ASSERT_TRUE(w.ok());
    fm::Bytes expected;
    const std::string head = "Tessarn-86 shapes 1.1\r\n\x1A";
    expected.insert(expected.end(), head.begin(), head.end());
    // Numbers are stored low byte first. An index length counts the name and its ending 0 as well
    // as the program: 'N', 0 and four information bytes make 6, and an empty name's 0, the vector
    // and the end make 3. The definitions follow the index in the same order with nothing between
    // them, so a shape's place is the sum of the lengths before it.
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

// Without a first-code field the file's range starts at the lowest code, or
// at 0 when the font information is there.
TEST(FontModelWrite, TheFirstCodeIsTheLowestShapeUnlessThereIsFontInformation) {
    // The shapes are deliberately listed out of order, so taking the first or last one listed
    // would fail: in the first case the range is 0x30 to 0x7A although 0x41 comes first. In the
    // third, the explicit first code 7 wins even though no shape has that code.
    const struct {
        const char* source;
        int first, last;
    } cases[] = {
        {"font shapes\nshape 0x41 \"\"\n  end\nshape 0x30 \"\"\n  end\nshape 0x7A \"\"\n  end\n", 0x30, 0x7A},
        {"font shapes\nshape 0x41 \"\"\n  end\nshape 0 \"i\"\n  data 5 1 0 0\nshape 0x30 \"\"\n  end\n", 0, 0x41},
        {"font shapes\nfirst-code 7\nshape 0x41 \"\"\n  end\n", 7, 0x41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const fm::CompileResult compiled = fm::Compile(c.source);
        ASSERT_TRUE(compiled.ok()) << compiled.error.message;
        const fm::BytesResult w = fm::WriteFont(*compiled.font);
        ASSERT_TRUE(w.ok()) << w.error;
        // The extra 1 steps over the 0x1A byte that ends the header in the file but is not part of
        // the header string. The first code then takes the bytes at `at` and `at + 1`, and the
        // last code the two after them.
        const std::size_t at = fm::DefaultHeader(fm::Kind::Shapes).size() + 1;
        ASSERT_GT(w.bytes.size(), at + 4);
        EXPECT_EQ(c.first, w.bytes[at] | w.bytes[at + 1] << 8);
        EXPECT_EQ(c.last, w.bytes[at + 2] | w.bytes[at + 3] << 8);
        const fm::ReadResult back = fm::ReadFont(w.bytes);
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(c.first, *back.font->firstCode);
    }
}

// An index entry of length 0 (a shape without even a name's end byte) is a
// shape of its own, not a cut definition: it reads without a defect and
// writes back as it was.
TEST(FontModelRoundTrip, AnIndexEntryOfLengthZeroIsAnEmptyShape) {
    fm::Font f = *fm::ReadFont(ShapesFixture()).font;
    fm::Shape empty;
    empty.code = 0x40;
    // With no name, no program and no ending 0 for the name, nothing is left to store, which is
    // what makes the index length 0. Leaving this flag at true would call for one byte.
    empty.nameEnded = false;
    // Inserting at position 1 moves the shape that was there to position 2, and the check on
    // `shapes[2]` below relies on that. A reader that gave the empty entry some bytes would shift
    // that shape's program.
    f.shapes.insert(f.shapes.begin() + 1, empty);
    const fm::BytesResult w = fm::WriteFont(f);
    ASSERT_TRUE(w.ok()) << w.error;
    const fm::ReadResult r = fm::ReadFont(w.bytes);
    ASSERT_TRUE(r.ok()) << r.defects.front().reason;
    const fm::Shape* back = r.font->Find(0x40);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->program.empty());
    EXPECT_FALSE(back->nameEnded);
    EXPECT_FALSE(r.font->preserved);
    // The shape after it still reads from its own place.
    EXPECT_EQ(f.shapes[2].program, r.font->Find(f.shapes[2].code)->program);
    EXPECT_EQ(fm::WriteFont(*r.font).bytes, w.bytes);
}

TEST(FontModelWrite, BigFontWrittenFromFieldsMatchesTheFixtureWritersHash) {
    // Slots dropped: the writer must place the shapes by the font's hash,
    // giving the same file.
    fm::Font f = *fm::ReadFont(BigFixture()).font;
    for (fm::Shape& s : f.shapes) s.slot.reset();
    // With the size cleared too, the writer has to arrive at the fixture's 7 slots for three
    // shapes by itself; any other size would change both the index and the slots.
    f.indexSize.reset();
    EXPECT_EQ(fm::WriteFont(f).bytes, BigFixture());
}

TEST(FontModelWrite, ValuesThatDoNotFitAreRefusedWithAReason) {
    // Each case edits a freshly read fixture, so its edit is the only thing wrong and the reason
    // can be matched to it. The edits are lambdas without captures, which convert to the plain
    // function pointer.
    struct Case {
        const char* what;
        fm::Kind kind;
        void (*edit)(fm::Font&);
        const char* reason;
    };
    // The lengths differ by kind on purpose: 40000 would still fit an unsigned 16-bit field, so
    // the shapes case pins a lower limit, while 70000 is beyond 65535. For the big font, 2 slots
    // are too few for three shapes, and slot 99 lies outside the 7 slots numbered 0 to 6.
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
        {"index of 32768 slots", fm::Kind::BigFont, [](fm::Font& f) { f.indexSize = 32768; }, "at most 32767 slots"},
        {"default index beyond 32767 slots", fm::Kind::BigFont,
         [](fm::Font& f) {
             f.indexSize.reset();
             // The fixture's three shapes grow by 16381, with codes 0x9000 to 0xCFFC, so the
             // 16-bit counter does not wrap and the added codes are distinct.
             for (std::uint16_t code = 0x9000; f.shapes.size() < 16384; ++code) {
                 f.shapes.push_back(f.shapes[1]);
                 f.shapes.back().code = code;
                 // A copy brings along the slot of `shapes[1]`. If it were kept, the copies would
                 // claim one slot and the refusal could be about that instead of the index size.
                 f.shapes.back().slot.reset();
             }
             for (fm::Shape& s : f.shapes) s.slot.reset();
         },
         "at most 32767 slots"},
        {"32768 escape ranges", fm::Kind::BigFont, [](fm::Font& f) { f.escapeRanges.resize(32768); },
         "at most 32767 escape ranges"},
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
        // A refusal must leave no partial output that a caller could take for a font.
        EXPECT_TRUE(w.bytes.empty());
    }
}

// Every prefix of every fixture, and each fixture with any byte changed: the
// reader stays inside the bytes and what it read writes back identically.
TEST(FontModelDamage, EveryPrefixAndEveryByteChangeWritesBackIdentically) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.name);
        const shxtest::Bytes bytes = f.make();
        // The loop includes the full length, where only the write-back is checked. Every shorter
        // prefix must report a defect, down to the empty input at 0, though it may still yield a
        // font.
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
            // These values include 0x1A, which ends the header, and 0x7F and 0x80, which lie on
            // either side of the sign bit. Nothing is asserted about defects, since a changed byte
            // can still leave a valid font.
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

TEST(FontModelDamage, DefectsNameTheirOffsetAndReasonAndTheBytesSurvive) {
    for (const DamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.what);
        const fm::ReadResult r = fm::ReadFont(c.bytes);
        ASSERT_TRUE(r.font.has_value());
        ASSERT_FALSE(r.defects.empty());
        bool found = false;
        // Other defects may accompany the expected one, but each whose reason matches must carry
        // the expected offset, and at least one must match.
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
        // Here reading ends with a single reason and no font, unlike the damaged fonts above,
        // which still yield a font that writes back.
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
    // A duplicate code is reported at the later shape, `shapes[3]`, not at `shapes[0]`. The exact
    // count also means that one edit must not cause a second problem elsewhere.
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
    // Each program is 30001 bytes, so 150 of them take 4500150 bytes, above the 4194304 of a 4 MiB
    // store, while each one stays below 32767.
    for (int i = 0; i < 150; ++i) {
        big.code = static_cast<std::uint16_t>(0x8200 + i);
        big.slot.reset();
        f.shapes.push_back(big);
    }
    // The old size of 7 could not hold 153 shapes and would add a problem of its own, but exactly
    // one is expected.
    f.indexSize.reset();
    const std::vector<fm::Problem> p = fm::Validate(f);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p[0].reason.find("store"), std::string::npos);
}
