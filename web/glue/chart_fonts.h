// The core font objects that draw one glyph by its code (a big font's
// double-byte code, a Unicode font's code point), which no text reaches in
// every case: the chart drives the core classes directly.
#ifndef SHX_WEB_CHART_FONTS_H
#define SHX_WEB_CHART_FONTS_H

#include <memory>
#include <string>
#include <vector>

#include <shx/shx.h>
#include <shx/text.h>

namespace Vorn {
namespace SHX {
namespace Web {

struct ChartFonts {
    bool unicodeAlone = false;
    SHGeneralFont general;
    SHFont unicode;
    int encodingClass = 0;
};

/// A glyph's geometry in the text API's own form, so that the JavaScript
/// side reads a glyph and a layout the same way.
struct GlyphGeometry {
    std::vector<Text::Segment> segments;
    std::vector<Text::Arc> arcs;
    std::vector<Text::Circle> circles;
    void Clear() {
        segments.clear();
        arcs.clear();
        circles.clear();
    }
};

/// Loads the objects for a font (or pair) the text API has opened; null if
/// the core refuses it.
std::unique_ptr<ChartFonts> LoadChartFonts(const Text::Font& font);

/// Draws the glyph `code` in font units, pen at the origin; `big` picks the
/// big font of a pair. 1 when it drew to its end, 2 when it stopped part of
/// the way, 0 when there is no such glyph.
int DrawGlyph(ChartFonts& fonts, int code, bool big, GlyphGeometry& out);

}  // namespace Web
}  // namespace SHX
}  // namespace Vorn

#endif
