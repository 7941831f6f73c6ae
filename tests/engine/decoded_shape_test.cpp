// Drawing from decoded programs against drawing from the bytes: the same
// random fonts, texts, placements and modes are run with decoded shapes on
// and off, and everything observable (every sink call, box, cursor, result,
// the budget left after each shape, the pen and the stack) must agree to the
// last bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#include <shx/shx.h>
#include "engine/decoded_shape.h"
#include "engine/draw_state.h"
#include "engine/engine.h"
#include "support/exact_trace.h"
#include "support/font_builder.h"
#include "support/font_loading.h"
#include "support/random_programs.h"
#include "support/text_matrix_reset.h"

namespace {

using namespace Vorn::SHX;
using shxtest::Bytes;
using shxtest::Glyph;

using shxtest::RandomName;
using shxtest::RandomProgram;
using shxtest::Rng;

// Everything observed, as exact bit patterns, in order.
struct Log {
    std::vector<std::uint64_t> items;
    void Mix(long long v) { items.push_back(static_cast<std::uint64_t>(v)); }
    void Real(double d) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        items.push_back(bits);
    }
    void Point(const shpoint3& p) {
        Real(p.x);
        Real(p.y);
        Real(p.z);
    }
};

using LogSink = shxtest::ExactSink<Log>;

void LogState(Log& log, const SHDrawState* s) {
    log.Mix(s->workLeft);
    log.Point(s->cursor);
    log.Point(s->boxMin);
    log.Point(s->boxMax);
    log.Mix(s->penDown);
    log.Mix(s->skipNext);
    log.Mix(s->pendingOp);
    log.Mix(s->stackDepth);
    log.Real(s->baseScale);
    log.Real(s->unitScale);
}

Bytes RandomShapesFont(Rng& r, std::vector<int>* codesOut) {
    shxtest::ShapesFontRecipe recipe;
    recipe.lastCode = 258;
    recipe.glyphs.push_back(Glyph{0, RandomName(r), shxtest::ShapesInfo(r.Int(1, 30), r.Int(0, 10))});
    std::vector<int> codes;
    for (int c = 0x20; c < 0x7F; ++c)
        if (r.Chance(85)) codes.push_back(c);
    // Without sub-shapes most programs can be decoded; with them and with
    // hostile bytes many stay on the interpreter, and call decoded ones.
    shxtest::ProgramStyle st;
    st.hostile = r.Chance(30);
    if (r.Chance(50)) st.subCodes = codes;
    for (int c : codes) recipe.glyphs.push_back(Glyph{c, RandomName(r), RandomProgram(r, st, r.Int(1, 25))});
    if (codesOut) *codesOut = codes;
    return BuildShapesFont(recipe);
}

struct Placement {
    double rotation, height, width, oblique, elevation;
    shpoint3 insert;
    int flags;
};

void PlaceRandomly(Rng& r, SHGeneralFont& font) {
    static const int kFlags[] = {0, 0, kGenBackward, kGenUpsideDown, kGenBackward | kGenUpsideDown};
    font.SetFontMetrics(r.Chance(30) ? 0.0 : r.Real(-3.2, 3.2), r.Chance(5) ? 0.0 : r.Real(0.2, 6.0),
                        shpoint3(r.Real(-50, 50), r.Real(-50, 50), r.Real(-1, 1)), r.Chance(20) ? 1.0 : r.Real(0.3, 2.0),
                        r.Chance(40) ? 0.0 : r.Real(-0.4, 0.4), kFlags[r.Int(0, 4)], nullptr,
                        r.Chance(70) ? 0.0 : r.Real(-3, 3), nullptr, nullptr);
}

