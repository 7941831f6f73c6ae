// The page's entry points into the library: load a font pair from files the
// page wrote into the module's file system, lay out lines of text, draw one
// glyph of the chart. Results are plain arrays of doubles that the page reads
// out of the module's memory.
//
// Geometry records, in drawing coordinates:
//   1 x0 y0 x1 y1                          a segment
//   2 cx cy m00 m01 m10 m11 t0 sweep        an arc: c + M (cos t, sin t), t from t0 to t0+sweep
//   3 cx cy m00 m01 m10 m11 0  2pi          a full circle, the same form
//   4 line                                  the lines that follow belong to line `line`
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>
#include <shx/shx.h>

#include "engine/engine.h"
#include "fontfile/font_file.h"
#include "geometry/xform.h"
#include "shx_limits.h"

using namespace Vorn::SHX;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

struct Frame {
    double m00 = 1, m01 = 0, m10 = 0, m11 = 1, tx = 0, ty = 0;
    void Apply(double x, double y, double& ox, double& oy) const {
        ox = m00 * x + m01 * y + tx;
        oy = m10 * x + m11 * y + ty;
    }
};

// The text matrix is library-wide and every placement multiplies onto it:
// each layout starts from the identity.
void ResetTextMatrix() {
    gTextMatrix.mat = gIdentity;
    gTextMatrix.type = 0;
    gTextInverse.mat = gIdentity;
    gTextInverse.type = 0;
    gTextInverseValid = 1;
}

Frame LinearOfTextMatrix() {
    Frame f;
    f.m00 = gTextMatrix.mat.row[0].x;
    f.m01 = gTextMatrix.mat.row[0].y;
    f.m10 = gTextMatrix.mat.row[1].x;
    f.m11 = gTextMatrix.mat.row[1].y;
    return f;
}

class RecordingSink : public ASHDraw {
public:
    std::vector<double>* out = nullptr;
    Frame segments, arcs;

    void Vector(const shpoint3& from, const shpoint3& to) override {
        double x0, y0, x1, y1;
        segments.Apply(from.x, from.y, x0, y0);
        segments.Apply(to.x, to.y, x1, y1);
        out->insert(out->end(), {1, x0, y0, x1, y1});
    }
    void Circle(const shpoint3& centre, double radius, const shpoint3&) override {
        if (!(radius > 0) || !std::isfinite(radius)) return;
        Put(3, centre, radius, 0.0, kTwoPi);
    }
    void Arc(const shpoint3& centre, const shpoint3&, const shpoint3&, double radius, double startAngle,
             double endAngle) override {
        // Arcs run counter-clockwise from start to end; an end below the
        // start passes angle 0.
        double sweep = endAngle - startAngle;
        if (sweep <= 0) sweep += kTwoPi;
        if (sweep > kTwoPi) sweep = kTwoPi;
        if (!(sweep > 1e-12) || !(radius > 0) || !std::isfinite(radius)) return;
        Put(2, centre, radius, startAngle, sweep);
    }

private:
    void Put(int kind, const shpoint3& c, double r, double t0, double sweep) {
        double cx, cy;
        arcs.Apply(c.x, c.y, cx, cy);
        out->insert(out->end(), {double(kind), cx, cy, arcs.m00 * r, arcs.m01 * r, arcs.m10 * r, arcs.m11 * r, t0,
                                 sweep});
    }
};

enum class Engine { kNone, kGeneral, kUnicode };

struct Fonts {
    Engine engine = Engine::kNone;
    SHGeneralFont general;
    SHFont unicode;
    bool hasBig = false;
    int bigEncoding = 0;
};

std::unique_ptr<Fonts> gFonts;
std::string gMessage;
std::vector<double> gGeometry;
std::vector<double> gBoxes;

std::wstring Wide(const std::string& s) {
    return std::wstring(s.begin(), s.end());
}

