/*
 * Loads either a lone Unicode font or a normal font with an optional big font, sets one placement
 * for it, then measures or draws text through the library. Load comes first, since it picks the
 * engine and reads the ascent that Place turns into a scale; Measure and Draw then branch on that
 * same choice. Measuring runs the same character calls as drawing, but in a measuring mode and
 * without a sink, so both follow one path through the font. Unit lengths that a text may change
 * are saved and put back around each run.
 */
#include "text_layout.h"

#include <cstdio>

#include "quiet_stdout.h"
#include "text_units.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// Turns the library's four limits into Extents. An inverted pair on either axis adds no point, so
// the result stays empty instead of becoming a huge box.
Extents BoxFrom(double minX, double maxX, double minY, double maxY) {
    Extents e;
    // The library reports an empty box as minimum 1e10 and maximum -1e10.
    if (minX <= maxX && minY <= maxY) {
        e.Add(minX, minY);
        e.Add(maxX, maxY);
    }
    return e;
}

// DrawUCText gets a bare pointer with no length, so the text needs a closing 0. An empty text
// becomes a single 0.
std::vector<wchar_t> Terminated(const std::vector<wchar_t>& units) {
    std::vector<wchar_t> text(units);
    text.push_back(0);
    return text;
}

}  // namespace

// A Unicode font, when given, wins: the normal and big fonts are then not looked at. On failure
// error says why and the result is false. Font kinds are checked before the library is asked to
// load anything, so a wrong kind gets its own message.
bool TextLayout::Load(const FontSelection& fonts, std::string& error) {
    if (!fonts.unicode.empty()) {
        if (!ReadFontFile(fonts.unicode, normalInfo_, error)) return false;
        if (normalInfo_.kind != FontKind::kUnifont) {
            error = fonts.unicode + " is a " + KindName(normalInfo_.kind) + ", not a Unicode font";
            return false;
        }
        FILE* f = std::fopen(fonts.unicode.c_str(), "rb");
        if (f == nullptr) {
            error = "cannot open " + fonts.unicode;
            return false;
        }
        // Declared outside the block so the result outlives quiet, which is destroyed as soon as
        // the load returns.
        bool loaded;
        {
            QuietStdout quiet;
            loaded = unicode_.LoadFont(f);
        }
        std::fclose(f);
        if (!loaded) {
            error = "the library could not load the Unicode font " + fonts.unicode;
            return false;
        }
        // Set only after a successful load, because it sends every later Place, Measure and Draw
        // to unicode_ instead of general_.
        unicodeEngine_ = true;
        ascent_ = unicode_.GetFontAscent();
        descent_ = unicode_.GetFontDescent();
        return true;
    }

    if (!ReadFontFile(fonts.normal, normalInfo_, error)) return false;
    if (normalInfo_.kind == FontKind::kShapes && normalInfo_.firstCode != 0) {
        error = fonts.normal + " is a shape file (its codes start at " + std::to_string(normalInfo_.firstCode) +
                ", not 0), not a text font";
        return false;
    }
    if (normalInfo_.kind == FontKind::kUnifont && normalInfo_.encoding == 2) {
        error = fonts.normal + " is a collection of shapes (encoding 2), not a text font";
        return false;
    }
    if (!fonts.big.empty()) {
        if (!ReadFontFile(fonts.big, bigInfo_, error)) return false;
        if (bigInfo_.kind != FontKind::kBigFont) {
            error = fonts.big + " is a " + KindName(bigInfo_.kind) + "; the extended font must be a big font";
            return false;
        }
        hasBig_ = true;
    }
    // Both strings are named locals so that the pointers passed below stay valid until LoadFont
    // has run.
    const std::wstring normalPath = WidePath(fonts.normal);
    const std::wstring bigPath = WidePath(fonts.big);
    general_.SetNormalFont(normalPath.c_str());
    if (hasBig_) general_.SetExtFont(bigPath.c_str());
    bool loaded;
    {
        QuietStdout quiet;
        loaded = general_.LoadFont();
    }
    if (!loaded) {
        error = "the library could not load " + fonts.normal + (hasBig_ ? " with the big font " + fonts.big : "");
        return false;
    }
    ascent_ = general_.GetFontAscent();
    descent_ = general_.GetFontDescent();
    return true;
}

void TextLayout::Place(const Placement& p) {
    // A second SetFontMetrics would multiply onto the first placement.
    if (placed_) return;
    placed_ = true;
    // Scale is drawing units per font unit: height 10 with ascent 20 gives 0.5. An ascent of zero
    // or less counts as 1, which avoids dividing by zero.
    const double fontUnits = ascent_ > 0 ? ascent_ : 1;
    const double scale = p.height / fontUnits;
    const shpoint3 origin(p.x, p.y, 0.0);
    const int flags = p.GenFlags();
    // The second case is a Unicode font loaded as the normal font without a big font; general_
    // then draws through its inner engine. With a big font the pair takes the matrix path below.
    if (unicodeEngine_ || (general_.uniFont != nullptr && !hasBig_)) {
        // The Unicode engine sizes arcs by its unit length alone, not by the
        // text matrix; so the height goes into the unit length (the font
        // scaling divides it) and the matrix keeps unit height, which keeps
        // arcs and strokes the same size.
        SHFont& engine = unicodeEngine_ ? unicode_ : *general_.uniFont;
        if (unicodeEngine_) {
            engine.SetFontMetrics(p.rotation, 1.0, origin, p.widthFactor, p.oblique, flags, nullptr, 0.0,
                                  nullptr, nullptr);
        } else {
            general_.SetFontMetrics(p.rotation, 1.0, origin, p.widthFactor, p.oblique, flags, nullptr, 0.0,
                                    nullptr, nullptr);
        }
        // With scale 0.5 this passes 2, and dividing the unit length by 2 halves the text.
        engine.SetFontScaling(1.0 / scale);
        arcFrame_ = Linear2();
        return;
    }
    // Here the height does go into the matrix, so arcFrame_ is built from the same scale,
    // rotation, width and slant.
    general_.SetFontMetrics(p.rotation, scale, origin, p.widthFactor, p.oblique, flags, nullptr, 0.0, nullptr,
                            nullptr);
    arcFrame_ = PlacementMatrix(p.rotation, scale, p.widthFactor, p.oblique, flags, true);
}

