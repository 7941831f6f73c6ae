#include "layout/text_layout.h"

#include <cstdio>

#include "layout/quiet_stdout.h"
#include "output/canvas_sink.h"
#include "layout/text_units.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

Extents BoxFrom(double minX, double maxX, double minY, double maxY) {
    Extents e;
    // The library reports an empty box as minimum 1e10 and maximum -1e10.
    if (minX <= maxX && minY <= maxY) {
        e.Add(minX, minY);
        e.Add(maxX, maxY);
    }
    return e;
}

Extents Moved(const Extents& b, double dx, double dy) {
    Extents m = b;
    if (!m.empty) {
        m.minX += dx;
        m.maxX += dx;
        m.minY += dy;
        m.maxY += dy;
    }
    return m;
}

std::vector<wchar_t> Terminated(const std::vector<wchar_t>& units) {
    std::vector<wchar_t> text(units);
    text.push_back(0);
    return text;
}

}  // namespace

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
    const double fontUnits = ascent_ > 0 ? ascent_ : 1;
    const double scale = p.height / fontUnits;
    const shpoint3 origin(p.x, p.y, 0.0);
    const int flags = p.GenFlags();
    insertX_ = p.x;
    insertY_ = p.y;
    toolPlaced_ = unicodeEngine_ || (general_.uniFont != nullptr && !hasBig_);
    if (toolPlaced_) {
        // Upright and unscaled in the library (height 1 with width 1 leaves
        // the text matrix as it is); the font scaling divides the unit
        // length, so strokes and arcs alike come out `scale` per font unit.
        SHFont& engine = unicodeEngine_ ? unicode_ : *general_.uniFont;
        if (unicodeEngine_) {
            engine.SetFontMetrics(0.0, 1.0, origin, 1.0, 0.0, 0, nullptr, 0.0, nullptr, nullptr);
        } else {
            general_.SetFontMetrics(0.0, 1.0, origin, 1.0, 0.0, 0, nullptr, 0.0, nullptr, nullptr);
        }
        engine.SetFontScaling(1.0 / scale);
        // The rest of the placement, about the insertion point.
        Affine2 t;
        t.m = PlacementMatrix(p.rotation, 1.0, p.widthFactor, p.oblique, flags, false);
        t.tx = p.x - (t.m.m00 * p.x + t.m.m01 * p.y);
        t.ty = p.y - (t.m.m10 * p.x + t.m.m11 * p.y);
        segmentFrame_ = t;
        arcFrame_ = t;
        toLibrary_ = t.Inverse();
        return;
    }
    general_.SetFontMetrics(p.rotation, scale, origin, p.widthFactor, p.oblique, flags, nullptr, 0.0, nullptr, nullptr);
    // Segments arrive placed; arcs arrive in the plane of the text, which
    // the text matrix (the placement just made) maps without translation.
    arcFrame_.m = PlacementMatrix(p.rotation, scale, p.widthFactor, p.oblique, flags, true);
}

Extents TextLayout::Measure(double x, double y, const std::vector<wchar_t>& units, bool strokesOnly) {
    if (!toolPlaced_) return MeasureGeneral(x, y, units, strokesOnly);
    // Strokes: the drawn geometry's own box (the engine's box would hold
    // each arc's enclosing quadrilateral, before the tool's placement).
    // Everything: the engine's box with its pen-up moves, placed, and the
    // geometry.
    Extents box = GeometryBox(x, y, units);
    if (!strokesOnly) box.Add(ToDrawing(LibraryBox(x, y, units, false)));
    return box;
}

Extents TextLayout::LibraryBox(double x, double y, const std::vector<wchar_t>& units, bool strokesOnly) {
    double lx = x, ly = y;
    toLibrary_.Apply(x, y, lx, ly);
    return unicodeEngine_ ? MeasureUnicode(lx, ly, units, strokesOnly) : MeasureGeneral(lx, ly, units, strokesOnly);
}

Extents TextLayout::GeometryBox(double x, double y, const std::vector<wchar_t>& units) {
    CanvasSink bounds(segmentFrame_, arcFrame_, nullptr);
    Draw(x, y, units, &bounds);
    return bounds.Ink();
}

Extents TextLayout::ToDrawing(const Extents& b) const {
    Extents out;
    if (b.empty) return out;
    const double xs[2] = {b.minX, b.maxX}, ys[2] = {b.minY, b.maxY};
    for (double px : xs) {
        for (double py : ys) {
            double ox, oy;
            segmentFrame_.Apply(px, py, ox, oy);
            out.Add(ox, oy);
        }
    }
    return out;
}