// Draws random text through two handlers and the template in every mode,
// placing the text anew now and then between characters.
void DrawEverything(Rng& r, Log& log, SHGeneralFont& font, const std::vector<unsigned>& pool) {
    LogSink sink(log);
    for (int round = 0; round < 3; ++round) {
        PlaceRandomly(r, font);
        SHDrawHandler* h1 = font.AcquireSHDrawHandler();
        SHDrawHandler* h2 = font.AcquireSHDrawHandler();
        ASSERT_NE(h1, nullptr);
        ASSERT_NE(h2, nullptr);
        h1->TextDraw(&sink);
        h2->TextDraw(&sink);
        SHDrawHandler* handlers[] = {h1, h2, nullptr};
        for (int mode = kDraw; mode <= kMeasureAll; ++mode) {
            for (SHDrawHandler* h : handlers) {
                font.SetTexExMode(static_cast<_SHXFontDrawingMode>(mode), h);
                font.InitTextExt(h);
            }
            for (int i = 0; i < 60; ++i) {
                if (r.Chance(4)) PlaceRandomly(r, font);
                SHDrawHandler* h = handlers[r.Chance(80) ? 0 : r.Int(1, 2)];
                SHDrawState* s = h != nullptr ? h->state : font.templateState;
                const unsigned ch = pool[static_cast<std::size_t>(r.Int(0, static_cast<int>(pool.size()) - 1))];
                log.Mix(DispatchChar(s, static_cast<wchar_t>(ch)));
                LogState(log, s);
            }
        }
        h1->Delete();
        h2->Delete();
    }
}

std::vector<unsigned> Pool(const std::vector<int>& codes) {
    std::vector<unsigned> pool(codes.begin(), codes.end());
    for (unsigned c : {0x20u, 0x7Fu, 0xB0u, 0x2205u, 0x41u}) pool.push_back(c);
    return pool;
}

// Runs the scenario with decoded shapes off and on, and compares the logs.
void ExpectSameBothWays(const std::function<void(Log&)>& scenario) {
    Log bytes, decoded;
    shxtest::ResetTextMatrix();
    gEngineShortcuts = false;
    scenario(bytes);
    shxtest::ResetTextMatrix();
    gEngineShortcuts = true;
    scenario(decoded);
    shxtest::ResetTextMatrix();
    ASSERT_FALSE(bytes.items.empty());
    std::size_t i = 0;
    while (i < bytes.items.size() && i < decoded.items.size() && bytes.items[i] == decoded.items[i]) ++i;
    EXPECT_EQ(i, bytes.items.size()) << "first difference at item " << i << " of " << bytes.items.size();
    EXPECT_EQ(bytes.items.size(), decoded.items.size());
}

class DecodedShapes : public ::testing::Test {
protected:
    void TearDown() override { gEngineShortcuts = true; }

    using FontBody = std::function<void(Rng&, Log&, SHGeneralFont&, const std::vector<int>&)>;
    /// body on a random shapes font of each seed in [first, end), both ways.
    void WithRandomShapesFonts(std::uint64_t first, std::uint64_t end, const FontBody& body) {
        for (std::uint64_t seed = first; seed < end; ++seed) {
            SCOPED_TRACE(seed);
            ExpectSameBothWays([&](Log& log) {
                Rng r(seed);
                std::vector<int> codes;
                const Bytes bytes = RandomShapesFont(r, &codes);
                SHGeneralFont font;
                ASSERT_TRUE(shxtest::LoadFonts(font, dir, "n.shx", bytes));
                body(r, log, font, codes);
            });
        }
    }

    shxtest::TempDir dir;
};

TEST_F(DecodedShapes, RandomShapesFontsDrawAndMeasureAsFromTheBytes) {
    WithRandomShapesFonts(1, 25, [](Rng& r, Log& log, SHGeneralFont& font, const std::vector<int>& codes) {
        DrawEverything(r, log, font, Pool(codes));
    });
}

// Each shape entered with every budget from none to a little more than it
// needs, in every mode, with the pen stack left by the shape before: the
// budget's outcome and charge must be the interpreter's at every boundary.
TEST_F(DecodedShapes, EveryBudgetBoundaryEndsAsInTheBytes) {
    WithRandomShapesFonts(100, 106, [](Rng& r, Log& log, SHGeneralFont& font, const std::vector<int>& codes) {
        PlaceRandomly(r, font);
        SHDrawHandler* h = font.AcquireSHDrawHandler();
        ASSERT_NE(h, nullptr);
        LogSink sink(log);
        h->TextDraw(&sink);
        for (int code : codes) {
            for (int mode = kDraw; mode <= kMeasureAll; ++mode) {
                font.SetTexExMode(static_cast<_SHXFontDrawingMode>(mode), h);
                for (int budget = 0; budget <= 130; ++budget) {
                    h->state->workLeft = budget;
                    log.Mix(DrawShape(h->state, code, 0));
                    LogState(log, h->state);
                }
            }
        }
        h->Delete();
    });
}

