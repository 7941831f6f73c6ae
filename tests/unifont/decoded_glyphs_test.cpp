// Decoded glyphs against the byte loop: random fonts, programs, placements
// and modes are drawn three ways (bytes only, decoded operations computed as
// the bytes are, decoded operations with cached displacements), and every
// sink call, box, pen, setting, budget left and return value must agree bit
// for bit. The scenarios change the placement between draws and from inside
// sink calls, draw with the font from inside its own sink, copy and reload
// the font, write its direction table directly, and go through the general
// engine's handing over of characters to a Unicode normal font.
#include <cstring>
#include <functional>
#include <memory>

#include "shx_limits.h"
#include "unifont/decoded_glyphs.h"
#include "support/exact_trace.h"
#include "unifont/font_engine.h"
#include "unifont/unifont_fixture.h"

namespace unitest {
namespace {

using Vorn::SHX::ASHDraw;
using Vorn::SHX::gGlyphRunMode;
using Vorn::SHX::GlyphRunMode;
using Vorn::SHX::SHDrawHandler;
using Vorn::SHX::SHFontEngine;
using Vorn::SHX::SHGeneralFont;
using Vorn::SHX::SHGlyph;

using shxtest::Rng;

// Everything observed, as exact bits, in order.
struct Log : shxtest::Digest {
    void Int(std::int64_t x) { Mix(static_cast<std::uint64_t>(x)); }
    void Font(SHFont& f) {
        Point(f.cursor);
        Point(f.target);
        Int(f.penDown);
        Real(f.unitScale);
        Real(f.vLenBase);
        Int(f.stackDepth);
        for (const shpoint3& p : f.posStack) Point(p);
        Real(f.extMinX);
        Real(f.extMaxX);
        Real(f.extMinY);
        Real(f.extMaxY);
        Int(SHFontEngine::WorkLeft(f));
    }
};

// Logs every call; an optional action runs at one call, as a host's sink might.
class LogSink : public ASHDraw {
public:
    explicit LogSink(Log& log) : exact_(log) {}
    void Vector(const shpoint3& a, const shpoint3& b) override {
        exact_.Vector(a, b);
        Called();
    }
    void Circle(const shpoint3& c, double r, const shpoint3& n) override {
        exact_.Circle(c, r, n);
        Called();
    }
    void Arc(const shpoint3& c, const shpoint3& ref, const shpoint3& n, double r, double a, double b) override {
        exact_.Arc(c, ref, n, r, a, b);
        Called();
    }
    /// action runs at the call numbered at (counted from 1 over the sink's life).
    void At(long at, std::function<void()> action) {
        at_ = at;
        action_ = std::move(action);
    }

private:
    void Called() {
        if (++calls_ != at_ || !action_) return;
        auto action = std::move(action_);
        action_ = nullptr;
        action();
    }
    shxtest::ExactSink<Log> exact_;
    long calls_ = 0;
    long at_ = -1;
    std::function<void()> action_;
};

// ---- Random fonts ------------------------------------------------------------

constexpr int kFirstCode = 0x41;

void Pair(Bytes& p, Rng& r) {
    // Zeros and the extremes are what the arithmetic's branches turn on.
    const int pick[] = {0, 0, 1, -1, 127, -128, 5, -7};
    for (int k = 0; k < 2; ++k) {
        const int v = r.Chance(40) ? pick[r.Int(0, 7)] : r.Int(-128, 127);
        p.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
}

std::uint8_t Bulge(Rng& r) {
    // 0 is flat (a plain move); the others bend.
    const int pick[] = {0, 0, 1, -1, 127, -127, -128, 64};
    return static_cast<std::uint8_t>((r.Chance(50) ? pick[r.Int(0, 7)] : r.Int(-128, 127)) & 0xFF);
}

// A program that is mostly plain. With plain false it may call glyphs before
// it (or "?", so that calls do not fan out without end), use the
// vertical-only prefix, run past its end or be cut short.
Bytes RandomProgram(Rng& r, int index, bool plain) {
    Bytes p;
    const int commands = r.Int(0, 40);
    for (int i = 0; i < commands; ++i) {
        const int kind = r.Int(0, plain ? 16 : 18);
        switch (kind) {
            case 0: case 1: case 2: case 3:
                p.push_back(static_cast<std::uint8_t>(r.Int(16, 255)));
                break;
            case 4:
                p.push_back(static_cast<std::uint8_t>(r.Int(1, 2)));
                break;
            case 5:
                p.insert(p.end(), {static_cast<std::uint8_t>(r.Int(3, 4)), static_cast<std::uint8_t>(r.Chance(5) ? 0 : r.Int(1, 4))});
                break;
            case 6:
                p.push_back(static_cast<std::uint8_t>(r.Int(5, 6)));
                break;
            case 7: case 8: case 9:
                p.push_back(8);
                Pair(p, r);
                break;
            case 10: {
                p.push_back(9);
                for (int n = r.Int(0, 4); n > 0; --n) Pair(p, r);
                p.insert(p.end(), {0, 0});
                break;
            }
            case 11:
                p.insert(p.end(), {10, static_cast<std::uint8_t>(r.Int(0, 255)), static_cast<std::uint8_t>(r.Int(0, 255))});
                break;
            case 12:
                p.push_back(11);
                for (int k = 0; k < 5; ++k) p.push_back(static_cast<std::uint8_t>(r.Int(0, 255)));
                break;
            case 13:
                p.push_back(12);
                Pair(p, r);
                p.push_back(Bulge(r));
                break;
            case 14: {
                p.push_back(13);
                for (int n = r.Int(0, 4); n > 0; --n) {
                    Pair(p, r);
                    if (p[p.size() - 1] == 0 && p[p.size() - 2] == 0) p.back() = 1;
                    p.push_back(Bulge(r));
                }
                p.insert(p.end(), {0, 0});
                break;
            }
            case 15:
                if (r.Chance(10)) p.push_back(15);
                break;
            case 16:
                p.push_back(static_cast<std::uint8_t>(r.Int(16, 255)));
                break;
            case 17: {
                const int code = index == 0 ? 0x3F : kFirstCode + r.Int(0, index - 1);
                p.insert(p.end(), {7, static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code & 0xFF)});
                break;
            }
            default:
                p.push_back(14);
                break;
        }
    }
    p.push_back(0);
    if (!plain && r.Chance(30)) p.resize(static_cast<std::size_t>(r.Int(0, static_cast<int>(p.size()) - 1)));
    return p;
}

Bytes RandomFont(Rng& r, int glyphs) {
    shxtest::UnifontRecipe recipe;
    recipe.glyphs.push_back(Header(0));
    recipe.glyphs.push_back(Glyph{0x3F, "", RandomProgram(r, 0, true)});
    for (int i = 0; i < glyphs; ++i)
        recipe.glyphs.push_back(Glyph{kFirstCode + i, r.Chance(30) ? "n" : "", RandomProgram(r, i, !r.Chance(20))});
    return shxtest::BuildUnifont(recipe);
}

// ---- Scenarios ---------------------------------------------------------------

struct Placement {
    double rotation, height, width, oblique;
    int flags;
};

Placement RandomPlacement(Rng& r) {
    const double heights[] = {1.0, 2.5, 0.0, -3.0, 1e-300, 7.25};
    return Placement{r.Chance(30) ? 0.0 : r.Real(-7, 7), heights[r.Int(0, 5)], r.Chance(50) ? 1.0 : r.Real(-2, 2),
                     r.Chance(50) ? 0.0 : r.Real(-1, 1), r.Int(0, 3)};
}

void PlaceAt(SHFont& f, const Placement& p) {
    f.SetFontMetrics(p.rotation, p.height, shpoint3(), p.width, p.oblique, p.flags, nullptr, 0.0, nullptr, nullptr);
}

std::wstring RandomText(Rng& r, int glyphs) {
    std::wstring t;
    for (int n = r.Int(0, 30); n > 0; --n) {
        const int k = r.Int(0, 20);
        // Mostly glyphs of the font, some without one ("?"), rarely an escape.
        if (k < 16) t.push_back(static_cast<wchar_t>(kFirstCode + r.Int(0, glyphs - 1)));
        else if (k < 19) t.push_back(static_cast<wchar_t>(r.Int(0x100, 0x2000)));
        else t += L"%%u";
    }
    return t;
}

class DecodedGlyphsTest : public UnifontTest {
protected:
    void TearDown() override {
        gGlyphRunMode = GlyphRunMode::kCached;
        UnifontTest::TearDown();
    }

