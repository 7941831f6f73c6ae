// The JavaScript side's entry points into the text API: lay out UTF-16 text
// (a JavaScript string's own code units, so the library itself judges lone
// surrogates) or one glyph by its code, with a style and options. The result
// stays until the next layout; the JavaScript side copies what it keeps.
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include <emscripten/emscripten.h>
#include <shx/text.h>

#include "open_fonts.h"
#include "result_tables.h"
#include "style_input.h"

using namespace Vorn::SHX;

namespace {

Text::Result gResult;
Web::ResultTables gTables;

int Keep(Text::Expected<Text::Result>& result) {
    if (!result) return Web::Fail(result.error());
    gResult = std::move(*result);
    Web::Tabulate(gResult, gTables);
    return 1;
}

const Web::OpenFont* Start(int handle) {
    gResult = Text::Result();
    Web::Tabulate(gResult, gTables);
    const Web::OpenFont* font = Web::FindFont(handle);
    if (font == nullptr) Web::Fail(static_cast<int>(Text::ErrorCode::kInvalidArgument), "the font was closed");
    return font;
}

}  // namespace

extern "C" {

/// Lays out `length` UTF-16 code units at `text` with the font `handle` and
/// the style row at `style` (see style_input.h). 1 on success; 0 and the
/// failure otherwise (no result then).
EMSCRIPTEN_KEEPALIVE int shxweb_layout(int handle, const char16_t* text, int length, const double* style) {
    const Web::OpenFont* font = Start(handle);
    if (font == nullptr) return 0;
    Text::Style s;
    Text::Options o;
    Web::ReadStyle(style, s, o);
    Text::Expected<Text::Result> result =
        Text::Layout(font->text, std::u16string_view(text, text ? static_cast<std::size_t>(length) : 0), s, o);
    return Keep(result);
}

/// Lays out the glyph stored under `code` in the normal font or (`big`) the
/// big font, as a chart's cell: 1, or 0 and the failure (no character
/// reaches the code, ...).
EMSCRIPTEN_KEEPALIVE int shxweb_layout_glyph(int handle, unsigned code, int big, const double* style) {
    const Web::OpenFont* font = Start(handle);
    if (font == nullptr) return 0;
    Text::Style s;
    Text::Options o;
    Web::ReadStyle(style, s, o);
    Text::Expected<Text::Result> result = Text::LayoutGlyph(
        font->text, code, s, o, big ? Text::GlyphSource::kBig : Text::GlyphSource::kNormal);
    return Keep(result);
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
EMSCRIPTEN_KEEPALIVE const double* shxweb_result_glyphs() { return gTables.glyphs.data(); }
EMSCRIPTEN_KEEPALIVE int shxweb_result_glyph_count() { return static_cast<int>(gResult.glyphs.size()); }
EMSCRIPTEN_KEEPALIVE const double* shxweb_result_lines() { return gTables.lines.data(); }
EMSCRIPTEN_KEEPALIVE int shxweb_result_line_count() { return static_cast<int>(gResult.lines.size()); }
EMSCRIPTEN_KEEPALIVE const double* shxweb_result_totals() { return gTables.totals.data(); }
EMSCRIPTEN_KEEPALIVE const std::uint32_t* shxweb_result_missing() { return gTables.missing.data(); }
EMSCRIPTEN_KEEPALIVE int shxweb_result_missing_count() { return static_cast<int>(gTables.missing.size()); }

}  // extern "C"
