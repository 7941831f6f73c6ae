// The page's entry points into the text API: open a font (or a pair) from
// files the page wrote into the module's file system, and lay out text with a
// style. Results stay valid until the next call.
#include <memory>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>
#include <shx/text.h>

#include "chart_fonts.h"
#include "geometry_records.h"
#include "json_text.h"

using namespace Vorn::SHX;

namespace {

std::unique_ptr<Text::Font> gFont;
std::string gMessage;
std::vector<double> gGeometry;
std::vector<double> gBoxes;
std::string gMissing;

}  // namespace

extern "C" {

/// Opens the normal font at `normal`, with the big font at `big` when that is
/// not empty. 1 on success; 0 and a message otherwise, the font opened before
/// staying in use.
EMSCRIPTEN_KEEPALIVE int shxweb_open(const char* normal, const char* big) {
    gMessage.clear();
    Text::Expected<Text::Font> font = Text::Font::Open(normal ? normal : "", big ? big : "");
    if (!font) {
        gMessage = font.error().message;
        return 0;
    }
    const bool unicodeAlone = font->kind() == Text::FontKind::kUnifont && !font->has_big_font();
    if (!Web::LoadChartFonts(font->path(), font->big_path(), unicodeAlone)) {
        gMessage = "the library could not load the font";
        return 0;
    }
    gFont = std::make_unique<Text::Font>(std::move(*font));
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* shxweb_message() { return gMessage.c_str(); }

/// Lays out `text` (UTF-8). Angles in degrees; halign and valign as the text
/// API numbers them; (x2, y2) is the second point of aligned and fit text.
/// 1 on success; 0 and a message otherwise (no geometry then).
EMSCRIPTEN_KEEPALIVE int shxweb_layout(const char* text, double height, double rotation, double widthFactor,
                                       double oblique, int backward, int upsideDown, double lineSpacing, int halign,
                                       int valign, double x2, double y2, int escapes) {
    gGeometry.clear();
    gBoxes.clear();
    gMissing = "[]";
    gMessage.clear();
    if (!gFont || text == nullptr) {
        gMessage = "no font is open";
        return 0;
    }
    Text::Style style;
    style.height = height;
    style.rotation = rotation;
    style.width_factor = widthFactor;
    style.oblique = oblique;
    style.backward = backward != 0;
    style.upside_down = upsideDown != 0;
    style.line_spacing = lineSpacing;
    style.halign = static_cast<Text::HAlign>(halign);
    style.valign = static_cast<Text::VAlign>(valign);
    style.second = Text::Point{x2, y2};
    Text::Options options;
    options.escapes = escapes != 0;
    const Text::Expected<Text::Result> result = Text::Layout(*gFont, std::string_view(text), style, options);
    if (!result) {
        gMessage = result.error().message;
        return 0;
    }
    Web::AppendLayout(*result, gGeometry);
    // Per line its ink box and advance box, then the whole text's two.
    for (const Text::Line& line : result->lines) {
        Web::AppendBox(line.ink, gBoxes);
        Web::AppendBox(line.advance_box, gBoxes);
    }
    Web::AppendBox(result->ink, gBoxes);
    Web::AppendBox(result->advance_box, gBoxes);
    Web::JsonText missing;
    missing.BeginArray();
    for (char32_t c : result->missing) missing.Integer(static_cast<long long>(c));
    missing.EndArray();
    gMissing = missing.Text();
    return 1;
}

EMSCRIPTEN_KEEPALIVE const double* shxweb_geometry() { return gGeometry.data(); }
EMSCRIPTEN_KEEPALIVE int shxweb_geometry_length() { return static_cast<int>(gGeometry.size()); }
EMSCRIPTEN_KEEPALIVE const double* shxweb_boxes() { return gBoxes.data(); }
EMSCRIPTEN_KEEPALIVE int shxweb_boxes_length() { return static_cast<int>(gBoxes.size()); }
/// The characters of the last layout that have no glyph, as a JSON array of code points.
EMSCRIPTEN_KEEPALIVE const char* shxweb_missing() { return gMissing.c_str(); }

}  // extern "C"