    static bool LoadPath(SHFont& font, const std::string& path) {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (f == nullptr) return false;
        const bool ok = font.LoadFont(f);
        std::fclose(f);
        return ok;
    }

    // One scenario under one mode: fonts, placements and steps all come from seed.
    // Two fonts of the same glyph codes, written for the scenario of seed.
    int WriteFonts(std::uint64_t seed) {
        Rng r(seed ^ 0xF0F0);
        const int glyphs = r.Int(1, 12);
        fileA_ = dir_.Write("a.shx", RandomFont(r, glyphs));
        fileB_ = dir_.Write("b.shx", RandomFont(r, glyphs));
        return glyphs;
    }

    Log RunScenario(std::uint64_t seed, int glyphs, GlyphRunMode mode, int* cachedGlyphs = nullptr) {
        gGlyphRunMode = mode;
        ResetTextMatrix();
        Rng r(seed);
        const std::string& fileA = fileA_;
        const std::string& fileB = fileB_;
        Log log;
        LogSink sink(log);
        std::unique_ptr<SHFont> font(new SHFont);
        SHFont other;
        EXPECT_TRUE(LoadPath(*font, fileA));
        EXPECT_TRUE(LoadPath(other, fileB));
        PlaceAt(*font, RandomPlacement(r));
        for (int step = r.Int(5, 40); step > 0; --step) {
            SHFont& f = *font;
            const int k = r.Int(0, 26);
            if (k < 10) {
                // The placement moves from inside a later sink call now and then.
                if (r.Chance(25)) ArmSink(sink, r, f, other, glyphs);
                const std::wstring text = RandomText(r, glyphs);
                log.Int(r.Chance(70) ? f.DrawUCText(text.c_str(), true, false, &sink)
                                     : f.DrawText(text.c_str(), true, r.Int(-3, 10), r.Chance(50), &sink));
                sink.At(-1, nullptr);  // an action not reached stays with this draw
            } else if (k < 13) {
                log.Int(f.DrawUCChar(kFirstCode + r.Int(-1, glyphs), r.Chance(90) ? &sink : nullptr));
            } else if (k == 13) {
                PlaceAt(f, RandomPlacement(r));
            } else if (k == 14) {
                PlaceAt(other, RandomPlacement(r));  // the text matrix is everyone's
            } else if (k == 15) {
                f.SetFontScaling(r.Chance(80) ? r.Real(0.25, 4) : 0.0);
            } else if (k == 16) {
                f.SetVLenBase(r.Real(-2, 3));
            } else if (k == 17) {
                f.SetTexExMode(r.Int(0, 3));
            } else if (k == 18) {
                f.SetVertical(r.Chance(50));
            } else if (k == 19) {
                f.SetCursorPos(shpoint3(r.Real(-9, 9), r.Real(-9, 9), r.Chance(80) ? 0.0 : 1.0));
            } else if (k == 20) {
                f.InitTextExt();
            } else if (k == 21) {
                // A host writing the direction table itself.
                f.dirVec[r.Int(0, 15)] = shpoint3(r.Real(-2, 2), r.Real(-2, 2), r.Chance(80) ? 0.0 : -0.0);
            } else if (k == 22) {
                ResetTextMatrix();
            } else if (k == 23) {
                // Draw on from a copy; the original goes on living beside it for a while.
                std::unique_ptr<SHFont> copy(new SHFont(f));
                log.Int(copy->DrawUCText(RandomText(r, glyphs).c_str(), true, false, &sink));
                if (r.Chance(50)) *copy = f;
                font.swap(copy);
            } else if (k == 24) {
                // A reload of the other font's bytes into the same object.
                log.Int(LoadPath(f, r.Chance(50) ? fileB : fileA));
            } else {
                f.stackDepth = 0;
            }
            log.Font(*font);
        }
        if (cachedGlyphs != nullptr) *cachedGlyphs = CachedGlyphs(*font);
        return log;
    }

