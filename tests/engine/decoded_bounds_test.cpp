// The decoded shapes at their bounds: programs too long to decode, or too
// costly for one character, stay on the interpreter and draw as it does;
// what is kept is measured, and a second draw decodes nothing again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <shx/shx.h>
#include "engine/decoded_shape.h"
#include "engine/draw_state.h"
#include "engine/engine.h"
#include "fontfile/decoded_shapes.h"
#include "fontfile/font_records.h"
#include "fontfile/page_store.h"
#include "support/font_builder.h"
#include "support/font_loading.h"
#include "support/recording_sink.h"
#include "support/text_matrix_reset.h"

namespace {

using namespace Vorn::SHX;
using shxtest::Bytes;
using shxtest::Glyph;
using shxtest::Program;

// Two strokes, `ups` pen-ups and, with `tail`, two more strokes.
Bytes PenUpRun(int ups, bool tail) {
    Program p;
    p.Down().Vec(2, 0).Vec(2, 4);
    for (int i = 0; i < ups; ++i) p.Up();
    if (tail) p.Down().Vec(2, 8).Vec(2, 12);
    return p.End();
}

struct Drawn {
    std::string calls;
    int result = 0;
    std::int32_t workLeft = 0;
};

// Draws `code` once through a handler of font.
Drawn DrawOnce(SHGeneralFont& font, int code) {
    shxtest::RecordingSink sink;
    SHDrawHandler* h = font.AcquireSHDrawHandler();
    EXPECT_NE(h, nullptr);
    Drawn d;
    if (h == nullptr) return d;
    h->TextDraw(&sink);
    h->state->workLeft = kMaxCommandsPerChar;
    d.result = DrawShape(h->state, code, 0);
    d.workLeft = h->state->workLeft;
    h->Delete();
    d.calls = sink.Text();
    return d;
}

std::uint32_t KeptPrograms(SHGeneralFont& font) {
    const SHDecodedShapes* t = font.fontPair->fontSet->store->decoded;
    return t == nullptr ? 0 : t->used;
}

class DecodedBounds : public ::testing::Test {
protected:
    void SetUp() override { shxtest::ResetTextMatrix(); }
    void TearDown() override {
        gEngineShortcuts = true;
        shxtest::ResetTextMatrix();
    }
    shxtest::TempDir dir;
};

// The decoder keeps at most 16384 words a program, seven of them its own;
// each stroke, pen-up and pen-down takes one. Programs that just fit, that
// run out of room at a pen-up (with nothing but pen-ups after it, or with
// strokes) and that run out long before their end draw the same from their
// bytes and decoded, the second time as the first.
TEST_F(DecodedBounds, FlatProgramsPastTheWordLimitDrawFromTheirBytes) {
    const struct {
        int ups;
        bool tail;
        int vectors;
        bool fits;
    } cases[] = {{16374, false, 2, true}, {16375, false, 2, false}, {16380, false, 2, false},
                 {16371, true, 4, true},  {16372, true, 4, false},  {16380, true, 4, false},
                 {20000, true, 4, false}};
    const int n = static_cast<int>(sizeof cases / sizeof cases[0]);
    shxtest::ShapesFontRecipe recipe;
    recipe.lastCode = 'A' + n;
    recipe.glyphs.push_back(Glyph{0, "", shxtest::ShapesInfo(10, 2)});
    for (int i = 0; i < n; ++i) recipe.glyphs.push_back(Glyph{'A' + i, "", PenUpRun(cases[i].ups, cases[i].tail)});
    const Bytes bytes = shxtest::BuildShapesFont(recipe);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(::testing::Message() << cases[i].ups << (cases[i].tail ? " with strokes after" : ""));
        Drawn ways[2];
        for (int decoded = 0; decoded < 2; ++decoded) {
            gEngineShortcuts = decoded != 0;
            SHGeneralFont font;
            ASSERT_TRUE(shxtest::LoadFonts(font, dir, "long.shx", bytes));
            ways[decoded] = DrawOnce(font, 'A' + i);
            if (decoded != 0) {
                // Kept whole, or known as one for the interpreter: never cut.
                const SHDecodedShapes* t = font.fontPair->fontSet->store->decoded;
                ASSERT_NE(t, nullptr);
                std::uint32_t kept = 0, words = 0;
                for (std::uint32_t k = 0; k < (1u << t->slotBits); ++k) {
                    if (t->keys[k] == 0 || t->programs[k] == nullptr) continue;
                    ++kept;
                    words = t->programs[k][0];
                }
                EXPECT_EQ(cases[i].fits ? 1u : 0u, kept);
                if (cases[i].fits) {
                    EXPECT_EQ(16384u, words);
                }
            }
            // The second draw runs what the first kept (or the bytes again).
            const Drawn again = DrawOnce(font, 'A' + i);
            EXPECT_EQ(ways[decoded].calls, again.calls);
            EXPECT_EQ(ways[decoded].workLeft, again.workLeft);
        }
        EXPECT_EQ(cases[i].vectors, std::count(ways[0].calls.begin(), ways[0].calls.end(), 'V')) << ways[0].calls;
        EXPECT_EQ(ways[0].calls, ways[1].calls);
        EXPECT_EQ(ways[0].result, ways[1].result);
        EXPECT_EQ(ways[0].workLeft, ways[1].workLeft);
    }
}

