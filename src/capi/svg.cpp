// The SVG writer through the C API.
#include <cstdlib>
#include <cstring>
#include <new>

#include <shx/output.h>

#include "capi/handles.h"

namespace {

namespace Text = Vorn::SHX::Text;
using Vorn::SHX::CApi::Fail;
using Vorn::SHX::CApi::FailArgument;

// A null string keeps the library's default, while an empty one replaces it. The numbers have no
// such marker and are taken as they stand, so callers should start from shx_svg_options_init.
Text::SvgOptions SvgOptionsOf(const shx_svg_options& o) {
    Text::SvgOptions t;
    t.view = Text::Box{o.view.min_x, o.view.min_y, o.view.max_x, o.view.max_y};
    t.margin = o.margin;
    t.stroke_width = o.stroke_width;
    t.scale = o.scale;
    if (o.unit != nullptr) t.unit = o.unit;
    if (o.color != nullptr) t.color = o.color;
    if (o.background != nullptr) t.background = o.background;
    if (o.title != nullptr) t.title = o.title;
    return t;
}

}  // namespace

extern "C" {

shx_status shx_svg_options_init(shx_svg_options* options) {
    if (options == nullptr) return FailArgument("shx_svg_options_init: options is null");
    // Numbers come from a default-constructed SvgOptions; the strings stay null, which
    // SvgOptionsOf reads as "keep the default".
    const Text::SvgOptions d;
    *options = shx_svg_options{shx_box{d.view.min_x, d.view.min_y, d.view.max_x, d.view.max_y},
                               d.margin,
                               d.stroke_width,
                               d.scale,
                               nullptr,
                               nullptr,
                               nullptr,
                               nullptr};
    return SHX_OK;
}

shx_status shx_layout_svg(const shx_layout* layout, const shx_svg_options* options, char** svg, size_t* length) {
    if (svg == nullptr) return FailArgument("shx_layout_svg: svg is null");
    *svg = nullptr;
    // Cleared up front, so a later failure leaves a null text and a length of 0. The length itself
    // is optional.
    if (length != nullptr) *length = 0;
    if (layout == nullptr) return FailArgument("shx_layout_svg: layout is null");
    try {
        shx_svg_options defaults;
        shx_svg_options_init(&defaults);
        Text::Result r;
        Vorn::SHX::CApi::CopyLayout(*layout, r);
        const std::string text = Text::SvgDocument(r, SvgOptionsOf(options != nullptr ? *options : defaults));
        // Taken with malloc because shx_string_free releases it with free. A text of 10 bytes
        // takes 11 here, the last for the terminating zero, and is reported as length 10.
        char* out = static_cast<char*>(std::malloc(text.size() + 1));
        // malloc signals failure by null; throwing sends it through the same handler as the C++
        // allocations.
        if (out == nullptr) throw std::bad_alloc();
        std::memcpy(out, text.c_str(), text.size() + 1);
        *svg = out;
        if (length != nullptr) *length = text.size();
        return SHX_OK;
    } catch (const std::bad_alloc&) {
        return Fail(Text::Error{Text::ErrorCode::kOutOfMemory, "out of memory while writing the SVG", -1});
    }
}

// Lets the text be released by the same C runtime that allocated it, which may differ from the
// caller's. Null does nothing.
void shx_string_free(char* text) { std::free(text); }

}  // extern "C"