    // A sink call later on that changes what the rest of the glyph computes.
    void ArmSink(LogSink& sink, Rng& r, SHFont& f, SHFont& other, int glyphs) {
        const long at = r.Int(1, 40);
        const int what = r.Int(0, 9);
        const Placement p = RandomPlacement(r);
        const int code = kFirstCode + r.Int(0, glyphs - 1);
        const int mode = r.Int(0, 2);
        const shpoint3 pos(r.Real(-3, 3), r.Real(-3, 3), 0.0);
        SHFont* font = &f;
        SHFont* second = &other;
        ASHDraw* s = &sink;
        sink.At(at, [=] {
            switch (what) {
                case 0: PlaceAt(*font, p); break;
                case 1: PlaceAt(*second, p); break;
                case 2: font->DrawUCChar(code, s); break;    // draws with the same font, re-entering it
                case 3: font->SetTexExMode(mode); break;
                case 4: font->SetCursorPos(pos); break;
                case 5: font->SetVLenBase(2.0); break;
                // A host's sink writing the engine's state itself.
                case 6: font->target = pos; break;
                case 7: font->penDown = 0; break;
                case 8: font->unitScale = 0.5; break;
                default: font->InitTextExt(); break;
            }
        });
    }

    std::string fileA_, fileB_;