// A big font's last shape whose program runs on through the bytes after its
// definition for more than one character's budget, in its name or in empty
// displacement lists (which cost and leave no word): the character fails as
// on the interpreter, and no decoded program of it is kept.
TEST_F(DecodedBounds, AProgramBeyondTheCharactersBudgetFailsAsFromTheBytes) {
    const std::size_t budget = static_cast<std::size_t>(kMaxCommandsPerChar);
    const struct {
        const char* what;
        Bytes runOn;
    } cases[] = {
        {"a name", [&] {
             Bytes b(budget + 1000, 'n');
             for (int x : {0, 1, 0x20, 0}) b.push_back(static_cast<std::uint8_t>(x));
             return b;
         }()},
        {"empty lists", [&] {
             Bytes b = {0, 1, 0x20};
             for (std::size_t i = 0; i < budget / 2 + 10; ++i) b.insert(b.end(), {9, 0, 0});
             b.push_back(0);
             return b;
         }()},
    };
    shxtest::ShapesFontRecipe normal;
    normal.glyphs.push_back(Glyph{0, "", shxtest::ShapesInfo(10, 2)});
    normal.glyphs.push_back(Glyph{'A', "", Program().Down().Vec(1, 0).End()});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shxtest::BigFontRecipe recipe;
        recipe.glyphs.push_back(Glyph{0, "", shxtest::ShapesInfo(10, 2)});
        // The last definition in the file: its name, its zero and its program
        // (four bytes), replaced by the bytes that run on.
        recipe.glyphs.push_back(Glyph{0x8140, "nn", Program().Down().Vec(2, 0).End()});
        Bytes bytes = shxtest::BuildBigFont(recipe);
        ASSERT_EQ(0, bytes[bytes.size() - 4]);
        bytes.resize(bytes.size() - 4);
        bytes.insert(bytes.end(), c.runOn.begin(), c.runOn.end());
        Drawn ways[2];
        for (int decoded = 0; decoded < 2; ++decoded) {
            gEngineShortcuts = decoded != 0;
            SHGeneralFont font;
            ASSERT_TRUE(
                shxtest::LoadFonts(font, dir, "n.shx", shxtest::BuildShapesFont(normal), "big.shx", bytes));
            ways[decoded] = DrawOnce(font, 0x8140);
            const SHDecodedShapes* t = font.fontPair->fontSet->bigStore->decoded;
            if (decoded == 0) continue;
            ASSERT_NE(t, nullptr);  // the program was looked at, and left to the interpreter
            for (std::uint32_t k = 0; k < (1u << t->slotBits); ++k) {
                EXPECT_TRUE(t->keys[k] == 0 || t->programs[k] == nullptr);
            }
        }
        EXPECT_EQ(ways[0].calls, ways[1].calls);
        EXPECT_EQ(ways[0].result, ways[1].result);
        EXPECT_EQ(ways[0].workLeft, ways[1].workLeft);
        EXPECT_LE(ways[0].workLeft, 0);
    }
}