// A big font beside a shapes font: plain shapes reached through the code
// page (drawn from the slot the dispatch found), as sub-shapes of shapes that
// stay on the interpreter, and inside extended sub-shapes (which have units
// of their own).
TEST_F(DecodedShapes, BigFontShapesAndTheirCallersDrawAsFromTheBytes) {
    for (std::uint64_t seed = 200; seed < 208; ++seed) {
        SCOPED_TRACE(seed);
        ExpectSameBothWays([&](Log& log) {
            Rng r(seed);
            std::vector<int> normalCodes;
            const Bytes normal = RandomShapesFont(r, &normalCodes);
            shxtest::BigFontRecipe recipe;
            recipe.glyphs.push_back(Glyph{0, "info", shxtest::ShapesInfo(1, 0)});
            std::vector<int> codes;
            for (int trail = 0x40; trail <= 0xFC; ++trail)
                if (trail != 0x7F && r.Chance(50)) codes.push_back(0x88 << 8 | trail);
            for (int c : {int{'?'}, int{'A'}}) codes.push_back(c);
            shxtest::ProgramStyle st;
            st.kind = shxtest::Kind::kBig;
            st.hostile = r.Chance(30);
            st.subCodes = normalCodes;
            st.extCodes = codes;
            for (int c : codes) recipe.glyphs.push_back(Glyph{c, RandomName(r), RandomProgram(r, st, r.Int(1, 18))});
            // Long probe chains now and then: the dispatch's lookup is charged again.
            const int n = static_cast<int>(recipe.glyphs.size());
            if (r.Chance(50)) recipe.indexSize = n + n / 40 + 1;
            SHGeneralFont font;
            ASSERT_TRUE(shxtest::LoadFonts(font, dir, "normal.shx", normal, "nippa1.shx", BuildBigFont(recipe)));
            // Kanji of Shift-JIS lead byte 0x88.
            std::vector<unsigned> pool = Pool(normalCodes);
            for (unsigned c : {0x4E9Cu, 0x5516u, 0x5A03u, 0x963Fu, 0x54C0u, 0x611Bu, 0x6328u, 0x59F6u, 0x9022u,
                               0x8475u, 0x831Cu, 0x7A50u, 0x60AAu, 0x63E1u, 0x6E25u, 0x65ADu, 0x5B89u})
                for (int k = 0; k < 4; ++k) pool.push_back(c);
            DrawEverything(r, log, font, pool);
        });
    }
}

// A Unicode normal font with a big font: the big font's shapes scale the
// Unicode engine's units with their own and call its glyphs as sub-shapes.
TEST_F(DecodedShapes, BigFontBesideAUnicodeFontDrawsAsFromTheBytes) {
    for (std::uint64_t seed = 400; seed < 404; ++seed) {
        SCOPED_TRACE(seed);
        ExpectSameBothWays([&](Log& log) {
            Rng r(seed);
            shxtest::UnifontRecipe uni;
            uni.glyphs.push_back(Glyph{0, "", shxtest::UnifontInfo(20, 6)});
            shxtest::ProgramStyle uniStyle;
            uniStyle.kind = shxtest::Kind::kUnifont;
            std::vector<int> uniCodes;
            for (int c = 0x20; c < 0x7F; ++c) uniCodes.push_back(c);
            for (int c : uniCodes) uni.glyphs.push_back(Glyph{c, "", RandomProgram(r, uniStyle, r.Int(1, 12))});
            shxtest::BigFontRecipe big;
            big.glyphs.push_back(Glyph{0, "info", shxtest::ShapesInfo(1, 0)});
            shxtest::ProgramStyle st;
            st.kind = shxtest::Kind::kBig;
            st.subCodes = uniCodes;
            std::vector<unsigned> pool;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F || !r.Chance(50)) continue;
                big.glyphs.push_back(Glyph{0x88 << 8 | trail, RandomName(r), RandomProgram(r, st, r.Int(1, 16))});
            }
            SHGeneralFont font;
            ASSERT_TRUE(shxtest::LoadFonts(font, dir, "u.shx", BuildUnifont(uni), "nippa1.shx", BuildBigFont(big)));
            for (unsigned c : {0x4E9Cu, 0x5516u, 0x5A03u, 0x963Fu, 0x54C0u, 0x611Bu, 0x6328u, 0x59F6u, 0x9022u})
                for (int k = 0; k < 6; ++k) pool.push_back(c);
            for (unsigned c : {0x41u, 0x61u, 0x20u}) pool.push_back(c);
            DrawEverything(r, log, font, pool);
        });
    }
}

