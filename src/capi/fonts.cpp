// Opening, asking and closing fonts through the C API.
#include <new>
#include <string>

#include "capi/handles.h"

namespace {

namespace Text = Vorn::SHX::Text;
using Vorn::SHX::CApi::Fail;
using Vorn::SHX::CApi::FailArgument;

// Opens fonts for C callers and answers questions about them. Each opening call gives OpenWith a
// small lambda that does the actual opening; OpenWith checks the arguments, and Wrap moves the
// opened font into a heap handle. The caller owns that handle and gives it back through
// shx_font_destroy. Failures go through Fail or FailArgument, which leave a message for the
// calling thread.
shx_status Wrap(Text::Expected<Text::Font> opened, shx_font** out) {
    if (!opened) return Fail(opened.error());
    shx_font* f = new (std::nothrow) shx_font;
    // The non-throwing new lets a failed allocation be reported as a status here; the opened font
    // is then destroyed with the parameter.
    if (f == nullptr) return Fail(Text::Error{Text::ErrorCode::kOutOfMemory, "out of memory", -1});
    f->font = std::move(*opened);
    *out = f;
    return SHX_OK;
}

// The checks every opening call shares: the out-parameter is cleared first,
// a null first argument is refused, and a second one counts as empty.
template <class Opener>
shx_status OpenWith(const char* call, const char* first, const char* firstName, const char* second,
                    shx_font** font, Opener open) {
    if (font != nullptr) *font = nullptr;
    try {
        // The message is built inside the try because joining strings can also run out of memory.
        // A null path gives "shx_font_open: path is null". The temporary string lives until
        // FailArgument returns, by which time the text has been copied.
        if (font == nullptr) return FailArgument((std::string(call) + ": font is null").c_str());
        if (first == nullptr) return FailArgument((std::string(call) + ": " + firstName + " is null").c_str());
        return Wrap(open(std::string(first), std::string(second != nullptr ? second : "")), font);
    } catch (const std::bad_alloc&) {
        return Fail(Text::Error{Text::ErrorCode::kOutOfMemory, "out of memory", -1});
    }
}

}  // namespace

extern "C" {

shx_status shx_font_open(const char* path, const char* big_path, shx_font** font) {
    return OpenWith("shx_font_open", path, "path", big_path, font,
                    [](const std::string& p, const std::string& big) { return Text::Font::Open(p, big); });
}

shx_status shx_font_open_bundled(const char* name, shx_font** font) {
    // The null second name becomes an empty string in OpenWith, and the lambda ignores it.
    return OpenWith("shx_font_open_bundled", name, "name", nullptr, font,
                    [](const std::string& n, const std::string&) { return Text::Font::OpenBundled(n); });
}

shx_status shx_font_open_bundled_pair(const char* name, const char* big_name, shx_font** font) {
    return OpenWith("shx_font_open_bundled_pair", name, "name", big_name, font,
                    [](const std::string& n, const std::string& big) { return Text::Font::OpenBundled(n, big); });
}

// A null handle is allowed and does nothing.
void shx_font_destroy(shx_font* font) { delete font; }

shx_status shx_font_metrics(const shx_font* font, int* ascent, int* descent) {
    if (font == nullptr) return FailArgument("shx_font_metrics: font is null");
    // Either output may be null when the caller wants just the other value.
    if (ascent != nullptr) *ascent = font->font.ascent();
    if (descent != nullptr) *descent = font->font.descent();
    return SHX_OK;
}

shx_status shx_font_has_glyph(const shx_font* font, uint32_t character, int* has) {
    if (font == nullptr || has == nullptr) return FailArgument("shx_font_has_glyph: font or has is null");
    *has = font->font.HasGlyph(static_cast<char32_t>(character)) ? 1 : 0;
    return SHX_OK;
}

}  // extern "C"
