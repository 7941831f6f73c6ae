// The JavaScript side's entry points for fonts: open a font (or a pair) from
// files it wrote into the module's file system, what a font says of itself,
// the character a glyph code stands for and a shape's program. Strings
// returned stay valid until the next call.
#include <memory>
#include <string>

#include <emscripten/emscripten.h>
#include <shx/font_model.h>
#include <shx/text.h>

#include "font_description.h"
#include "json_text.h"
#include "open_fonts.h"
#include "text/font_data.h"

using namespace Vorn::SHX;

namespace {

std::string gJson;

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
    const int encodingClass = font->text.has_big_font() ? font->text.data()->encodingClass : 0;
    j.Key("encodingClass").Integer(encodingClass < 0 ? 0 : encodingClass);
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

/// The character whose drawing reaches the glyph stored under `code` in the
/// normal font or (`big`) the big font; 0 when none does, -1 for an unknown
/// handle.
EMSCRIPTEN_KEEPALIVE int shxweb_font_character(int handle, unsigned code, int big) {
    const Web::OpenFont* font = Find(handle);
    if (font == nullptr) return -1;
    return static_cast<int>(
        Text::CodeCharacter(font->text, code, big ? Text::GlyphSource::kBig : Text::GlyphSource::kNormal));
}

/// The last failure: its code (the text API's numbers), message and offset.
EMSCRIPTEN_KEEPALIVE int shxweb_error_code() { return Web::LastFailure().code; }
EMSCRIPTEN_KEEPALIVE const char* shxweb_error_message() { return Web::LastFailure().message.c_str(); }
EMSCRIPTEN_KEEPALIVE double shxweb_error_offset() { return static_cast<double>(Web::LastFailure().offset); }

}  // extern "C"