// Copies share the loaded data; loading again, or a load that fails after it
// has begun writing, must never leave a program decoded from other bytes.
TEST_F(DecodedShapes, CopiesAndReloadsDrawTheirOwnFonts) {
    for (std::uint64_t seed = 300; seed < 306; ++seed) {
        SCOPED_TRACE(seed);
        ExpectSameBothWays([&](Log& log) {
            Rng r(seed);
            std::vector<int> codesA, codesB;
            const Bytes a = RandomShapesFont(r, &codesA);
            const Bytes b = RandomShapesFont(r, &codesB);
            SHGeneralFont font;
            ASSERT_TRUE(shxtest::LoadFonts(font, dir, "n.shx", a));
            DrawEverything(r, log, font, Pool(codesA));
            SHGeneralFont copy(font);
            DrawEverything(r, log, copy, Pool(codesA));
            // Another font under the same path into the same object.
            ASSERT_TRUE(shxtest::LoadFonts(font, dir, "n.shx", b));
            DrawEverything(r, log, font, Pool(codesB));
            DrawEverything(r, log, copy, Pool(codesA));
            // A load cut short inside its definitions, into the same object.
            Bytes cut = a;
            cut.resize(cut.size() * 2 / 3);
            log.Mix(shxtest::LoadFonts(font, dir, "n.shx", cut));
            DrawEverything(r, log, font, Pool(codesA));
        });
    }
}

// The bundled fonts, alone and as pairs, on their own text.
TEST_F(DecodedShapes, BundledFontsDrawAsFromTheBytes) {
    auto bundled = [](const std::string& file) {
        std::ifstream in(std::string(SHX_FONTS_DIR) + "/" + file, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    std::vector<unsigned> latin;
    for (unsigned c = 0x20; c < 0x7F; ++c) latin.push_back(c);
    for (unsigned c : {0xB0u, 0xB1u, 0x2205u}) latin.push_back(c);
    struct Pair {
        const char* normal;
        const char* big;
        std::vector<unsigned> text;
    };
    const std::vector<Pair> pairs = {
        {"linea.shx", nullptr, {}},
        {"serifa.shx", nullptr, {}},
        {"scripta.shx", nullptr, {}},
        {"fraktura.shx", nullptr, {}},
        {"linea.shx", "nippa1.shx", {0x65E5, 0x672C, 0x8A9E, 0x6F22, 0x5B57, 0x3042, 0x30A2, 0x3002}},
        {"serifa.shx", "hanzs1.shx", {0x4E2D, 0x56FD, 0x6C49, 0x5B57, 0x5317, 0x4EAC}},
        {"scripta.shx", "korea1.shx", {0xD55C, 0xAD6D, 0xC5B4, 0xC11C, 0xAC00, 0xB098}},
    };
    std::uint64_t seed = 500;
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(p.normal) + (p.big != nullptr ? std::string(" + ") + p.big : std::string()));
        std::vector<unsigned> pool = latin;
        for (int k = 0; k < 8; ++k) pool.insert(pool.end(), p.text.begin(), p.text.end());
        const Bytes normal = bundled(p.normal);
        const Bytes big = p.big != nullptr ? bundled(p.big) : Bytes();
        ++seed;
        ExpectSameBothWays([&](Log& log) {
            Rng r(seed);
            SHGeneralFont font;
            ASSERT_TRUE(shxtest::LoadFonts(font, dir, p.normal, normal, p.big != nullptr ? p.big : "", big));
            DrawEverything(r, log, font, pool);
        });
    }
}

// Thousands of tiny shapes decode to far more than their bytes: past the
// table's bound the rest stay on the interpreter, and all draw alike.
TEST_F(DecodedShapes, ShapesPastTheTablesBoundDrawFromTheirBytes) {
    ExpectSameBothWays([&](Log& log) {
        shxtest::ShapesFontRecipe recipe;
        recipe.lastCode = 8000;
        recipe.glyphs.push_back(Glyph{0, "", shxtest::ShapesInfo(10, 2)});
        for (int c = 1; c <= 8000; ++c)
            recipe.glyphs.push_back(Glyph{c, "", shxtest::Program().Vec(1 + c % 15, c % 16).End().bytes()});
        SHGeneralFont font;
        ASSERT_TRUE(shxtest::LoadFonts(font, dir, "tiny.shx", BuildShapesFont(recipe)));
        SHDrawHandler* h = font.AcquireSHDrawHandler();
        ASSERT_NE(h, nullptr);
        LogSink sink(log);
        h->TextDraw(&sink);
        for (int round = 0; round < 2; ++round) {
            for (int c = 1; c <= 8000; ++c) {
                h->state->workLeft = kMaxCommandsPerChar;
                log.Mix(DrawShape(h->state, c, 0));
                LogState(log, h->state);
            }
        }
        h->Delete();
    });
}

}  // namespace

