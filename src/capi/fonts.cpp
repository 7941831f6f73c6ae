// Opening, asking and closing fonts through the C API.
#include <new>

#include "capi/handles.h"

namespace {

namespace Text = Vorn::SHX::Text;
using Vorn::SHX::CApi::Fail;
using Vorn::SHX::CApi::FailArgument;

shx_status Wrap(Text::Expected<Text::Font> opened, shx_font** out) {
    if (!opened) return Fail(opened.error());
    shx_font* f = new (std::nothrow) shx_font;
    if (f == nullptr) return Fail(Text::Error{Text::ErrorCode::kOutOfMemory, "out of memory", -1});
    f->font = std::move(*opened);
    *out = f;
    return SHX_OK;
}

}  // namespace

extern "C" {

shx_status shx_font_open(const char* path, const char* big_path, shx_font** font) {
    if (font == nullptr) return FailArgument("shx_font_open: font is null");
    *font = nullptr;
    if (path == nullptr) return FailArgument("shx_font_open: path is null");
    try {
        return Wrap(Text::Font::Open(path, big_path != nullptr ? big_path : ""), font);
    } catch (const std::bad_alloc&) {
        return Fail(Text::Error{Text::ErrorCode::kOutOfMemory, "out of memory", -1});
    }
}

shx_status shx_font_open_bundled(const char* name, shx_font** font) {
    if (font == nullptr) return FailArgument("shx_font_open_bundled: font is null");
    *font = nullptr;
    if (name == nullptr) return FailArgument("shx_font_open_bundled: name is null");
    try {
        return Wrap(Text::Font::OpenBundled(name), font);
    } catch (const std::bad_alloc&) {
        return Fail(Text::Error{Text::ErrorCode::kOutOfMemory, "out of memory", -1});
    }
}

void shx_font_destroy(shx_font* font) { delete font; }

shx_status shx_font_metrics(const shx_font* font, int* ascent, int* descent) {
    if (font == nullptr) return FailArgument("shx_font_metrics: font is null");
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