    static int CachedGlyphs(SHFont& f) {
        const Vorn::SHX::DecodedGlyphStore* s = SHFontEngine::Decoded(f);
        if (s == nullptr) return 0;
        int n = 0;
        for (std::uint32_t i = 0; i < s->tableSize; ++i) {
            if (s->table[i] != nullptr && s->table[i]->plain && s->table[i]->placementGen != 0) ++n;
        }
        return n;
    }
};

void ExpectSame(const Log& want, const Log& got, std::uint64_t seed, const char* how) {
    EXPECT_EQ(want.events(), got.events()) << "seed " << seed << " " << how;
    EXPECT_EQ(want.value(), got.value()) << "seed " << seed << " " << how;
}

TEST_F(DecodedGlyphsTest, RandomScenariosDrawTheSameEveryWay) {
    int cached = 0;
    for (std::uint64_t seed = 0; seed < 1000; ++seed) {
        const int glyphs = WriteFonts(seed);
        const Log bytes = RunScenario(seed, glyphs, GlyphRunMode::kBytes);
        ExpectSame(bytes, RunScenario(seed, glyphs, GlyphRunMode::kDecoded), seed, "decoded");
        int n = 0;
        ExpectSame(bytes, RunScenario(seed, glyphs, GlyphRunMode::kCached, &n), seed, "cached");
        cached += n;
    }
    // The comparison means something only if the cache was used.
    EXPECT_GT(cached, 1000);
}

// Every budget a glyph can start with, from none to more than it needs: the
// glyph must stop at the same operation, with the same budget left.
TEST_F(DecodedGlyphsTest, EveryBudgetBoundaryStopsWhereTheBytesStop) {
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        Rng r(seed + 1000);
        const std::string file = dir_.Write("budget.shx", RandomFont(r, 6));
        const Placement p = RandomPlacement(r);
        Log logs[3];
        const GlyphRunMode modes[3] = {GlyphRunMode::kBytes, GlyphRunMode::kDecoded, GlyphRunMode::kCached};
        for (int m = 0; m < 3; ++m) {
            gGlyphRunMode = modes[m];
            SHFont f;
            ASSERT_TRUE(LoadPath(f, file));
            LogSink sink(logs[m]);
            for (int code = kFirstCode; code < kFirstCode + 6; ++code) {
                const SHGlyph* g = f.masterTable[0][code];
                ASSERT_NE(g, nullptr);
                for (int budget = 0; budget < 60; ++budget) {
                    ResetTextMatrix();
                    PlaceAt(f, p);
                    // Twice: the second run finds the vectors cached.
                    for (int twice = 0; twice < 2; ++twice) {
                        SHFontEngine::WorkLeft(f) = budget;
                        logs[m].Int(static_cast<int>(SHFontEngine::RunGlyph(f, *g, &sink)));
                        logs[m].Font(f);
                    }
                }
            }
        }
        ExpectSame(logs[0], logs[1], seed, "decoded");
        ExpectSame(logs[0], logs[2], seed, "cached");
    }
}

// A sink call that moves the placement, or draws with the same font, in the
// middle of a character: the rest of the glyph computes and spends as its
// bytes would, and the character ends with the same budget left.
TEST_F(DecodedGlyphsTest, ASinkCallThatChangesThingsTakesEffectAtTheNextCommand) {
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        Rng r(seed + 3000);
        const std::string file = dir_.Write("sink.shx", RandomFont(r, 6));
        const Placement p = RandomPlacement(r), q = RandomPlacement(r);
        Log logs[3];
        const GlyphRunMode modes[3] = {GlyphRunMode::kBytes, GlyphRunMode::kDecoded, GlyphRunMode::kCached};
        for (int m = 0; m < 3; ++m) {
            gGlyphRunMode = modes[m];
            SHFont f, other;
            ASSERT_TRUE(LoadPath(f, file));
            ASSERT_TRUE(LoadPath(other, file));
            for (int code = kFirstCode; code < kFirstCode + 6; ++code) {
                for (long at = 1; at < 12; ++at) {
                    for (int what = 0; what < 7; ++what) {
                        ResetTextMatrix();
                        PlaceAt(f, p);
                        f.SetTexExMode(Vorn::SHX::kDraw);
                        LogSink sink(logs[m]);
                        // Drawn once before, so that the second draw has its vectors cached.
                        logs[m].Int(f.DrawUCChar(code, &sink));
                        LogSink armed(logs[m]);
                        armed.At(at, [&, what] {
                            if (what == 0) PlaceAt(other, q);
                            else if (what == 1) PlaceAt(f, q);
                            else if (what == 2) f.DrawUCChar(code, &armed);
                            else if (what == 3) f.SetTexExMode(Vorn::SHX::kMeasureAll);
                            else if (what == 4) f.target = shpoint3(1, 2, 3);
                            else if (what == 5) f.penDown = 0;
                            else f.unitScale = 0.25;
                        });
                        logs[m].Int(f.DrawUCChar(code, &armed));
                        logs[m].Font(f);
                    }
                }
            }
        }
        ExpectSame(logs[0], logs[1], seed, "decoded");
        ExpectSame(logs[0], logs[2], seed, "cached");
    }
}