// A sink that places text anew from inside its own calls, now and then: the
// same font (whose template may be the state drawing) or another font (which
// moves only the shared text matrix). The interpreter takes the new placement
// from its next command on, so the decoded shapes must too.
class ReplacingSink : public LogSink {
public:
    ReplacingSink(Log& log, Rng& r, SHGeneralFont& font, SHGeneralFont& other)
        : LogSink(log), r_(r), font_(font), other_(other) {}
    void Vector(const shpoint3& from, const shpoint3& to) override {
        LogSink::Vector(from, to);
        Meddle();
    }
    void Arc(const shpoint3& c, const shpoint3& s, const shpoint3& n, double r, double a0, double a1) override {
        LogSink::Arc(c, s, n, r, a0, a1);
        Meddle();
    }
    void Circle(const shpoint3& c, double r, const shpoint3& n) override {
        LogSink::Circle(c, r, n);
        Meddle();
    }

private:
    void Meddle() {
        if (!r_.Chance(3)) return;
        PlaceRandomly(r_, r_.Chance(50) ? font_ : other_);
    }
    Rng& r_;
    SHGeneralFont& font_;
    SHGeneralFont& other_;
};

TEST_F(DecodedShapes, ASinkPlacingTextAnewMidShapeIsFollowedAsByTheBytes) {
    WithRandomShapesFonts(300, 312, [this](Rng& r, Log& log, SHGeneralFont& font, const std::vector<int>& codes) {
        SHGeneralFont other;
        Rng otherFont(7);
        ASSERT_TRUE(shxtest::LoadFonts(other, dir, "o.shx", RandomShapesFont(otherFont, nullptr)));
        ReplacingSink sink(log, r, font, other);
        const std::vector<unsigned> pool = Pool(codes);
        for (int round = 0; round < 4; ++round) {
            PlaceRandomly(r, font);
            SHDrawHandler* h = font.AcquireSHDrawHandler();
            ASSERT_NE(h, nullptr);
            h->TextDraw(&sink);
            font.SetTexExMode(kDraw, h);
            font.SetTexExMode(kDraw, nullptr);
            for (int i = 0; i < 80; ++i) {
                // The template is re-placed by the sink itself; through a
                // handler only the text matrix moves.
                SHDrawState* s = r.Chance(50) ? h->state : font.templateState;
                if (s == font.templateState) s->sink = &sink;
                const unsigned ch = pool[static_cast<std::size_t>(r.Int(0, static_cast<int>(pool.size()) - 1))];
                log.Mix(DispatchChar(s, static_cast<wchar_t>(ch)));
                LogState(log, s);
            }
            h->Delete();
        }
    });
}

// The process-wide count of decoded memory, which caps all fonts together,
// grows while fonts draw and comes back when they are gone, by every way a
// store's decoded programs are dropped (a reload, a copy's release, the end).
TEST_F(DecodedShapes, DecodedMemoryIsGivenBackToTheProcessAllowance) {
    const std::size_t before = DecodedShapeBytesInUse();
    {
        Rng r(900);
        std::vector<int> codes;
        const Bytes bytes = RandomShapesFont(r, &codes);
        SHGeneralFont font;
        ASSERT_TRUE(shxtest::LoadFonts(font, dir, "n.shx", bytes));
        Log log;
        DrawEverything(r, log, font, Pool(codes));
        EXPECT_GT(DecodedShapeBytesInUse(), before);
        {
            SHGeneralFont copy(font);
            DrawEverything(r, log, copy, Pool(codes));
        }
        ASSERT_TRUE(shxtest::LoadFonts(font, dir, "n.shx", bytes));
        EXPECT_EQ(DecodedShapeBytesInUse(), before);
        DrawEverything(r, log, font, Pool(codes));
    }
    EXPECT_EQ(DecodedShapeBytesInUse(), before);
}
