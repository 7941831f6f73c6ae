// The JavaScript side's entry point into the text API: lay out UTF-16 text
// (a JavaScript string's own code units, so the library itself judges lone
// surrogates) with a style and options. The result stays until the next
// layout; the JavaScript side copies what it keeps.
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include <emscripten/emscripten.h>
#include <shx/text.h>

#include "open_fonts.h"

using namespace Vorn::SHX;

// The JavaScript side reads the segments, arcs and circles in place, as rows
// of doubles.
static_assert(sizeof(Text::Segment) == 4 * sizeof(double), "a segment is four doubles");
static_assert(sizeof(Text::Arc) == 9 * sizeof(double), "an arc is nine doubles");
static_assert(sizeof(Text::Circle) == 7 * sizeof(double), "a circle is seven doubles");

namespace {

Text::Result gResult;
std::vector<double> gGlyphs;
std::vector<double> gLines;
std::vector<double> gTotals;
std::vector<std::uint32_t> gMissing;

void PutBox(const Text::Box& b, std::vector<double>& out) {
    if (b.empty()) {
        out.insert(out.end(), {NAN, NAN, NAN, NAN});
    } else {
        out.insert(out.end(), {b.min_x, b.min_y, b.max_x, b.max_y});
    }
}

// Rows of doubles: a glyph is code, line, first segment, segment count, first
// arc, arc count, first circle, circle count, missing, origin x and y,
// advance, ink box; a line is origin x and y, advance, ink box, advance box,
// first glyph, glyph count; the totals are the ink box, the advance box and
// the longest advance. A box is min x, min y, max x, max y (NaN when empty).
void Tabulate(const Text::Result& r) {
    gGlyphs.clear();
    gLines.clear();
    gTotals.clear();
    gGlyphs.reserve(r.glyphs.size() * 16);
    for (const Text::Glyph& g : r.glyphs) {
        gGlyphs.insert(gGlyphs.end(), {double(g.code), double(g.line), double(g.first_segment),
                                       double(g.segment_count), double(g.first_arc), double(g.arc_count),
                                       double(g.first_circle), double(g.circle_count), double(g.missing),
                                       g.origin.x, g.origin.y, g.advance});
        PutBox(g.ink, gGlyphs);
    }
    for (const Text::Line& l : r.lines) {
        gLines.insert(gLines.end(), {l.origin.x, l.origin.y, l.advance});
        PutBox(l.ink, gLines);
        PutBox(l.advance_box, gLines);
        gLines.insert(gLines.end(), {double(l.first_glyph), double(l.glyph_count)});
    }
    PutBox(r.ink, gTotals);
    PutBox(r.advance_box, gTotals);
    gTotals.push_back(r.advance);
    gMissing.assign(r.missing.begin(), r.missing.end());
}

}  // namespace

extern "C" {

/// Lays out `length` UTF-16 code units at `text` with the font `handle`.
/// Angles in degrees; halign and valign as the text API numbers them. The
/// work limit comes as two doubles (JavaScript numbers reach 2^53 exactly).
/// 1 on success; 0 and the failure otherwise (no result then).
EMSCRIPTEN_KEEPALIVE int shxweb_layout(int handle, const char16_t* text, int length, double height,
                                       double widthFactor, double oblique, double rotation, int backward,
                                       int upsideDown, double lineSpacing, int halign, int valign, double x,
                                       double y, double x2, double y2, int escapes, double workLimit,
                                       double workPerCharacter, double tabWidth) {
    gResult = Text::Result();
    Tabulate(gResult);
    const Web::OpenFont* font = Web::FindFont(handle);
    if (font == nullptr) return Web::Fail(static_cast<int>(Text::ErrorCode::kInvalidArgument), "the font was closed");
    Text::Style style;
    style.height = height;
    style.width_factor = widthFactor;
    style.oblique = oblique;
    style.rotation = rotation;
    style.backward = backward != 0;
    style.upside_down = upsideDown != 0;
    style.line_spacing = lineSpacing;
    style.halign = static_cast<Text::HAlign>(halign);
    style.valign = static_cast<Text::VAlign>(valign);
    style.position = Text::Point{x, y};
    style.second = Text::Point{x2, y2};
    Text::Options options;
    options.escapes = escapes != 0;
    options.work_limit = static_cast<std::uint64_t>(workLimit);
    options.work_per_character = static_cast<std::uint64_t>(workPerCharacter);
    options.tab_width = tabWidth;
    Text::Expected<Text::Result> result = Text::Layout(
        font->text, std::u16string_view(text, text ? static_cast<std::size_t>(length) : 0), style, options);
    if (!result) return Web::Fail(result.error());
    gResult = std::move(*result);
    Tabulate(gResult);
    return 1;
}

EMSCRIPTEN_KEEPALIVE const double* shxweb_result_segments() {
    return reinterpret_cast<const double*>(gResult.segments.data());
}
EMSCRIPTEN_KEEPALIVE int shxweb_result_segment_count() { return static_cast<int>(gResult.segments.size()); }
EMSCRIPTEN_KEEPALIVE const double* shxweb_result_arcs() { return reinterpret_cast<const double*>(gResult.arcs.data()); }
EMSCRIPTEN_KEEPALIVE int shxweb_result_arc_count() { return static_cast<int>(gResult.arcs.size()); }
EMSCRIPTEN_KEEPALIVE const double* shxweb_result_circles() {
    return reinterpret_cast<const double*>(gResult.circles.data());
}
EMSCRIPTEN_KEEPALIVE int shxweb_result_circle_count() { return static_cast<int>(gResult.circles.size()); }
EMSCRIPTEN_KEEPALIVE const double* shxweb_result_glyphs() { return gGlyphs.data(); }
EMSCRIPTEN_KEEPALIVE int shxweb_result_glyph_count() { return static_cast<int>(gResult.glyphs.size()); }
EMSCRIPTEN_KEEPALIVE const double* shxweb_result_lines() { return gLines.data(); }
EMSCRIPTEN_KEEPALIVE int shxweb_result_line_count() { return static_cast<int>(gResult.lines.size()); }
EMSCRIPTEN_KEEPALIVE const double* shxweb_result_totals() { return gTotals.data(); }
EMSCRIPTEN_KEEPALIVE const std::uint32_t* shxweb_result_missing() { return gMissing.data(); }
EMSCRIPTEN_KEEPALIVE int shxweb_result_missing_count() { return static_cast<int>(gMissing.size()); }

}  // extern "C"
