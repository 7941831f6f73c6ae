// Pins everything the engines emit: many generated fonts of all three kinds
// (every shape code, sub-shapes, hostile programs, crowded and sparse big-font
// indexes) are drawn and measured under random placements, and a digest of
// every sink call, box, cursor, result and printed message is compared with
// the digest recorded from the engines as they stood before their insides
// were reworked for speed. Any drift in any bit of any value fails a case.
//
// To record the table afresh (only when a change of output is intended and
// reviewed): SHX_TRACE_RECORD=path/to/trace_digests.inc api_tests
//   --gtest_filter='TraceEquivalence.*'
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include <shx/shx.h>
#include "engine/draw_state.h"
#include "engine/engine.h"
#include "support/exact_trace.h"
#include "support/font_builder.h"
#include "support/font_loading.h"
#include "support/malformed_fonts.h"
#include "support/random_programs.h"
#include "support/text_matrix_reset.h"

namespace {

using namespace Vorn::SHX;
using shxtest::Bytes;
using shxtest::Glyph;

// One row of the recorded table. The test finds a row by name, so rows may stand in any order, and
// a case that was renamed counts as one without a record.
struct Expected {
    const char* name;
    std::uint64_t digest;
    // Compared apart from the digest, so a failure tells a different number of recorded values
    // from the same number of values with different bits.
    long events;
};

// The included text is a run of initializer rows in the layout the test prints when recording, so
// a new table takes effect once this source is compiled again.
const Expected kExpected[] = {
#include "api/trace_digests.inc"
};

using shxtest::Rng;

using shxtest::Digest;
using DigestSink = shxtest::ExactSink<Digest>;

using shxtest::Kind;
using shxtest::ProgramStyle;
using shxtest::RandomName;
using shxtest::RandomProgram;

// ---- Placements and drawing -----------------------------------------------

struct Placement {
    double rotation, height, width, oblique, elevation;
    shpoint3 insert;
    int flags;
};

// The fallback draw of a field is taken just when its Chance fails, so the generator advances by a
// varying number of steps. Adding, dropping or moving a draw changes the rest of the case and with
// it the digest.
Placement RandomPlacement(Rng& r) {
    // The flag value 0 holds two of the five slots, which makes an unmirrored placement likelier.
    // The index drawn below has to cover exactly these five entries.
    static const int kFlags[] = {0, 0, kGenBackward, kGenUpsideDown, kGenBackward | kGenUpsideDown};
    Placement p;
    p.rotation = r.Chance(30) ? 0.0 : r.Real(-3.2, 3.2);
    p.height = r.Chance(10) ? 0.0 : r.Real(0.2, 6.0);
    p.width = r.Chance(10) ? 1.0 : r.Real(0.3, 2.0);
    p.oblique = r.Chance(40) ? 0.0 : r.Real(-0.4, 0.4);
    p.elevation = r.Chance(70) ? 0.0 : r.Real(-3, 3);
    p.insert = shpoint3(r.Real(-50, 50), r.Real(-50, 50), r.Real(-1, 1));
    p.flags = kFlags[r.Int(0, 4)];
    return p;
}

// A template because DrawGeneral places an SHGeneralFont and UnifontDirectCase an SHFont; both
// take the same argument list.
template <class Font>
void Place(Font& font, const Placement& p) {
    font.SetFontMetrics(p.rotation, p.height, p.insert, p.width, p.oblique, p.flags, nullptr, p.elevation, nullptr,
                        nullptr);
}

// Characters a text may hold: the fonts' codes, the special symbols, codes
// without shapes and characters of the code pages' ordinary ranges.
std::vector<unsigned> TextPool(const std::vector<unsigned>& extra) {
    // Starts with the 95 codes 0x20 to 0x7E and ten special ones, then appends the caller's codes
    // without removing duplicates. Repeating a code in extra is thus the way to make it more
    // frequent in the text.
    std::vector<unsigned> pool;
    for (unsigned c = 0x20; c < 0x7F; ++c) pool.push_back(c);
    for (unsigned c : {0xB0u, 0xB1u, 0x2205u, 0x2300u, 0x100u, 0x101u, 0x102u, 0xE801u, 0x7Fu, 0xC4u})
        pool.push_back(c);
    for (unsigned c : extra) pool.push_back(c);
    return pool;
}

// Int includes both of its bounds, hence the size less one. The pool must not be empty, as there
// would be no valid index to draw.
std::vector<unsigned> RandomText(Rng& r, const std::vector<unsigned>& pool, int n) {
    std::vector<unsigned> t;
    for (int i = 0; i < n; ++i) t.push_back(pool[static_cast<std::size_t>(r.Int(0, static_cast<int>(pool.size()) - 1))]);
    return t;
}

void MixBox(Digest& d, SHGeneralFont& font, SHDrawHandler* h) {
    // Zeros to begin with, so an output that GetExtents leaves alone enters the digest as a fixed
    // value and not as whatever was on the stack.
    double a = 0, b = 0, c = 0, e = 0;
    font.GetExtents(a, b, c, e, h);
    d.Real(a);
    d.Real(b);
    d.Real(c);
    d.Real(e);
}

// Draws texts with the general font in every mode, through two handlers and
// the template; everything observable goes into the digest.
void DrawGeneral(Rng& r, Digest& d, SHGeneralFont& font, const std::vector<unsigned>& pool) {
    DigestSink sink(d);
    // The cast would sign-extend a negative int to 64 bits; the mask keeps the low 32, so -1 goes
    // in as 0xFFFFFFFF. The results mixed further down are treated the same way.
    d.Mix(static_cast<std::uint64_t>(font.GetFontAscent()) & 0xFFFFFFFF);
    d.Mix(static_cast<std::uint64_t>(font.GetFontDescent()) & 0xFFFFFFFF);
    for (int round = 0; round < 3; ++round) {
        Place(font, RandomPlacement(r));
        if (r.Chance(25)) Place(font, RandomPlacement(r));  // placements accumulate
        SHDrawHandler* h1 = font.AcquireSHDrawHandler();
        SHDrawHandler* h2 = font.AcquireSHDrawHandler();
        // Failing to get a handler is an outcome to compare too, so a marker goes into the digest.
        // Whichever of the two was obtained is still released before leaving.
        if (h1 == nullptr || h2 == nullptr) {
            d.Mix(0xDEAD);
            if (h1) h1->Delete();
            if (h2) h2->Delete();
            return;
        }
        h1->TextDraw(&sink);
        h2->TextDraw(&sink);
        // Walks the modes as integers, which relies on the enumerators from kDraw to kMeasureAll
        // having consecutive values.
        for (int mode = kDraw; mode <= kMeasureAll; ++mode) {
            SHDrawHandler* handlers[] = {h1, h2, nullptr};
            // The null entry stands for the font's template. InitTextExt and SetCursorPos are left
            // out at random, so a mode may also begin from the box and cursor that the one before
            // it left behind.
            for (SHDrawHandler* h : handlers) {
                font.SetTexExMode(static_cast<_SHXFontDrawingMode>(mode), h);
                if (r.Chance(50)) font.InitTextExt(h);
                if (r.Chance(30)) font.SetCursorPos(shpoint3(r.Real(-9, 9), r.Real(-9, 9), 0), h);
            }
            // Has to exist before the first character is dispatched and be read before the scope
            // ends, since it collects what the engines print during this text.
            shxtest::StdoutCapture out;
            for (unsigned ch : RandomText(r, pool, 40)) {
                // The inner draw comes first and sets the range: 0 to 0 always gives h1, 0 to 2
                // gives h1, h2 or the template. Text therefore goes mostly to h1 with the others
                // mixed in, and state leaking from one to another would show in the cursors.
                SHDrawHandler* h = handlers[r.Int(0, r.Chance(85) ? 0 : 2)];
                // DispatchChar works on a draw state and not on a handler, so the state is looked
                // up here; that also lets the cursor be read after each character.
                SHDrawState* s = h != nullptr ? h->state : font.templateState;
                d.Mix(static_cast<std::uint64_t>(DispatchChar(s, static_cast<wchar_t>(ch))) & 0xFFFFFFFF);
                d.Point(s->cursor);
            }
            d.Text(out.Text());
            // All three boxes are taken, including that of a handler which received no character
            // in this mode.
            for (SHDrawHandler* h : handlers) MixBox(d, font, h);
        }
        h1->Delete();
        h2->Delete();
    }
}

using Case = std::function<void(Rng&, Digest&, const shxtest::TempDir&)>;

// ---- Shapes fonts -----------------------------------------------------------

Bytes RandomShapesFont(Rng& r, bool hostile, std::vector<unsigned>* codesOut) {
    shxtest::ShapesFontRecipe recipe;
    recipe.version = r.Chance(40) ? "1.0" : "1.1";
    // Codes run up to 258 so that 0x100 to 0x102, which TextPool puts into the text, can have
    // shapes in some fonts and lack them in others.
    recipe.lastCode = 258;
    recipe.glyphs.push_back(Glyph{0, RandomName(r), shxtest::ShapesInfo(r.Int(0, 40), r.Int(0, 20), r.Int(0, 2))});
    std::vector<int> codes;
    for (int c = 1; c <= 258; ++c)
        if (r.Chance(c >= 0x20 && c < 0x7F ? 85 : 25)) codes.push_back(c);
    ProgramStyle st;
    st.hostile = hostile;
    // Sub-shape references stay below 256 although the font may define 256 to 258. The extra code
    // added after the loop also keeps this list from being empty.
    for (int c : codes)
        if (c < 256) st.subCodes.push_back(c);
    st.subCodes.push_back(r.Int(1, 255));  // perhaps a missing one
    for (int c : codes) {
        // A skipped code takes no draws and is not reported to the caller, so codesOut lists just
        // what the font really holds.
        if (recipe.version == "1.0" && c >= 256) continue;
        // Braces evaluate their elements from left to right, so the name is drawn before the
        // program. Turning this into a function call with the same arguments would lose that fixed
        // order.
        recipe.glyphs.push_back(Glyph{c, RandomName(r), RandomProgram(r, st, r.Int(1, hostile ? 40 : 25))});
        if (codesOut) codesOut->push_back(static_cast<unsigned>(c));
    }
    return BuildShapesFont(recipe);
}

void ShapesCase(Rng& r, Digest& d, const shxtest::TempDir& dir, bool hostile) {
    SHGeneralFont font;
    std::vector<unsigned> codes;
    const Bytes bytes = RandomShapesFont(r, hostile, &codes);
    const bool loaded = shxtest::LoadFonts(font, dir, "n.shx", bytes);
    // The load result goes in before the early return, so a font that stops loading, or starts to,
    // changes the digest even though nothing is drawn.
    d.Mix(loaded);
    if (!loaded) return;
    DrawGeneral(r, d, font, TextPool(codes));
}

// Fonts that try to make the engine run without end: cycles, deep chains,
// fan-out beyond the work budget, a self-reference and data that stops.
void HostileStructureCase(Rng& r, Digest& d, const shxtest::TempDir& dir) {
    // The font is the same whatever the seed; the generator is used just for the placements and
    // the text in DrawGeneral.
    shxtest::ShapesFontRecipe recipe;
    recipe.lastCode = 255;
    recipe.glyphs.push_back(Glyph{0, "", shxtest::ShapesInfo(8, 2)});
    using shxtest::Program;
    recipe.glyphs.push_back({'A', "cyc", Program().Vec(1, 0).Sub('B').End()});
    recipe.glyphs.push_back({'B', "cyc", Program().Vec(1, 4).Sub('A').End()});
    recipe.glyphs.push_back({'C', "self", Program().Vec(2, 2).Sub('C').End()});
    // Fan-out: each level calls the next twice, far past the budget.
    for (int i = 0; i < 24; ++i) {
        // The levels take the codes 0x80 to 0x97, and the last one calls 0x98, the leaf added
        // after the loop. Followed to the end, 24 doublings would reach the leaf 16,777,216 times.
        const int c = 0x80 + i;
        recipe.glyphs.push_back({c, "fan", Program().Bulge(2, 1, 40).Sub(c + 1).Sub(c + 1).Vec(1, 8).End()});
    }
    // The chain that follows takes 0xA0 to 0xC7, and its last shape calls 0xC8, which this font
    // does not define.
    recipe.glyphs.push_back({0x98, "leaf", Program().Vec(1, 0).Octant(1, 0x12).End()});
    // A chain deeper than the nesting bound.
    for (int i = 0; i < 40; ++i)
        recipe.glyphs.push_back({0xA0 + i, "deep", Program().Vec(1, i % 16).Sub(0xA1 + i).End()});
    // Five pushes without a pop, one more than the four positions a shape's stack holds; the next
    // shape pops with nothing pushed.
    recipe.glyphs.push_back({'D', "push", Program().Push().Push().Push().Push().Push().Vec(1, 0).End()});
    recipe.glyphs.push_back({'E', "pop", Program().Pop().Vec(1, 0).End()});
    // The vertical-only prefix governs the command after it, and here that is the end of the
    // shape.
    recipe.glyphs.push_back({'F', "skip", Program().Vec(1, 0).VerticalOnly().End()});
    // Dividing by 3 and multiplying by 7 leaves the scale at 7/3 when the shape ends, so a scale
    // carried into the next character would show.
    recipe.glyphs.push_back({'G', "scale", Program().Div(3).Vec(3, 1).Mul(7).End()});
    recipe.glyphs.push_back({'H', "zero", Program().Div(0).Vec(3, 1).End()});
    recipe.glyphs.push_back({'?', "q", Program().Vec(2, 4).Disps({{1, 1}, {-3, 2}}).End()});
    // The last definition runs to the end of the data without an end byte.
    recipe.glyphs.push_back({0xFE, "open", Program().Vec(1, 0).Raw({8, 3})});
    // The open shape has to be the last one added before this call; any definition placed after it
    // would supply bytes where the data should stop.
    const Bytes bytes = BuildShapesFont(recipe);
    SHGeneralFont font;
    d.Mix(shxtest::LoadFonts(font, dir, "h.shx", bytes));
    // Entering at 0x90 leaves eight doublings, 256 leaf calls, against the full fan from 0x80;
    // 0xB0 likewise joins the chain part of the way down. 'Z' and the space have no shape in this
    // font.
    DrawGeneral(r, d, font, {'A', 'B', 'C', 0x80, 0x90, 0xA0, 0xB0, 'D', 'E', 'F', 'G', 'H', 0xFE, 'Z', ' '});
}

// ---- Big fonts ----------------------------------------------------------------

struct CodePageSample {
    const char* fileName;
    // Both bounds are inclusive and apply to the high byte of the two-byte codes that BigCase
    // generates.
    int leadLo, leadHi;
    std::vector<unsigned> chars;  // ordinary characters of that code page
};

// Built on the first call and kept for the whole run, so the references handed to BigCase stay
// valid. A new row adds three cases and shifts the seeds of the cases after them; UnifontPairCase
// relies on the first row being nippa1.shx.
const std::vector<CodePageSample>& Samples() {
    static const std::vector<CodePageSample> s = {
        {"nippa1.shx", 0x81, 0x9F,
         {0x65E5, 0x672C, 0x8A9E, 0x6F22, 0x5B57, 0x6771, 0x4EAC, 0x5927, 0x962A, 0x5C71, 0x5DDD, 0x7530, 0x4E2D,
          0x82B1, 0x9CE5, 0x98A8, 0x6708, 0x611B, 0x60AA, 0x63E1, 0x3042, 0x3044, 0x3046, 0x304B, 0x30A2, 0x30AB,
          0x30F3, 0x3001, 0x3002}},
        {"hanzs1.shx", 0xB0, 0xF7,
         {0x4E2D, 0x56FD, 0x6C49, 0x5B57, 0x7B80, 0x4F53, 0x5317, 0x4EAC, 0x4E0A, 0x6D77, 0x4EBA, 0x6C11, 0x5927,
          0x5B66, 0x751F, 0x6587, 0x5316, 0x5DE5, 0x4F5C}},
        {"hanzt1.shx", 0xA4, 0xC6,
         {0x4E2D, 0x570B, 0x6F22, 0x5B57, 0x7E41, 0x9AD4, 0x81FA, 0x5317, 0x4EBA, 0x6C11, 0x5927, 0x5B78, 0x6587,
          0x5316, 0x5DE5, 0x4F5C, 0x5C71}},
        {"korea1.shx", 0xB0, 0xC8,
         {0xD55C, 0xAD6D, 0xC5B4, 0xC11C, 0xC6B8, 0xB300, 0xD559, 0xAD50, 0xC0AC, 0xB78C, 0xAC00, 0xB098, 0xB2E4,
          0xB77C, 0xB9C8, 0xBC14}},
    };
    return s;
}

void BigCase(Rng& r, Digest& d, const shxtest::TempDir& dir, const CodePageSample& cp, bool crowded, bool pair) {
    shxtest::BigFontRecipe recipe;
    // The masked value turns a negative number into its byte form, so -3 is stored as 0xFD.
    recipe.glyphs.push_back(Glyph{0, "info", r.Chance(50) ? shxtest::ShapesInfo(1, 0)
                                                       : shxtest::Program().Raw({1, 0, 0, r.Int(-3, 3) & 0xFF, 0})});
    std::vector<int> codes;
    // A code is the lead byte above the trail byte: 0x81 and 0x40 give 0x8140. The trail 0x7F is
    // left out, which leaves 190 possible trails for a lead.
    for (int lead = cp.leadLo; lead <= cp.leadHi; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail)
            if (trail != 0x7F && r.Chance(45)) codes.push_back(lead << 8 | trail);
    // Added without a draw, so these four single-byte shapes are in every generated big font.
    // Writing int{...} gives the list one element type; a char beside the int 0xE5 would not
    // compile.
    for (int c : {int{'?'}, int{'A'}, int{'x'}, 0xE5}) codes.push_back(c);
    ProgramStyle st;
    st.kind = Kind::kBig;
    st.hostile = r.Chance(30);
    // All single-byte codes are offered as sub-shapes although the font defines just the four
    // above, so many references lead to a shape that is not there.
    for (int c = 1; c < 256; ++c) st.subCodes.push_back(c);
    for (int i = 0; i < 40; ++i) st.extCodes.push_back(r.Pick(codes));
    st.extCodes.push_back(0x8140);  // perhaps missing
    for (int c : codes) recipe.glyphs.push_back(Glyph{c, RandomName(r), RandomProgram(r, st, r.Int(2, 18))});
    const int n = static_cast<int>(recipe.glyphs.size());
    // Both sizes exceed the number of glyphs, so some slot stays free. With n = 2000 the crowded
    // index has 2000 + 50 + 1 = 2051 slots and the sparse one 4001.
    recipe.indexSize = crowded ? n + n / 40 + 1 : 2 * n + 1;
    const Bytes big = BuildBigFont(recipe);
    // Mixed before loading, so a change in the generator itself shows up even where the font does
    // not load.
    d.Mix(static_cast<std::uint64_t>(n));

    SHGeneralFont font;
    bool loaded;
    std::vector<unsigned> extra = cp.chars;
    if (pair) {
        std::vector<unsigned> normalCodes;
        // Generated after the big font, from the same generator; building it earlier would change
        // the contents of both.
        const Bytes normal = RandomShapesFont(r, false, &normalCodes);
        loaded = shxtest::LoadFonts(font, dir, "normal.shx", normal, cp.fileName, big);
        for (unsigned c : normalCodes) extra.push_back(c);
    } else {
        // With no partner, the big font is itself given as the normal font and no ext font is set.
        font.SetNormalFont(shxtest::Widen(dir.Write(cp.fileName, big)).c_str());
        loaded = font.LoadFont();
    }
    d.Mix(loaded);
    if (!loaded) return;
    // With the copy made above, each sample character is listed four times: the 29 of nippa1.shx
    // give 116 entries beside the 105 that TextPool supplies.
    for (int i = 0; i < 3; ++i)
        for (unsigned c : cp.chars) extra.push_back(c);  // mostly CJK text
    DrawGeneral(r, d, font, TextPool(extra));
}

// ---- Unicode fonts --------------------------------------------------------------

Bytes RandomUnifont(Rng& r, bool hostile, int encoding, std::vector<unsigned>* codesOut) {
    shxtest::UnifontRecipe recipe;
    recipe.glyphs.push_back(Glyph{0, RandomName(r), shxtest::UnifontInfo(r.Int(0, 30), r.Int(0, 10), 0, encoding)});
    std::vector<int> codes;
    for (int c = 0x20; c < 0x7F; ++c)
        if (r.Chance(85)) codes.push_back(c);
    // These seven are present in every generated font, so symbols and CJK characters are drawn
    // from real shapes whatever the seed.
    for (int c : {0xB0, 0xB1, 0x2205, 0x4E2D, 0x65E5, 0x672C, 0xD55C}) codes.push_back(c);
    ProgramStyle st;
    st.kind = Kind::kUnifont;
    st.hostile = hostile;
    for (int c : codes) st.subCodes.push_back(c);
    // Not among the codes above, so a reference to it always meets a missing shape.
    st.subCodes.push_back(0x1234);
    for (int c : codes) {
        // Drawn before the name, the reverse of RandomShapesFont. Folding it into the braces below
        // would swap the draws and alter the digests of all the Unicode cases.
        Bytes prog = RandomProgram(r, st, r.Int(1, hostile ? 40 : 25));
        recipe.glyphs.push_back(Glyph{c, RandomName(r), prog});
        if (codesOut) codesOut->push_back(static_cast<unsigned>(c));
    }
    return BuildUnifont(recipe);
}

std::wstring RandomEscapeText(Rng& r, const std::vector<unsigned>& pool) {
    // Complete, broken and unknown escapes. Pieces can fall side by side, so "%" followed by "%%d"
    // gives "%%%d". The draw from 0 to 14 below must follow the length of this table.
    static const char* const kPieces[] = {"%%d", "%%p", "%%c", "%%o", "%%u", "%%%", "%", "%%065", "%%1234", "%%z",
                                          "%%O", "%%U", " ", "50%", "%%"};
    std::wstring t;
    for (int i = r.Int(3, 20); i > 0; --i) {
        if (r.Chance(25)) {
            for (const char* p = kPieces[r.Int(0, 14)]; *p; ++p) t.push_back(static_cast<wchar_t>(*p));
        } else {
            t.push_back(static_cast<wchar_t>(pool[static_cast<std::size_t>(r.Int(0, static_cast<int>(pool.size()) - 1))]));
        }
    }
    return t;
}

void MixUnifontState(Digest& d, SHFont& font) {
    // An inside-out box, minimum above maximum, so a value that GetExtents does not touch is
    // recognisable and the same in every run.
    double a = 1e10, b = -1e10, c = 1e10, e = -1e10;
    font.GetExtents(a, b, c, e);
    for (double v : {a, b, c, e}) d.Real(v);
    shpoint3 p;
    font.GetCursorPos(p);
    d.Point(p);
}

// Drives SHFont directly, without SHGeneralFont around it. A failed load does not end the case:
// the result is mixed in and drawing goes on.
void UnifontDirectCase(Rng& r, Digest& d, const shxtest::TempDir& dir, bool hostile) {
    std::vector<unsigned> codes;
    const Bytes bytes = RandomUnifont(r, hostile, r.Chance(20) ? 1 : 0, &codes);
    const std::string path = dir.Write("u.shx", bytes);
    SHFont font;
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    d.Mix(font.LoadFont(f));
    // Closed before anything is drawn, so the shapes must come from what LoadFont has already
    // taken in.
    std::fclose(f);
    DigestSink sink(d);
    std::vector<unsigned> pool = TextPool(codes);
    for (int round = 0; round < 3; ++round) {
        Place(font, RandomPlacement(r));
        for (int mode = kDraw; mode <= kMeasureAll; ++mode) {
            font.SetTexExMode(mode);
            font.SetVertical(r.Chance(20));
            if (r.Chance(50)) font.InitTextExt();
            // Nothing here puts the length base or the scaling back, so a value set for one mode
            // can still be in force in later modes and rounds.
            if (r.Chance(30)) font.SetVLenBase(r.Real(0.5, 2));
            if (r.Chance(30)) font.SetFontScaling(r.Real(0.5, 2));
            font.SetCursorPos(shpoint3(r.Real(-9, 9), r.Real(-9, 9), r.Real(-1, 1)));
            const std::wstring text = RandomEscapeText(r, pool);
            const bool raw = r.Chance(20), escapes = r.Chance(80);
            d.Mix(static_cast<std::uint64_t>(font.DrawUCText(text.c_str(), escapes, raw, &sink)) & 0xFFFFFFFF);
            MixUnifontState(d, font);
            // The text has at least three characters, so the range takes in negative and zero
            // counts, partial ones and counts beyond the end.
            const int count = r.Int(-4, 8);
            d.Mix(static_cast<std::uint64_t>(font.DrawText(text.c_str(), escapes, count, raw, &sink)) & 0xFFFFFFFF);
            MixUnifontState(d, font);
            for (unsigned c : RandomText(r, pool, 6)) {
                // Each character is drawn twice, once with its full code and once cut to seven
                // bits: 0x65E5 becomes 0x65, the letter e.
                d.Mix(static_cast<std::uint64_t>(font.DrawUCChar(static_cast<int>(c), &sink)) & 0xFFFFFFFF);
                d.Mix(static_cast<std::uint64_t>(font.DrawChar(static_cast<wchar_t>(c & 0x7F), &sink)) & 0xFFFFFFFF);
            }
            MixUnifontState(d, font);
        }
    }
}

void UnifontPairCase(Rng& r, Digest& d, const shxtest::TempDir& dir, bool withBig) {
    std::vector<unsigned> codes;
    const Bytes uni = RandomUnifont(r, r.Chance(30), 0, &codes);
    SHGeneralFont font;
    bool loaded;
    if (withBig) {
        shxtest::BigFontRecipe recipe;
        recipe.glyphs.push_back(Glyph{0, "info", shxtest::ShapesInfo(1, 0)});
        ProgramStyle st;
        st.kind = Kind::kBig;
        // The big font built here defines nothing below 0x8840 except its info record, so none of
        // these single-byte references has a shape in it.
        for (int c = 0x20; c < 0x7F; ++c) st.subCodes.push_back(c);
        for (int trail = 0x40; trail < 0xFD; ++trail) st.extCodes.push_back(0x8800 | trail);
        for (int lead = 0x88; lead <= 0x9F; ++lead)
            for (int trail = 0x40; trail <= 0xFC; ++trail)
                if (trail != 0x7F && r.Chance(40))
                    recipe.glyphs.push_back(Glyph{lead << 8 | trail, "", RandomProgram(r, st, r.Int(2, 14))});
        loaded = shxtest::LoadFonts(font, dir, "u.shx", uni, "nippa1.shx", BuildBigFont(recipe));
        // The first sample row belongs to nippa1.shx, the name the big font was just written
        // under, so the text holds characters of that code page.
        for (unsigned c : Samples()[0].chars) codes.push_back(c);
    } else {
        loaded = shxtest::LoadFonts(font, dir, "u.shx", uni);
    }
    d.Mix(loaded);
    if (!loaded) return;
    DrawGeneral(r, d, font, TextPool(codes));
}

// ---- The table of cases ---------------------------------------------------------

struct NamedCase {
    // Key into the recorded table. It is printed between quotes without escaping, so it must not
    // contain a quote or a backslash.
    std::string name;
    Case run;
};

// A case's position decides its seed, so inserting or reordering cases changes the output of all
// that follow, while one added at the end leaves the earlier digests as they are. At present there
// are 39 cases, with seeds 1000 to 1038.
std::vector<NamedCase> AllCases() {
    std::vector<NamedCase> cases;
    // The ten lambdas are identical and ignore i; the fonts differ through the seed alone.
    for (int i = 0; i < 10; ++i)
        cases.push_back({"shapes_" + std::to_string(i), [](Rng& r, Digest& d, const shxtest::TempDir& t) {
                             ShapesCase(r, d, t, false);
                         }});
    for (int i = 0; i < 6; ++i)
        cases.push_back({"shapes_hostile_" + std::to_string(i), [](Rng& r, Digest& d, const shxtest::TempDir& t) {
                             ShapesCase(r, d, t, true);
                         }});
    cases.push_back({"hostile_structure", HostileStructureCase});
    for (std::size_t s = 0; s < Samples().size(); ++s)
        for (int layout = 0; layout < 3; ++layout) {
            // Layout 0 is crowded with a normal font, 1 sparse with a normal font, and 2 crowded
            // on its own.
            const bool crowded = layout != 1, pair = layout != 2;
            cases.push_back({std::string("big_") + Samples()[s].fileName + (crowded ? "_crowded" : "_sparse") +
                                 (pair ? "_pair" : "_alone"),
                             [s, crowded, pair](Rng& r, Digest& d, const shxtest::TempDir& t) {
                                 BigCase(r, d, t, Samples()[s], crowded, pair);
                             }});
        }
    for (int i = 0; i < 6; ++i)
        cases.push_back({"unifont_" + std::to_string(i), [i](Rng& r, Digest& d, const shxtest::TempDir& t) {
                             UnifontDirectCase(r, d, t, i >= 4);
                         }});
    for (int i = 0; i < 4; ++i)
        cases.push_back({"unifont_pair_" + std::to_string(i), [i](Rng& r, Digest& d, const shxtest::TempDir& t) {
                             UnifontPairCase(r, d, t, i >= 2);
                         }});
    return cases;
}

TEST(TraceEquivalence, EveryCaseEmitsWhatWasRecorded) {
#if !defined(__GLIBC__) || !(defined(__x86_64__) || defined(__aarch64__))
    // Leaves the test at once, so on such a platform nothing is recorded either.
    GTEST_SKIP() << "digests were recorded with glibc's mathematics";
#endif
    const char* record = std::getenv("SHX_TRACE_RECORD");
    std::string table;
    const std::vector<NamedCase> cases = AllCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The text matrix outlives the font objects. It is reset before a case so that earlier
        // tests cannot influence it, and again after the case so that nothing is passed on.
        shxtest::ResetTextMatrix();
        shxtest::TempDir dir;
        // Seeded per case and not once for the run, so a change in one case's draws cannot disturb
        // the others.
        Rng rng(1000 + i);
        Digest d;
        cases[i].run(rng, d, dir);
        shxtest::ResetTextMatrix();
        char line[160];
        std::snprintf(line, sizeof line, "{\"%s\", 0x%016" PRIx64 "ull, %ld},\n", cases[i].name.c_str(), d.value(),
                      d.events());
        table += line;
        // While recording, the old table is not consulted, so a new case without a row does not
        // stop the run.
        if (record != nullptr) continue;
        const Expected* e = nullptr;
        for (const Expected& x : kExpected)
            if (cases[i].name == x.name) e = &x;
        // A missing row ends the whole test, whereas the two checks below let the remaining cases
        // run and report their own drift.
        ASSERT_NE(e, nullptr) << "no recorded digest for " << cases[i].name;
        EXPECT_EQ(d.events(), e->events) << cases[i].name << ": a different number of calls and values";
        EXPECT_EQ(d.value(), e->digest) << cases[i].name << ": what the engines emit has drifted";
    }
    if (record != nullptr) {
        // Opened after all cases have run, so an interrupted recording leaves the existing table
        // as it was.
        FILE* f = std::fopen(record, "w");
        ASSERT_NE(f, nullptr);
        std::fputs("// Recorded by trace_equivalence_test.cpp; see its head before recording again.\n", f);
        std::fputs(table.c_str(), f);
        std::fclose(f);
    }
}

}  // namespace