// Both engines widen a measured box, at a pen-down command, by the pen and
// by the end of the last move; SetCursorPos moves the pen but leaves that end
// where it was. So each text is measured where pen and end agree (the
// insertion point of a fresh handler, or the origin after InitTextExt) and
// the box is moved to the pen position asked for: the geometry only depends
// on where the pen starts.
Extents TextLayout::MeasureGeneral(double x, double y, const std::vector<wchar_t>& units, bool strokesOnly) {
    // A fresh handler copies the template's box, which SetFontMetrics left
    // empty. InitTextExt is not used on it: it would put (0, 0) in the box.
    SHDrawHandler* h = general_.AcquireSHDrawHandler();
    if (h == nullptr) return Extents();
    SHFont* engine = general_.uniFont;
    const double base = engine != nullptr ? engine->GetVLenBase() : 0.0;
    double ox = insertX_, oy = insertY_;
    if (engine != nullptr) {
        // A Unicode normal font keeps its box (and the end of its last move)
        // in its own engine: InitTextExt empties the box and puts both at
        // the origin.
        general_.InitTextExt(h);
        ox = oy = 0.0;
        general_.SetCursorPos(shpoint3(0.0, 0.0, 0.0), h);
    }
    general_.SetTexExMode(strokesOnly ? kMeasureStrokes : kMeasureAll, h);
    for (wchar_t u : units) general_.DrawChar(u, h);
    double minX = 1e10, maxX = -1e10, minY = 1e10, maxY = -1e10;
    general_.GetExtents(minX, maxX, minY, maxY, h);
    general_.SetTexExMode(kDraw, h);
    h->Delete();
    if (engine != nullptr) engine->SetVLenBase(base);
    return Moved(BoxFrom(minX, maxX, minY, maxY), x - ox, y - oy);
}

Extents TextLayout::MeasureUnicode(double x, double y, const std::vector<wchar_t>& units, bool strokesOnly) {
    unicode_.InitTextExt();
    unicode_.SetTexExMode(strokesOnly ? kMeasureStrokes : kMeasureAll);
    DrawUnicodeText(units, nullptr);
    unicode_.SetTexExMode(kDraw);
    double minX = 1e10, maxX = -1e10, minY = 1e10, maxY = -1e10;
    unicode_.GetExtents(minX, maxX, minY, maxY);
    return Moved(BoxFrom(minX, maxX, minY, maxY), x, y);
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

void TextLayout::Draw(double x, double y, const std::vector<wchar_t>& units, ASHDraw* sink) {
    double lx = x, ly = y;
    if (toolPlaced_) toLibrary_.Apply(x, y, lx, ly);
    if (unicodeEngine_) {
        unicode_.SetTexExMode(kDraw);
        unicode_.SetCursorPos(shpoint3(lx, ly, 0.0));
        DrawUnicodeText(units, sink);
        return;
    }
    DrawGeneral(lx, ly, units, sink);
}

void TextLayout::DrawGeneral(double x, double y, const std::vector<wchar_t>& units, ASHDraw* sink) {
    SHDrawHandler* h = general_.AcquireSHDrawHandler();
    if (h == nullptr) return;
    SHFont* engine = general_.uniFont;
    const double base = engine != nullptr ? engine->GetVLenBase() : 0.0;
    h->TextDraw(sink);
    general_.SetTexExMode(kDraw, h);
    general_.SetCursorPos(shpoint3(x, y, 0.0), h);
    // A canvas gets each glyph's strokes as one path.
    CanvasSink* glyphPaths = dynamic_cast<CanvasSink*>(sink);
    for (wchar_t u : units) {
        general_.DrawChar(u, h);
        if (glyphPaths == nullptr) continue;
        glyphPaths->EndPath();
        if (glyphPaths->Exceeded()) break;
    }
    h->Delete();
    if (engine != nullptr) engine->SetVLenBase(base);
}

Extents TextLayout::DrawCode(double x, double y, unsigned code, ASHDraw* sink, bool* drawn) {
    double lx = x, ly = y;
    toLibrary_.Apply(x, y, lx, ly);
    Extents box;
    const double base = unicode_.GetVLenBase();
    if (sink == nullptr) {
        // Measured at the origin, where InitTextExt puts pen and last move
        // alike (see MeasureGeneral).
        unicode_.InitTextExt();
    } else {
        unicode_.SetCursorPos(shpoint3(lx, ly, 0.0));
    }
    unicode_.SetTexExMode(sink == nullptr ? kMeasureAll : kDraw);
    const int r = unicode_.DrawUCChar(static_cast<int>(code), sink);
    unicode_.SetTexExMode(kDraw);
    if (sink == nullptr) {
        double minX = 1e10, maxX = -1e10, minY = 1e10, maxY = -1e10;
        unicode_.GetExtents(minX, maxX, minY, maxY);
        box = ToDrawing(Moved(BoxFrom(minX, maxX, minY, maxY), lx, ly));
    }
    unicode_.SetVLenBase(base);
    if (drawn != nullptr) *drawn = r == 0;
    return box;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
