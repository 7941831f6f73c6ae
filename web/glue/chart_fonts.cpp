/*
 * Draws single glyphs by driving the core font classes directly. Loading picks one of two routes,
 * a lone Unicode font or a general font with an optional big font, and drawing follows the same
 * choice, with a sink turning the core's callbacks into geometry. The text matrix and big font
 * encoding are globals of the core, set before each glyph and put back after it, so two draws must
 * not overlap.
 */
#include "chart_fonts.h"

#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "fontfile/font_file.h"
#include "geometry/xform.h"
#include "shx_limits.h"

namespace Vorn {
namespace SHX {
namespace Web {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The text matrix is library-wide and every placement multiplies onto it:
// each glyph starts from the identity and leaves it so.
void ResetTextMatrix() {
    gTextMatrix.mat = gIdentity;
    gTextMatrix.type = 0;
    gTextInverse.mat = gIdentity;
    gTextInverse.type = 0;
    gTextInverseValid = 1;
}

// Font units, unplaced: circles stay round, so the axes are the radius's.
class GlyphSink : public ASHDraw {
public:
    explicit GlyphSink(GlyphGeometry& out) : out_(out) {}

    void Vector(const shpoint3& from, const shpoint3& to) override {
        out_.segments.push_back(Text::Segment{{from.x, from.y}, {to.x, to.y}});
    }
    void Circle(const shpoint3& centre, double radius, const shpoint3&) override {
        // Written as a negated comparison so that a NaN radius is refused too.
        if (!(radius > 0) || !std::isfinite(radius)) return;
        out_.circles.push_back(Text::Circle{{centre.x, centre.y}, radius, {radius, 0.0}, {0.0, radius}});
    }
    void Arc(const shpoint3& centre, const shpoint3&, const shpoint3&, double radius, double startAngle,
             double endAngle) override {
        // Arcs run counter-clockwise from start to end; an end below the
        // start passes angle 0.
        double sweep = endAngle - startAngle;
        // From 4.712 to 1.571 the difference is -3.142, which becomes 3.142, a half turn through
        // angle 0. Equal angles become a full circle.
        if (sweep <= 0) sweep += kTwoPi;
        if (sweep > kTwoPi) sweep = kTwoPi;
        if (!(sweep > 1e-12) || !(radius > 0) || !std::isfinite(radius)) return;
        // The end is stored as start plus sweep, so it lies above the start and may exceed a full
        // turn: 4.712 to 7.854 in the example above.
        out_.arcs.push_back(Text::Arc{{centre.x, centre.y}, radius, startAngle, startAngle + sweep, {radius, 0.0},
                                      {0.0, radius}});
    }

private:
    GlyphGeometry& out_;
};

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

std::unique_ptr<ChartFonts> LoadChartFonts(const Text::Font& font) {
    auto fonts = std::make_unique<ChartFonts>();
    // A Unicode font paired with a big font takes the general route.
    fonts->unicodeAlone = font.kind() == Text::FontKind::kUnifont && !font.has_big_font();
    bool ok = false;
    if (fonts->unicodeAlone) {
        FILE* f = std::fopen(font.path().c_str(), "rb");
        ok = f != nullptr && fonts->unicode.LoadFont(f);
        if (f) std::fclose(f);
    } else {
        const std::wstring n = Wide(font.path()), b = Wide(font.big_path());
        fonts->general.SetNormalFont(n.c_str());
        if (!font.big_path().empty()) fonts->general.SetExtFont(b.c_str());
        ok = fonts->general.LoadFont();
        // Kept per font because the global is shared; DrawGlyph puts this value back in before
        // drawing.
        fonts->encodingClass = font.big_path().empty() ? 0 : gBigFontEncoding;
    }
    return ok ? std::move(fonts) : nullptr;
}

int DrawGlyph(ChartFonts& f, int code, bool big, GlyphGeometry& out) {
    out.Clear();
    const int savedEncoding = gBigFontEncoding;
    gBigFontEncoding = f.encodingClass;
    GlyphSink sink(out);
    ResetTextMatrix();
    int r = -1;
    if (f.unicodeAlone) {
        f.unicode.SetFontMetrics(0.0, 1.0, shpoint3(0, 0, 0), 1.0, 0.0, 0, nullptr, 0.0, nullptr, nullptr);
        f.unicode.SetFontScaling(1.0);
        f.unicode.SetTexExMode(kDraw);
        f.unicode.SetCursorPos(shpoint3(0, 0, 0));
        r = f.unicode.HasUCGlyph(code) ? f.unicode.DrawUCChar(code, &sink) : -1;
    } else {
        f.general.SetFontMetrics(0.0, 1.0, shpoint3(0, 0, 0), 1.0, 0.0, 0, nullptr, 0.0, nullptr, nullptr);
        SHDrawHandler* h = f.general.AcquireSHDrawHandler();
        if (h != nullptr) {
            h->TextDraw(&sink);
            f.general.SetCursorPos(shpoint3(0, 0, 0), h);
            // DrawShape is called directly here, so the work allowance is set by hand for each
            // glyph.
            h->state->workLeft = kMaxCommandsPerChar;
            // A Unicode font as the normal font of a pair draws through its own engine.
            const bool unicodeNormal = f.general.uniFont != nullptr && !big;
            if (unicodeNormal) f.general.uniFont->SetFontScaling(1.0);
            r = DrawShape(h->state, code, unicodeNormal ? 1 : 0);
            h->Delete();
        }
    }
    ResetTextMatrix();
    gBigFontEncoding = savedEncoding;
    // A glyph that completes without drawing anything, such as a space, still gives 1. After any
    // other result the geometry decides: some strokes give 2, none give 0.
    if (r == 0) return 1;
    const bool drew = !out.segments.empty() || !out.arcs.empty() || !out.circles.empty();
    return drew ? 2 : 0;
}

}  // namespace Web
}  // namespace SHX
}  // namespace Vorn
