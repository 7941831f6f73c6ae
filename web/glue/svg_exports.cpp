// The JavaScript side's entry point into the library's SVG writer: a layout
// the JavaScript side holds (as it copied it out) is handed back and written
// as the C++, C, Python and tool front ends write it.
#include <cstddef>
#include <string>

#include <emscripten/emscripten.h>
#include <shx/output.h>

#include "open_fonts.h"
#include "result_tables.h"

using namespace Vorn::SHX;

namespace {

std::string gSvg;

// Glyph and line ranges that leave their arrays would make the writer read
// outside them.
bool RangesHold(const Text::Result& r) {
    for (const Text::Glyph& g : r.glyphs) {
        if (std::size_t{g.first_segment} + g.segment_count > r.segments.size() ||
            std::size_t{g.first_arc} + g.arc_count > r.arcs.size() ||
            std::size_t{g.first_circle} + g.circle_count > r.circles.size()) {
            return false;
        }
    }
    for (const Text::Line& l : r.lines) {
        if (std::size_t{l.first_glyph} + l.glyph_count > r.glyphs.size()) return false;
    }
    return true;
}

}  // namespace

extern "C" {

/// The SVG document of the layout given as rows (see result_tables.h), with
/// the options: `numbers` holds the view box (4, NaN for none), margin,
/// stroke width and scale; unit, colour, background and title are UTF-8.
/// The document, or null and the failure.
EMSCRIPTEN_KEEPALIVE const char* shxweb_svg(const double* segments, int segmentCount, const double* arcs,
                                            int arcCount, const double* circles, int circleCount,
                                            const double* glyphs, int glyphCount, const double* lines,
                                            int lineCount, const double* totals, const double* numbers,
                                            const char* unit, const char* color, const char* background,
                                            const char* title) {
    if (segmentCount < 0 || arcCount < 0 || circleCount < 0 || glyphCount < 0 || lineCount < 0) {
        Web::Fail(static_cast<int>(Text::ErrorCode::kInvalidArgument), "the layout's counts are negative");
        return nullptr;
    }
    const Text::Result r = Web::Untabulate(segments, segmentCount, arcs, arcCount, circles, circleCount, glyphs,
                                           glyphCount, lines, lineCount, totals);
    if (!RangesHold(r)) {
        Web::Fail(static_cast<int>(Text::ErrorCode::kInvalidArgument),
                  "the layout's glyphs and lines reach past its geometry");
        return nullptr;
    }
    Text::SvgOptions o;
    if (numbers[0] == numbers[0]) {
        o.view.min_x = numbers[0];
        o.view.min_y = numbers[1];
        o.view.max_x = numbers[2];
        o.view.max_y = numbers[3];
    }
    o.margin = numbers[4];
    o.stroke_width = numbers[5];
    o.scale = numbers[6];
    o.unit = unit ? unit : "";
    o.color = color ? color : "";
    o.background = background ? background : "";
    o.title = title ? title : "";
    gSvg = Text::SvgDocument(r, o);
    return gSvg.c_str();
}

}  // extern "C"