// 0 none, else the kind code, from the first bytes of the file.
int KindOf(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return -1;
    char head[19] = {};
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (n < 17) return 0;
    if (std::memcmp(head, "Tessarn-86 shapes", 17) == 0) return kKindShapes;
    if (n >= 18 && std::memcmp(head, "Tessarn-86 bigfont", 18) == 0) return kKindBigFont;
    if (n >= 18 && std::memcmp(head, "Tessarn-86 unifont", 18) == 0) return kKindUnifont;
    return 0;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool CheckKind(const std::string& path, bool big) {
    const int kind = KindOf(path);
    if (kind < 0) {
        gMessage = "cannot read " + BaseName(path);
        return false;
    }
    if (kind == 0) {
        gMessage = BaseName(path) + " is not an SHX font";
        return false;
    }
    if (big && kind != kKindBigFont) {
        gMessage = BaseName(path) + " is not a big font; the extended font must be one";
        return false;
    }
    return true;
}

// Lines of UTF-8 to 16-bit units; invalid bytes become U+FFFD.
std::vector<std::vector<wchar_t>> Lines(const char* text) {
    std::vector<std::vector<wchar_t>> lines(1);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        unsigned cp = *p++;
        int more = 0;
        if (cp >= 0xF0 && cp < 0xF8) {
            cp &= 0x07;
            more = 3;
        } else if (cp >= 0xE0) {
            cp &= 0x0F;
            more = 2;
        } else if (cp >= 0xC0) {
            cp &= 0x1F;
            more = 1;
        } else if (cp >= 0x80) {
            cp = 0xFFFD;
        }
        for (; more > 0; --more) {
            if ((*p & 0xC0) != 0x80) {
                cp = 0xFFFD;
                break;
            }
            cp = (cp << 6) | (*p++ & 0x3F);
        }
        if (cp == '\r') continue;
        if (cp == '\n') {
            lines.emplace_back();
        } else if (cp >= 0x10000) {
            cp -= 0x10000;
            lines.back().push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
            lines.back().push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            lines.back().push_back(static_cast<wchar_t>(cp));
        }
    }
    return lines;
}

void PutBox(double minX, double maxX, double minY, double maxY) {
    if (!(minX <= maxX && minY <= maxY)) {
        gBoxes.insert(gBoxes.end(), {NAN, NAN, NAN, NAN});
    } else {
        gBoxes.insert(gBoxes.end(), {minX, maxX, minY, maxY});
    }
}

}  // namespace