// A glyph that calls a plain glyph thousands of times runs out of budget in
// the middle of one of the calls; each prefix length moves the point where.
TEST_F(DecodedGlyphsTest, FanOutRunsOutOfBudgetAtTheSamePoint) {
    const int kCalls = 200;  // calls of the middle glyph, each making kCalls calls of the leaf
    for (int prefix = 0; prefix < 12; ++prefix) {
        Log logs[3];
        const GlyphRunMode modes[3] = {GlyphRunMode::kBytes, GlyphRunMode::kDecoded, GlyphRunMode::kCached};
        for (int m = 0; m < 3; ++m) {
            gGlyphRunMode = modes[m];
            ResetTextMatrix();
            Program leaf = Program().Down().Vec(1, 0).Disp(3, -2).Disps({{1, 1}, {0, 2}}).Up().Vec(2, 4);
            Program middle, top;
            for (int i = 0; i < kCalls; ++i) middle.SubUC(0x42);
            for (int i = 0; i < prefix; ++i) top.Vec(1, 2);
            for (int i = 0; i < kCalls; ++i) top.SubUC(0x43);
            SHFont f;
            Load(f, {Header(), Glyph{0x41, "", top.End()}, Glyph{0x42, "", leaf.End()}, Glyph{0x43, "", middle.End()}});
            Place(f);
            LogSink sink(logs[m]);
            logs[m].Int(f.DrawUCChar(0x41, &sink));
            logs[m].Font(f);
            // The leaf alone, cached, straight after.
            logs[m].Int(f.DrawUCChar(0x42, &sink));
            logs[m].Font(f);
        }
        ExpectSame(logs[0], logs[1], static_cast<std::uint64_t>(prefix), "decoded");
        ExpectSame(logs[0], logs[2], static_cast<std::uint64_t>(prefix), "cached");
    }
}

// Characters a general font hands to its Unicode normal font, with the
// handler's pen, budget and base, in drawing and both measuring modes.
TEST_F(DecodedGlyphsTest, TheGeneralEngineHandsOverTheSameWay) {
    for (std::uint64_t seed = 0; seed < 100; ++seed) {
        Log logs[3];
        const GlyphRunMode modes[3] = {GlyphRunMode::kBytes, GlyphRunMode::kDecoded, GlyphRunMode::kCached};
        for (int m = 0; m < 3; ++m) {
            gGlyphRunMode = modes[m];
            ResetTextMatrix();
            Rng r(seed + 5000);
            const int glyphs = r.Int(1, 10);
            SHGeneralFont font;
            font.SetNormalFont(shxtest::Widen(dir_.Write("g.shx", RandomFont(r, glyphs))).c_str());
            ASSERT_TRUE(font.LoadFont());
            const Placement p = RandomPlacement(r);
            font.SetFontMetrics(p.rotation, p.height, shpoint3(1, 2, 0), p.width, p.oblique, p.flags, nullptr, 0.0,
                                nullptr, nullptr);
            SHDrawHandler* handler = font.AcquireSHDrawHandler();
            ASSERT_NE(handler, nullptr);
            LogSink sink(logs[m]);
            handler->TextDraw(&sink);
            for (int pass = 0; pass < 3; ++pass) {
                font.SetTexExMode(pass == 0 ? Vorn::SHX::kDraw : (pass == 1 ? Vorn::SHX::kMeasureStrokes : Vorn::SHX::kMeasureAll), handler);
                const std::wstring text = RandomText(r, glyphs);
                for (wchar_t ch : text) font.DrawChar(ch, handler);
                shpoint3 pos;
                font.uniFont->GetCursorPos(pos);
                logs[m].Point(pos);
                logs[m].Font(*font.uniFont);
            }
            handler->Delete();
        }
        ExpectSame(logs[0], logs[1], seed, "decoded");
        ExpectSame(logs[0], logs[2], seed, "cached");
    }
}

