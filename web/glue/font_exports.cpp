// The JavaScript side's entry points for fonts: open a font (or a pair) from
// files it wrote into the module's file system, what a font says of itself,
// a glyph by its code and a shape's program. Strings and tables returned stay
// valid until the next call.
#include <memory>
#include <string>

#include <emscripten/emscripten.h>
#include <shx/font_model.h>
#include <shx/text.h>

#include "chart_fonts.h"
#include "font_description.h"
#include "json_text.h"
#include "open_fonts.h"

using namespace Vorn::SHX;

namespace {

std::string gJson;
Web::GlyphGeometry gGlyph;

// The failures of the glue itself, after the text API's own codes.
constexpr int kUnknownFont = 7;  // as kInvalidArgument: a closed or foreign handle

Web::OpenFont* Find(int handle) {
    Web::OpenFont* font = Web::FindFont(handle);
    if (font == nullptr) Web::Fail(kUnknownFont, "the font was closed");
    return font;
}

}  // namespace

extern "C" {

/// Opens the normal font at `normal`, with the big font at `big` when that is
/// not empty. A handle (> 0) on success; 0 and the failure otherwise.
EMSCRIPTEN_KEEPALIVE int shxweb_font_open(const char* normal, const char* big) {
    Text::Expected<Text::Font> opened = Text::Font::Open(normal ? normal : "", big ? big : "");
    if (!opened) return Web::Fail(opened.error());
    auto font = std::make_unique<Web::OpenFont>();
    font->text = std::move(*opened);
    font->chart = Web::LoadChartFonts(font->text);
    if (!font->chart) return Web::Fail(static_cast<int>(Text::ErrorCode::kDamaged), "the library could not load the font");
    return Web::KeepFont(std::move(font));
}

EMSCRIPTEN_KEEPALIVE void shxweb_font_close(int handle) { Web::CloseFont(handle); }

/// What the font is, as JSON: {"kind", "hasBigFont", "ascent", "descent",
/// "encodingClass"}; null (and the failure) for an unknown handle.
EMSCRIPTEN_KEEPALIVE const char* shxweb_font_facts(int handle) {
    const Web::OpenFont* font = Find(handle);
    if (font == nullptr) return nullptr;
    Web::JsonText j;
    j.BeginObject();
    j.Key("kind").String(font->text.kind() == Text::FontKind::kUnifont ? "unifont" : "shapes");
    j.Key("hasBigFont").Bool(font->text.has_big_font());
    j.Key("ascent").Integer(font->text.ascent()).Key("descent").Integer(font->text.descent());
    j.Key("encodingClass").Integer(font->chart->encodingClass);
    j.EndObject();
    gJson = j.Text();
    return gJson.c_str();
}

/// 1 when the font draws the character with a glyph of its own, 0 when not,
/// -1 for an unknown handle.
EMSCRIPTEN_KEEPALIVE int shxweb_font_has_glyph(int handle, unsigned character) {
    const Web::OpenFont* font = Find(handle);
    if (font == nullptr) return -1;
    return font->text.HasGlyph(static_cast<char32_t>(character)) ? 1 : 0;
}

/// The description of the file at `path`, which need not be a font (see
/// font_description.h).
EMSCRIPTEN_KEEPALIVE const char* shxweb_describe_file(const char* path) {
    gJson = Web::DescribeFont(FontModel::ReadFontFile(path ? path : ""));
    return gJson.c_str();
}

/// The description of an open font's normal font or (`big`) big font, or
/// "null" when it has no big font.
EMSCRIPTEN_KEEPALIVE const char* shxweb_font_describe(int handle, int big) {
    Web::OpenFont* font = Find(handle);
    if (font == nullptr) return nullptr;
    gJson = big && !font->text.has_big_font() ? std::string("null") : Web::DescribeFont(font->Model(big != 0));
    return gJson.c_str();
}

/// The program of shape `code` of the normal or the big font, or "null".
EMSCRIPTEN_KEEPALIVE const char* shxweb_font_program(int handle, int code, int big) {
    Web::OpenFont* font = Find(handle);
    if (font == nullptr) return nullptr;
    if (big && !font->text.has_big_font()) {
        gJson = "null";
    } else {
        const FontModel::ReadResult& read = font->Model(big != 0);
        gJson = read.font ? Web::DescribeProgram(*read.font, code) : std::string("null");
    }
    return gJson.c_str();
}

/// Draws the glyph `code` in font units, pen at the origin (`big` for the big
/// font of a pair): 1 when it drew to its end, 2 when its program stopped
/// part of the way, 0 when there is no such glyph, -1 for an unknown handle.
/// The geometry is read with shxweb_glyph_*.
EMSCRIPTEN_KEEPALIVE int shxweb_font_glyph(int handle, int code, int big) {
    gGlyph.Clear();
    Web::OpenFont* font = Find(handle);
    if (font == nullptr) return -1;
    return Web::DrawGlyph(*font->chart, code, big != 0, gGlyph);
}

EMSCRIPTEN_KEEPALIVE const double* shxweb_glyph_segments() {
    return reinterpret_cast<const double*>(gGlyph.segments.data());
}
EMSCRIPTEN_KEEPALIVE int shxweb_glyph_segment_count() { return static_cast<int>(gGlyph.segments.size()); }
EMSCRIPTEN_KEEPALIVE const double* shxweb_glyph_arcs() { return reinterpret_cast<const double*>(gGlyph.arcs.data()); }
EMSCRIPTEN_KEEPALIVE int shxweb_glyph_arc_count() { return static_cast<int>(gGlyph.arcs.size()); }
EMSCRIPTEN_KEEPALIVE const double* shxweb_glyph_circles() {
    return reinterpret_cast<const double*>(gGlyph.circles.data());
}
EMSCRIPTEN_KEEPALIVE int shxweb_glyph_circle_count() { return static_cast<int>(gGlyph.circles.size()); }

/// The character that stands for a big font's code in the open pair's
/// encoding class (the one the library's dispatch turns into that code), or
/// 0 when none does or the font has no big font.
EMSCRIPTEN_KEEPALIVE unsigned shxweb_font_big_character(int handle, unsigned code) {
    const Web::OpenFont* font = Find(handle);
    if (font == nullptr || !font->text.has_big_font()) return 0;
    return static_cast<unsigned>(Text::BigFontCharacter(font->chart->encodingClass, code));
}

/// The last failure: its code (the text API's numbers), message and offset.
EMSCRIPTEN_KEEPALIVE int shxweb_error_code() { return Web::LastFailure().code; }
EMSCRIPTEN_KEEPALIVE const char* shxweb_error_message() { return Web::LastFailure().message.c_str(); }
EMSCRIPTEN_KEEPALIVE double shxweb_error_offset() { return static_cast<double>(Web::LastFailure().offset); }

}  // extern "C"