extern "C" {

/// Loads the normal font at `normal` (and the big font at `big` when it is
/// not empty), both paths in the module's file system. 1 on success; 0 and a
/// message otherwise, the fonts loaded before staying in use.
EMSCRIPTEN_KEEPALIVE int shxweb_load(const char* normal, const char* big) {
    gMessage.clear();
    const std::string normalPath = normal ? normal : "", bigPath = big ? big : "";
    if (!CheckKind(normalPath, false)) return 0;
    if (!bigPath.empty() && !CheckKind(bigPath, true)) return 0;
    auto fonts = std::make_unique<Fonts>();
    const int kind = KindOf(normalPath);
    if (kind == kKindUnifont && bigPath.empty()) {
        FILE* f = std::fopen(normalPath.c_str(), "rb");
        const bool ok = f != nullptr && fonts->unicode.LoadFont(f);
        if (f) std::fclose(f);
        if (!ok) {
            gMessage = BaseName(normalPath) + " is damaged: the library could not load it";
            return 0;
        }
        fonts->engine = Engine::kUnicode;
    } else {
        const std::wstring n = Wide(normalPath), b = Wide(bigPath);
        fonts->general.SetNormalFont(n.c_str());
        if (!bigPath.empty()) fonts->general.SetExtFont(b.c_str());
        if (!fonts->general.LoadFont()) {
            gMessage = BaseName(normalPath) + (bigPath.empty() ? "" : " with " + BaseName(bigPath)) +
                       " is damaged: the library could not load it";
            return 0;
        }
        fonts->engine = Engine::kGeneral;
        fonts->hasBig = !bigPath.empty();
        fonts->bigEncoding = gBigFontEncoding;
    }
    gFonts = std::move(fonts);
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* shxweb_message() { return gMessage.c_str(); }

EMSCRIPTEN_KEEPALIVE int shxweb_ascent() {
    if (!gFonts) return 0;
    return gFonts->engine == Engine::kUnicode ? gFonts->unicode.GetFontAscent() : gFonts->general.GetFontAscent();
}

EMSCRIPTEN_KEEPALIVE int shxweb_descent() {
    if (!gFonts) return 0;
    return gFonts->engine == Engine::kUnicode ? gFonts->unicode.GetFontDescent() : gFonts->general.GetFontDescent();
}

/// The encoding class the big font's name gives (0 none).
EMSCRIPTEN_KEEPALIVE int shxweb_encoding() { return gFonts ? gFonts->bigEncoding : 0; }

/// Lays out `text` (UTF-8, lines split at '\n') with the first line's
/// baseline starting at the origin; angles in degrees. 1 on success.
EMSCRIPTEN_KEEPALIVE int shxweb_layout(const char* text, double height, double rotationDeg, double widthFactor,
                                       double obliqueDeg, int backward, int upsideDown, double lineSpacing) {
    gGeometry.clear();
    gBoxes.clear();
    if (!gFonts || text == nullptr) return 0;
    Fonts& f = *gFonts;
    gBigFontEncoding = f.bigEncoding;
    const double rotation = rotationDeg * kPi / 180.0, oblique = obliqueDeg * kPi / 180.0;
    const int flags = (backward ? kGenBackward : 0) | (upsideDown ? kGenUpsideDown : 0);
    const int ascent = shxweb_ascent();
    const double scale = height / (ascent > 0 ? ascent : 1);
    const shpoint3 origin(0, 0, 0);
    const auto lines = Lines(text);

    RecordingSink sink;
    sink.out = &gGeometry;
    double allMinX = 1e10, allMaxX = -1e10, allMinY = 1e10, allMaxY = -1e10;
    auto lineStart = [&](size_t i, double& x, double& y) {
        const double step = double(i) * lineSpacing * height;
        x = step * std::sin(rotation);
        y = -step * std::cos(rotation);
    };
    auto widen = [&](double a, double b, double c, double d) {
        PutBox(a, b, c, d);
        if (a <= b && c <= d) {
            allMinX = std::min(allMinX, a);
            allMaxX = std::max(allMaxX, b);
            allMinY = std::min(allMinY, c);
            allMaxY = std::max(allMaxY, d);
        }
    };

    ResetTextMatrix();
    const bool enginePlacesItself = f.engine == Engine::kUnicode || (f.general.uniFont != nullptr && !f.hasBig);
    if (enginePlacesItself) {
        // The Unicode engine places its arcs with its unit length alone, so
        // it draws upright at unit height and the page maps all of its
        // geometry with the rest of the placement.
        SHFont& engine = f.engine == Engine::kUnicode ? f.unicode : *f.general.uniFont;
        engine.SetFontMetrics(rotation, 1.0, origin, widthFactor, oblique, flags, nullptr, 0.0, nullptr, nullptr);
        Frame frame = LinearOfTextMatrix();
        ResetTextMatrix();
        if (f.engine == Engine::kUnicode) {
            engine.SetFontMetrics(0.0, 1.0, origin, 1.0, 0.0, 0, nullptr, 0.0, nullptr, nullptr);
        } else {
            f.general.SetFontMetrics(0.0, 1.0, origin, 1.0, 0.0, 0, nullptr, 0.0, nullptr, nullptr);
        }
        engine.SetFontScaling(1.0 / scale);
        sink.segments = sink.arcs = frame;
        const double det = frame.m00 * frame.m11 - frame.m01 * frame.m10;
        for (size_t i = 0; i < lines.size(); ++i) {
            double x, y;
            lineStart(i, x, y);
            // The line's start in the engine's own upright coordinates.
            const double lx = (frame.m11 * x - frame.m01 * y) / det, ly = (-frame.m10 * x + frame.m00 * y) / det;
            gGeometry.insert(gGeometry.end(), {4, double(i)});
            const size_t first = gGeometry.size();
            std::vector<wchar_t> units = lines[i];
            units.push_back(0);
            const double base = engine.GetVLenBase();
            if (f.engine == Engine::kUnicode) {
                engine.SetTexExMode(kDraw);
                engine.SetCursorPos(shpoint3(lx, ly, 0));
                engine.DrawUCText(units.data(), true, false, &sink);
            } else {
                SHDrawHandler* h = f.general.AcquireSHDrawHandler();
                h->TextDraw(&sink);
                f.general.SetCursorPos(shpoint3(lx, ly, 0), h);
                for (size_t k = 0; k + 1 < units.size(); ++k) f.general.DrawChar(units[k], h);
                h->Delete();
            }
            engine.SetVLenBase(base);
            // The line's box: what it drew.
            double a = 1e10, b = -1e10, c = 1e10, d = -1e10;
            for (size_t k = first; k < gGeometry.size();) {
                const int kind = int(gGeometry[k]);
                if (kind == 1) {
                    for (int e = 0; e < 2; ++e) {
                        a = std::min(a, gGeometry[k + 1 + 2 * e]);
                        b = std::max(b, gGeometry[k + 1 + 2 * e]);
                        c = std::min(c, gGeometry[k + 2 + 2 * e]);
                        d = std::max(d, gGeometry[k + 2 + 2 * e]);
                    }
                    k += 5;
                } else {
                    const double* r = &gGeometry[k];
                    const double rx = std::hypot(r[3], r[4]), ry = std::hypot(r[5], r[6]);
                    a = std::min(a, r[1] - rx);
                    b = std::max(b, r[1] + rx);
                    c = std::min(c, r[2] - ry);
                    d = std::max(d, r[2] + ry);
                    k += 9;
                }
            }
            widen(a, b, c, d);
        }
    } else {
        f.general.SetFontMetrics(rotation, scale, origin, widthFactor, oblique, flags, nullptr, 0.0, nullptr, nullptr);
        // Segments arrive placed; arcs in the plane of the text.
        sink.arcs = LinearOfTextMatrix();
        for (size_t i = 0; i < lines.size(); ++i) {
            double x, y;
            lineStart(i, x, y);
            gGeometry.insert(gGeometry.end(), {4, double(i)});
            SHDrawHandler* h = f.general.AcquireSHDrawHandler();
            if (h == nullptr) break;
            h->TextDraw(&sink);
            f.general.SetTexExMode(kDraw, h);
            f.general.SetCursorPos(shpoint3(x, y, 0), h);
            for (wchar_t u : lines[i]) f.general.DrawChar(u, h);
            h->Delete();
            // Measured by a fresh handler, whose pen and last move both sit
            // at the insertion point, then moved to the line's start.
            SHDrawHandler* m = f.general.AcquireSHDrawHandler();
            f.general.SetTexExMode(kMeasureAll, m);
            for (wchar_t u : lines[i]) f.general.DrawChar(u, m);
            double a = 1e10, b = -1e10, c = 1e10, d = -1e10;
            f.general.GetExtents(a, b, c, d, m);
            m->Delete();
            if (a <= b && c <= d) widen(a + x, b + x, c + y, d + y);
            else widen(a, b, c, d);
        }
    }
    ResetTextMatrix();
    PutBox(allMinX, allMaxX, allMinY, allMaxY);
    return 1;
}

EMSCRIPTEN_KEEPALIVE const double* shxweb_geometry() { return gGeometry.data(); }
EMSCRIPTEN_KEEPALIVE int shxweb_geometry_length() { return int(gGeometry.size()); }
/// Per line minX maxX minY maxY (NaN for an empty line), then the whole text's.
EMSCRIPTEN_KEEPALIVE const double* shxweb_boxes() { return gBoxes.data(); }
EMSCRIPTEN_KEEPALIVE int shxweb_boxes_length() { return int(gBoxes.size()); }

/// Draws the shape with `code` of the loaded font in font units, pen at the
/// origin; `big` picks the big font of a pair. 1 when it drew.
EMSCRIPTEN_KEEPALIVE int shxweb_glyph(int code, int big) {
    gGeometry.clear();
    gBoxes.clear();
    if (!gFonts) return 0;
    Fonts& f = *gFonts;
    gBigFontEncoding = f.bigEncoding;
    RecordingSink sink;
    sink.out = &gGeometry;
    ResetTextMatrix();
    int r = -1;
    if (f.engine == Engine::kUnicode) {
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
            const bool unicodeNormal = f.general.uniFont != nullptr && !big;
            if (unicodeNormal) f.general.uniFont->SetFontScaling(1.0);
            r = DrawShape(h->state, code, unicodeNormal ? 1 : 0);
            h->Delete();
        }
        (void)big;
    }
    ResetTextMatrix();
    return r == 0 ? 1 : 0;
}

}  // extern "C"
