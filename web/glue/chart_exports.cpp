// The page's entry points for the chart: one glyph by its code, in font
// units with the pen at the origin, and the big font's encoding class.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>
#include <shx/shx.h>

#include "chart_fonts.h"
#include "engine/engine.h"
#include "fontfile/font_file.h"
#include "geometry/xform.h"
#include "geometry_records.h"
#include "shx_limits.h"

using namespace Vorn::SHX;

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

class RecordingSink : public ASHDraw {
public:
    explicit RecordingSink(std::vector<double>& out) : out_(out) {}

    void Vector(const shpoint3& from, const shpoint3& to) override {
        out_.insert(out_.end(), {double(Web::kSegmentRecord), from.x, from.y, to.x, to.y});
    }
    void Circle(const shpoint3& centre, double radius, const shpoint3&) override {
        if (!(radius > 0) || !std::isfinite(radius)) return;
        Put(Web::kCircleRecord, centre, radius, 0.0, kTwoPi);
    }
    void Arc(const shpoint3& centre, const shpoint3&, const shpoint3&, double radius, double startAngle,
             double endAngle) override {
        // Arcs run counter-clockwise from start to end; an end below the
        // start passes angle 0.
        double sweep = endAngle - startAngle;
        if (sweep <= 0) sweep += kTwoPi;
        if (sweep > kTwoPi) sweep = kTwoPi;
        if (!(sweep > 1e-12) || !(radius > 0) || !std::isfinite(radius)) return;
        Put(Web::kArcRecord, centre, radius, startAngle, sweep);
    }

private:
    void Put(Web::RecordKind kind, const shpoint3& c, double r, double t0, double sweep) {
        out_.insert(out_.end(), {double(kind), c.x, c.y, r, 0.0, 0.0, r, t0, sweep});
    }
    std::vector<double>& out_;
};

struct ChartFonts {
    bool unicodeAlone = false;
    SHGeneralFont general;
    SHFont unicode;
    int encodingClass = 0;
};

std::unique_ptr<ChartFonts> gChart;
std::vector<double> gGlyph;

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

namespace Vorn {
namespace SHX {
namespace Web {

bool LoadChartFonts(const std::string& normal, const std::string& big, bool unicodeAlone) {
    auto fonts = std::make_unique<ChartFonts>();
    fonts->unicodeAlone = unicodeAlone;
    bool ok = false;
    if (unicodeAlone) {
        FILE* f = std::fopen(normal.c_str(), "rb");
        ok = f != nullptr && fonts->unicode.LoadFont(f);
        if (f) std::fclose(f);
    } else {
        const std::wstring n = Wide(normal), b = Wide(big);
        fonts->general.SetNormalFont(n.c_str());
        if (!big.empty()) fonts->general.SetExtFont(b.c_str());
        ok = fonts->general.LoadFont();
        fonts->encodingClass = big.empty() ? 0 : gBigFontEncoding;
    }
    if (ok) gChart = std::move(fonts);
    return ok;
}

}  // namespace Web
}  // namespace SHX
}  // namespace Vorn

extern "C" {

/// The encoding class the big font's name gives (0 without a big font).
EMSCRIPTEN_KEEPALIVE int shxweb_encoding() { return gChart ? gChart->encodingClass : 0; }

/// Draws the glyph with `code` in font units, pen at the origin; `big` picks
/// the big font of a pair. 1 when it drew to its end, 2 when it stopped part
/// of the way, 0 when there is no such glyph; what it drew is in
/// shxweb_glyph_records.
EMSCRIPTEN_KEEPALIVE int shxweb_glyph(int code, int big) {
    gGlyph.clear();
    if (!gChart) return 0;
    ChartFonts& f = *gChart;
    const int savedEncoding = gBigFontEncoding;
    gBigFontEncoding = f.encodingClass;
    RecordingSink sink(gGlyph);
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
    if (r == 0) return 1;
    return gGlyph.empty() ? 0 : 2;
}

EMSCRIPTEN_KEEPALIVE const double* shxweb_glyph_records() { return gGlyph.data(); }
EMSCRIPTEN_KEEPALIVE int shxweb_glyph_records_length() { return static_cast<int>(gGlyph.size()); }

}  // extern "C"