Extents TextLayout::Measure(double x, double y, const std::vector<wchar_t>& units, bool strokesOnly) {
    return unicodeEngine_ ? MeasureUnicode(x, y, units, strokesOnly) : MeasureGeneral(x, y, units, strokesOnly);
}

// The handler gets no sink here. The box must be read before Delete releases the handler that
// holds it.
Extents TextLayout::MeasureGeneral(double x, double y, const std::vector<wchar_t>& units, bool strokesOnly) {
    // A fresh handler copies the template's box, which SetFontMetrics left
    // empty. InitTextExt is not used on it: it would put (0, 0) in the box.
    SHDrawHandler* h = general_.AcquireSHDrawHandler();
    if (h == nullptr) return Extents();
    SHFont* engine = general_.uniFont;
    // Drawing can change the unit length of a Unicode engine, so it is saved here and put back
    // after the last character.
    const double base = engine != nullptr ? engine->GetVLenBase() : 0.0;
    // A Unicode normal font keeps its box in its own engine: empty it there.
    if (engine != nullptr) general_.InitTextExt(h);
    general_.SetTexExMode(strokesOnly ? kMeasureStrokes : kMeasureAll, h);
    general_.SetCursorPos(shpoint3(x, y, 0.0), h);
    for (wchar_t u : units) general_.DrawChar(u, h);
    // Starting inverted means that limits left untouched come out of BoxFrom as an empty box.
    double minX = 1e10, maxX = -1e10, minY = 1e10, maxY = -1e10;
    general_.GetExtents(minX, maxX, minY, maxY, h);
    general_.SetTexExMode(kDraw, h);
    h->Delete();
    if (engine != nullptr) engine->SetVLenBase(base);
    return BoxFrom(minX, maxX, minY, maxY);
}

Extents TextLayout::MeasureUnicode(double x, double y, const std::vector<wchar_t>& units, bool strokesOnly) {
    // The box lives in the engine and would otherwise still include the previous text.
    unicode_.InitTextExt();
    unicode_.SetCursorPos(shpoint3(x, y, 0.0));
    unicode_.SetTexExMode(strokesOnly ? kMeasureStrokes : kMeasureAll);
    DrawUnicodeText(units, nullptr);
    unicode_.SetTexExMode(kDraw);
    double minX = 1e10, maxX = -1e10, minY = 1e10, maxY = -1e10;
    unicode_.GetExtents(minX, maxX, minY, maxY);
    return BoxFrom(minX, maxX, minY, maxY);
}

int TextLayout::DrawUnicodeText(const std::vector<wchar_t>& units, ASHDraw* sink) {
    // Codes 3 and 4 change the engine's unit length for every later call;
    // measuring and drawing the same text must agree, so each call starts
    // from the same length.
    const double base = unicode_.GetVLenBase();
    const std::vector<wchar_t> text = Terminated(units);
    const int n = unicode_.DrawUCText(text.data(), true, !escapes_, sink);
    unicode_.SetVLenBase(base);
    return n;
}

// Without a handler nothing is drawn and the caller is not told.
void TextLayout::Draw(double x, double y, const std::vector<wchar_t>& units, ASHDraw* sink) {
    if (unicodeEngine_) {
        unicode_.SetTexExMode(kDraw);
        unicode_.SetCursorPos(shpoint3(x, y, 0.0));
        DrawUnicodeText(units, sink);
        return;
    }
    SHDrawHandler* h = general_.AcquireSHDrawHandler();
    if (h == nullptr) return;
    SHFont* engine = general_.uniFont;
    const double base = engine != nullptr ? engine->GetVLenBase() : 0.0;
    // The sink must be attached before the first DrawChar, which takes no sink of its own.
    h->TextDraw(sink);
    general_.SetTexExMode(kDraw, h);
    general_.SetCursorPos(shpoint3(x, y, 0.0), h);
    for (wchar_t u : units) general_.DrawChar(u, h);
    h->Delete();
    if (engine != nullptr) engine->SetVLenBase(base);
}

// A null sink measures and returns the glyph's box; with a sink the glyph is drawn and the
// returned box is empty. It works on unicode_ alone, so it needs a font loaded through
// fonts.unicode.
Extents TextLayout::DrawCode(double x, double y, unsigned code, ASHDraw* sink, bool* drawn) {
    Extents box;
    const double base = unicode_.GetVLenBase();
    if (sink == nullptr) unicode_.InitTextExt();
    unicode_.SetCursorPos(shpoint3(x, y, 0.0));
    unicode_.SetTexExMode(sink == nullptr ? kMeasureAll : kDraw);
    const int r = unicode_.DrawUCChar(static_cast<int>(code), sink);
    unicode_.SetTexExMode(kDraw);
    if (sink == nullptr) {
        double minX = 1e10, maxX = -1e10, minY = 1e10, maxY = -1e10;
        unicode_.GetExtents(minX, maxX, minY, maxY);
        box = BoxFrom(minX, maxX, minY, maxY);
    }
    // One code can alter the unit length too, so the next call must not inherit it.
    unicode_.SetVLenBase(base);
    if (drawn != nullptr) *drawn = r == 0;
    return box;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