// The fast path is taken: the first draw of each character keeps its program
// and runs it, the second takes room for its placed moves, later ones take
// nothing; a program the decoder leaves to the interpreter is known as such.
TEST_F(DecodedBounds, ASecondDrawDecodesNothingAgain) {
    shxtest::ShapesFontRecipe recipe;
    recipe.lastCode = 'Z';
    recipe.glyphs.push_back(Glyph{0, "", shxtest::ShapesInfo(10, 2)});
    for (int c = 'A'; c <= 'Y'; ++c)
        recipe.glyphs.push_back(Glyph{c, "", Program().Down().Vec(1 + c % 15, c % 16).Vec(3, 4).End()});
    recipe.glyphs.push_back(Glyph{'Z', "", Program().Sub('A').Vec(2, 0).End()});  // a sub-shape: not decoded
    SHGeneralFont font;
    ASSERT_TRUE(shxtest::LoadFonts(font, dir, "n.shx", shxtest::BuildShapesFont(recipe)));
    const std::size_t before = DecodedShapeBytesInUse();
    EXPECT_EQ(0u, KeptPrograms(font));
    std::vector<Drawn> first;
    for (int c = 'A'; c <= 'Z'; ++c) first.push_back(DrawOnce(font, c));
    const std::size_t afterFirst = DecodedShapeBytesInUse();
    // Each of the 26 programs is known now, 25 of them decoded.
    EXPECT_EQ(26u, KeptPrograms(font));
    const SHDecodedShapes* t = font.fontPair->fontSet->store->decoded;
    ASSERT_NE(t, nullptr);
    // Each decoded program was run from its words (their first word is the
    // count); a copy decoded and then left unused would not be marked.
    auto ran = [&] {
        int n = 0;
        for (std::uint32_t k = 0; k < (1u << t->slotBits); ++k) {
            if (t->keys[k] != 0 && t->programs[k] != nullptr) n += (t->programs[k] + 1)[kDecodedRuns] == 1;
        }
        return n;
    };
    auto withRoom = [&] {
        int n = 0;
        for (std::uint32_t k = 0; k < (1u << t->slotBits); ++k) {
            if (t->keys[k] == 0 || t->programs[k] == nullptr) continue;
            const std::uint32_t* words = t->programs[k] + 1;
            n += words[kDecodedRoom] != 0 || words[kDecodedRoom + 1] != 0;
        }
        return n;
    };
    EXPECT_EQ(25, ran());
    EXPECT_EQ(1, withRoom());  // "A", run a second time as the sub-shape of "Z"
    // Measured: what is kept lies between the words of the programs and a
    // small multiple of them, and within the process allowance.
    EXPECT_GT(afterFirst, before + 25 * (7 + 3) * sizeof(std::uint32_t));
    EXPECT_LT(afterFirst - before, std::size_t{1} << 20);
    EXPECT_LE(DecodedShapeBytesInUse(), kMaxDecodedShapeBytes);
    std::size_t afterSecond = 0;
    for (int round = 0; round < 2; ++round) {
        if (round == 1) afterSecond = DecodedShapeBytesInUse();
        for (int c = 'A'; c <= 'Z'; ++c) {
            const Drawn d = DrawOnce(font, c);
            EXPECT_EQ(first[static_cast<std::size_t>(c - 'A')].calls, d.calls);
            EXPECT_EQ(first[static_cast<std::size_t>(c - 'A')].workLeft, d.workLeft);
        }
        EXPECT_EQ(26u, KeptPrograms(font));
        // Run again, each took its room for the placed moves, once.
        EXPECT_EQ(25, withRoom());
    }
    // The third draw takes nothing more.
    EXPECT_EQ(afterSecond, DecodedShapeBytesInUse());
}

}  // namespace