// Glyphs past the memory the decoded forms may take are drawn from their
// bytes, the same way, and memory is not asked for again at each draw.
TEST_F(DecodedGlyphsTest, GlyphsPastTheDecodedBoundDrawFromTheirBytes) {
    shxtest::UnifontRecipe recipe;
    recipe.glyphs.push_back(Header());
    // Each program decodes into room for 60,000 operations, 1.9 MB.
    for (int i = 0; i < 12; ++i) {
        Bytes p;
        for (int k = 0; k < 60000; ++k) p.push_back(static_cast<std::uint8_t>(0x10 | ((k * 7 + i) & 15)));
        p.push_back(0);
        recipe.glyphs.push_back(Glyph{kFirstCode + i, "", p});
    }
    const std::string file = dir_.Write("huge.shx", shxtest::BuildUnifont(recipe));
    Log logs[2];
    const GlyphRunMode modes[2] = {GlyphRunMode::kBytes, GlyphRunMode::kCached};
    for (int m = 0; m < 2; ++m) {
        gGlyphRunMode = modes[m];
        ResetTextMatrix();
        SHFont f;
        ASSERT_TRUE(LoadPath(f, file));
        PlaceAt(f, Placement{0.5, 2.0, 1.0, 0.1, 0});
        LogSink sink(logs[m]);
        const wchar_t text[] = {L'A', L'B', L'C', L'D', L'E', L'F', L'G', L'H', L'I', L'J', L'K', L'L', L'A', L'L', 0};
        logs[m].Int(f.DrawUCText(text, true, false, &sink));
        logs[m].Font(f);
        if (modes[m] == GlyphRunMode::kCached) {
            const Vorn::SHX::DecodedGlyphStore* store = SHFontEngine::Decoded(f);
            ASSERT_NE(store, nullptr);
            EXPECT_LE(store->arenaBytes, Vorn::SHX::kMaxDecodedGlyphBytes);
            int plain = 0;
            for (std::uint32_t i = 0; i < store->tableSize; ++i) plain += store->table[i] != nullptr && store->table[i]->plain;
            EXPECT_GT(plain, 0);
            EXPECT_LT(plain, 12);
        }
    }
    ExpectSame(logs[0], logs[1], 0, "cached");
}

// A reload puts the new glyphs where the old ones were, often at the same
// addresses: nothing decoded from the old bytes may be used for them.
TEST_F(DecodedGlyphsTest, AReloadNeverDrawsTheOldGlyphs) {
    shxtest::UnifontRecipe ra, rb;
    ra.glyphs = {Header(), Glyph{0x41, "", Program().Down().Vec(1, 0).End()}};
    rb.glyphs = {Header(), Glyph{0x41, "", Program().Down().Vec(1, 4).End()}};
    const Bytes a = shxtest::BuildUnifont(ra);
    const Bytes b = shxtest::BuildUnifont(rb);
    SHFont f;
    shxtest::RecordingSink sink;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(LoadBytes(f, i % 2 == 0 ? a : b));
        Place(f);
        f.SetCursorPos(shpoint3());
        f.DrawUCText(L"AA", true, false, &sink);
    }
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"V 0,0 -> 1,0", "V 1,0 -> 2,0", "V 0,0 -> 0,1", "V 0,1 -> 0,2",
                                                       "V 0,0 -> 1,0", "V 1,0 -> 2,0", "V 0,0 -> 0,1", "V 0,1 -> 0,2"}));
}

}  // namespace
}  // namespace unitest
