// Styles, layouts and their arrays through the C API.
#include <new>

#include "capi/handles.h"

namespace Vorn {
namespace SHX {
namespace CApi {

namespace {

// P and B turn the text API's points and boxes into their C twins; TP and TB below go the other
// way. The braces fill fields by position, so the order must follow the struct declarations.
shx_point P(const Text::Point& p) { return shx_point{p.x, p.y}; }
shx_box B(const Text::Box& b) { return shx_box{b.min_x, b.min_y, b.max_x, b.max_y}; }

}  // namespace

// Appends to the vectors without clearing them, so out must start empty. Elements keep their
// order, because glyphs refer to segments, arcs and circles by first index and count, and lines
// refer to glyphs the same way.
void CopyResult(const Text::Result& r, shx_layout& out) {
    out.segments.reserve(r.segments.size());
    for (const Text::Segment& s : r.segments) out.segments.push_back(shx_segment{P(s.from), P(s.to)});
    out.arcs.reserve(r.arcs.size());
    for (const Text::Arc& a : r.arcs) {
        out.arcs.push_back(shx_arc{P(a.centre), a.radius, a.start, a.end, P(a.axis_x), P(a.axis_y)});
    }
    out.circles.reserve(r.circles.size());
    for (const Text::Circle& c : r.circles) {
        out.circles.push_back(shx_circle{P(c.centre), c.radius, P(c.axis_x), P(c.axis_y)});
    }
    out.glyphs.reserve(r.glyphs.size());
    for (const Text::Glyph& g : r.glyphs) {
        // Filled by position: a field added to or moved in shx_glyph must change here and in
        // CopyLayout together, or neighbouring numbers land in the wrong fields.
        out.glyphs.push_back(shx_glyph{g.code, g.line, g.first_segment, g.segment_count, g.first_arc, g.arc_count,
                                       g.first_circle, g.circle_count, g.missing, P(g.origin), g.advance,
                                       B(g.ink)});
    }
    out.lines.reserve(r.lines.size());
    for (const Text::Line& l : r.lines) {
        out.lines.push_back(shx_line{P(l.origin), l.advance, B(l.ink), B(l.advance_box), l.first_glyph,
                                     l.glyph_count});
    }
    // Copied through iterators, which converts element by element, so the two lists need not have
    // the same element type.
    out.missing.assign(r.missing.begin(), r.missing.end());
    out.drawing_order = r.drawing_order;
    out.ink = B(r.ink);
    out.advance_box = B(r.advance_box);
    out.advance = r.advance;
}

namespace {

Text::Point TP(const shx_point& p) { return Text::Point{p.x, p.y}; }
Text::Box TB(const shx_box& b) { return Text::Box{b.min_x, b.min_y, b.max_x, b.max_y}; }

}  // namespace

// The reverse of CopyResult, with the same demand: r starts empty, or the copied first indexes
// would point at elements that were there before.
void CopyLayout(const shx_layout& from, Text::Result& r) {
    r.segments.reserve(from.segments.size());
    for (const shx_segment& s : from.segments) r.segments.push_back(Text::Segment{TP(s.from), TP(s.to)});
    r.arcs.reserve(from.arcs.size());
    for (const shx_arc& a : from.arcs) {
        r.arcs.push_back(Text::Arc{TP(a.centre), a.radius, a.start, a.end, TP(a.axis_x), TP(a.axis_y)});
    }
    r.circles.reserve(from.circles.size());
    for (const shx_circle& c : from.circles) {
        r.circles.push_back(Text::Circle{TP(c.centre), c.radius, TP(c.axis_x), TP(c.axis_y)});
    }
    r.glyphs.reserve(from.glyphs.size());
    for (const shx_glyph& g : from.glyphs) {
        r.glyphs.push_back(Text::Glyph{g.code, g.line, g.first_segment, g.segment_count, g.first_arc, g.arc_count,
                                       g.first_circle, g.circle_count, g.missing, TP(g.origin), g.advance,
                                       TB(g.ink)});
    }
    r.lines.reserve(from.lines.size());
    for (const shx_line& l : from.lines) {
        r.lines.push_back(Text::Line{TP(l.origin), l.advance, TB(l.ink), TB(l.advance_box), l.first_glyph,
                                     l.glyph_count});
    }
    r.missing.assign(from.missing.begin(), from.missing.end());
    r.ink = TB(from.ink);
    r.advance_box = TB(from.advance_box);
    r.advance = from.advance;
}

}  // namespace CApi
}  // namespace SHX
}  // namespace Vorn

namespace {

namespace Text = Vorn::SHX::Text;
using Vorn::SHX::CApi::Fail;
using Vorn::SHX::CApi::FailArgument;

// Any nonzero backward or upside_down counts as true. The flat x, y and x2, y2 of the C struct
// become the two points position and second.
Text::Style StyleOf(const shx_style& s) {
    Text::Style t;
    t.height = s.height;
    t.width_factor = s.width_factor;
    t.oblique = s.oblique;
    t.rotation = s.rotation;
    t.backward = s.backward != 0;
    t.upside_down = s.upside_down != 0;
    t.line_spacing = s.line_spacing;
    // The casts carry the numbers over unchanged, so the C alignment constants and the Text enums
    // must agree value for value.
    t.halign = static_cast<Text::HAlign>(s.halign);
    t.valign = static_cast<Text::VAlign>(s.valign);
    t.position = {s.x, s.y};
    t.second = {s.x2, s.y2};
    return t;
}

// A null pointer gives the defaults of Text::Options. A struct that is passed replaces all five
// values, with zeros taken literally, so callers should fill it with shx_options_init before
// changing single fields.
Text::Options OptionsOf(const shx_options* o) {
    Text::Options t;
    if (o == nullptr) return t;
    t.escapes = o->escapes != 0;
    t.work_limit = o->work_limit;
    t.work_per_character = o->work_per_character;
    t.tab_width = o->tab_width;
    t.geometry_limit = o->geometry_limit;
    return t;
}

// Null gives the default paragraph, as with the options. shx_fit_height_utf8 refuses a null
// paragraph before it gets here.
Text::Paragraph ParagraphOf(const shx_paragraph* p) {
    Text::Paragraph t;
    if (p == nullptr) return t;
    t.width = p->width;
    t.align = static_cast<Text::ParagraphAlign>(p->align);
    t.first_indent = p->first_indent;
    t.left_indent = p->left_indent;
    t.space_before = p->space_before;
    t.space_after = p->space_after;
    t.exact_line_distance = p->exact_line_distance;
    return t;
}

// Runs the layout `make` gives and hands its C copy over in *layout; a
// failure or a failed allocation becomes the thread's last error.
template <class Make>
shx_status Laid(Make make, shx_layout** layout) {
    // The callers are extern "C" functions, and a C program cannot catch a C++ exception, so a
    // failed allocation is turned into a status here. make runs inside the try, which covers the
    // style, options and stack conversions too.
    try {
        const Text::Expected<Text::Result> r = make();
        // The result may be read only after this test; on an error there is none to copy.
        if (!r) return Fail(r.error());
        shx_layout* out = new shx_layout;
        // The handle is stored in *layout only once the copy is complete, so a failure leaves the
        // null that the entry points put there first.
        Vorn::SHX::CApi::CopyResult(*r, *out);
        *layout = out;
        return SHX_OK;
    } catch (const std::bad_alloc&) {
        return Fail(Text::Error{Text::ErrorCode::kOutOfMemory, "out of memory while laying out the text", -1});
    }
}

// Lends the vector's own storage instead of copying it: the caller must not free it, and it lasts
// only until shx_layout_destroy. An empty vector gives null and 0, so a loop over count needs no
// special case.
template <class T>
shx_status Array(const std::vector<T>& v, const T** data, size_t* count) {
    if (data == nullptr || count == nullptr) return FailArgument("data or count is null");
    *data = v.empty() ? nullptr : v.data();
    *count = v.size();
    return SHX_OK;
}

}  // namespace

extern "C" {

uint64_t shx_default_work_limit(void) { return Text::kDefaultWorkLimit; }

uint64_t shx_default_geometry_limit(void) { return Text::kDefaultGeometryLimit; }

shx_status shx_style_init(shx_style* style) {
    if (style == nullptr) return FailArgument("shx_style_init: style is null");
    // The defaults come from a default-constructed Text::Style, so numbers such as height cannot
    // drift apart between the two APIs. The flags, alignments and points are written out here and
    // have to be kept in step by hand.
    const Text::Style d;
    *style = shx_style{d.height, d.width_factor, d.oblique, d.rotation, 0, 0, d.line_spacing,
                       SHX_ALIGN_LEFT, SHX_VALIGN_BASELINE, 0.0, 0.0, 0.0, 0.0};
    return SHX_OK;
}

shx_status shx_options_init(shx_options* options) {
    if (options == nullptr) return FailArgument("shx_options_init: options is null");
    // The order is that of shx_options, where tab_width comes before work_per_character. Swapping
    // the two could still compile and would exchange their values.
    const Text::Options d;
    *options = shx_options{d.escapes ? 1 : 0, d.work_limit, d.tab_width, d.work_per_character, d.geometry_limit};
    return SHX_OK;
}

shx_status shx_layout_utf8(const shx_font* font, const char* text, size_t length, const shx_style* style,
                           const shx_options* options, shx_layout** layout) {
    // The output pointer is checked first so that it can be set to null before any other check
    // fails. After a failure the caller may then pass it to shx_layout_destroy without harm.
    if (layout == nullptr) return FailArgument("shx_layout_utf8: layout is null");
    *layout = nullptr;
    if (font == nullptr || style == nullptr) return FailArgument("shx_layout_utf8: font or style is null");
    // Null text is accepted only with length 0: null with 0 lays out an empty string, null with 3
    // is refused. The length is in bytes, and no terminating zero is looked for.
    if (text == nullptr && length > 0) return FailArgument("shx_layout_utf8: text is null");
    // Capturing by reference is sound because Laid calls the lambda before it returns.
    return Laid([&] {
        return Text::Layout(font->font, std::string_view(text != nullptr ? text : "", length), StyleOf(*style),
                            OptionsOf(options));
    }, layout);
}

shx_status shx_paragraph_init(shx_paragraph* paragraph) {
    if (paragraph == nullptr) return FailArgument("shx_paragraph_init: paragraph is null");
    // As with the style, the default values are taken from the C++ type; align goes over as its
    // plain number.
    const Text::Paragraph d;
    *paragraph = shx_paragraph{d.width,       static_cast<int>(d.align), d.first_indent, d.left_indent,
                               d.space_before, d.space_after,            d.exact_line_distance};
    return SHX_OK;
}

shx_status shx_layout_paragraphs_utf8(const shx_font* font, const char* text, size_t length, const shx_style* style,
                                      const shx_paragraph* paragraph, const shx_options* options,
                                      shx_layout** layout) {
    if (layout == nullptr) return FailArgument("shx_layout_paragraphs_utf8: layout is null");
    *layout = nullptr;
    if (font == nullptr || style == nullptr) return FailArgument("shx_layout_paragraphs_utf8: font or style is null");
    if (text == nullptr && length > 0) return FailArgument("shx_layout_paragraphs_utf8: text is null");
    // The extra ParagraphOf argument selects the paragraph overload of Layout. A null paragraph
    // still takes that overload, with the default settings.
    return Laid([&] {
        return Text::Layout(font->font, std::string_view(text != nullptr ? text : "", length), StyleOf(*style),
                            ParagraphOf(paragraph), OptionsOf(options));
    }, layout);
}

shx_status shx_layout_stacks_utf8(const shx_font* font, const char* text, size_t length, const shx_style* style,
                                  const shx_paragraph* paragraph, const shx_stack* stacks, size_t count,
                                  const shx_options* options, shx_layout** layout) {
    if (layout == nullptr) return FailArgument("shx_layout_stacks_utf8: layout is null");
    *layout = nullptr;
    if (font == nullptr || style == nullptr) return FailArgument("shx_layout_stacks_utf8: font or style is null");
    if (text == nullptr && length > 0) return FailArgument("shx_layout_stacks_utf8: text is null");
    if (stacks == nullptr && count > 0) return FailArgument("shx_layout_stacks_utf8: stacks is null");
    // Every part is checked before any is used, so a null in the last stack is reported before
    // layout begins. With count 0 the loop does not run and stacks may be null.
    for (size_t i = 0; i < count; ++i) {
        if (stacks[i].upper == nullptr || stacks[i].lower == nullptr) {
            return FailArgument("shx_layout_stacks_utf8: a stack's part is null");
        }
    }
    return Laid([&] {
        // Built inside the lambda so that a failed allocation of the list ends in Laid's catch and
        // not in the C caller.
        std::vector<Text::Stack> all;
        all.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            all.push_back(Text::Stack{stacks[i].upper, stacks[i].lower, static_cast<Text::StackKind>(stacks[i].kind)});
        }
        return Text::Layout(font->font, std::string_view(text != nullptr ? text : "", length), StyleOf(*style),
                            ParagraphOf(paragraph), all, OptionsOf(options));
    }, layout);
}

shx_status shx_fit_height_utf8(const shx_font* font, const char* text, size_t length, const shx_style* style,
                               const shx_paragraph* paragraph, uint32_t max_lines, const shx_options* options,
                               double* height) {
    // height follows the same rule as the layout pointers: checked first, then set to 0.0, which
    // it keeps on every later failure.
    if (height == nullptr) return FailArgument("shx_fit_height_utf8: height is null");
    *height = 0.0;
    if (font == nullptr || style == nullptr || paragraph == nullptr) {
        return FailArgument("shx_fit_height_utf8: font, style or paragraph is null");
    }
    if (text == nullptr && length > 0) return FailArgument("shx_fit_height_utf8: text is null");
    // Laid can only hand over a layout, so this call, which yields a single number, does its own
    // catching.
    try {
        const Text::Expected<double> h =
            Text::FitHeight(font->font, std::string_view(text != nullptr ? text : "", length), StyleOf(*style),
                            ParagraphOf(paragraph), max_lines, OptionsOf(options));
        if (!h) return Fail(h.error());
        *height = *h;
        return SHX_OK;
    } catch (const std::bad_alloc&) {
        return Fail(Text::Error{Text::ErrorCode::kOutOfMemory, "out of memory while fitting the text", -1});
    }
}

// Null is allowed, since delete ignores it. Every array pointer obtained from the layout becomes
// invalid here.
void shx_layout_destroy(shx_layout* layout) { delete layout; }

shx_status shx_font_code_character(const shx_font* font, uint32_t code, int source, uint32_t* character) {
    if (character == nullptr) return FailArgument("shx_font_code_character: character is null");
    *character = 0;
    if (font == nullptr) return FailArgument("shx_font_code_character: font is null");
    // Only the two named sources pass, so the cast below never makes a GlyphSource out of some
    // other number.
    if (source != SHX_GLYPH_NORMAL && source != SHX_GLYPH_BIG) {
        return FailArgument("shx_font_code_character: source must be SHX_GLYPH_NORMAL or SHX_GLYPH_BIG");
    }
    *character = Text::CodeCharacter(font->font, code, static_cast<Text::GlyphSource>(source));
    return SHX_OK;
}

shx_status shx_layout_glyph(const shx_font* font, uint32_t code, int source, const shx_style* style,
                            const shx_options* options, shx_layout** layout) {
    if (layout == nullptr) return FailArgument("shx_layout_glyph: layout is null");
    *layout = nullptr;
    if (font == nullptr || style == nullptr) return FailArgument("shx_layout_glyph: font or style is null");
    if (source != SHX_GLYPH_NORMAL && source != SHX_GLYPH_BIG) {
        return FailArgument("shx_layout_glyph: source must be SHX_GLYPH_NORMAL or SHX_GLYPH_BIG");
    }
    // The same steps as in Laid, written out so that the message for failed memory names the glyph
    // instead of the text.
    try {
        const Text::Expected<Text::Result> r = Text::LayoutGlyph(font->font, code, StyleOf(*style),
                                                                 OptionsOf(options),
                                                                 static_cast<Text::GlyphSource>(source));
        if (!r) return Fail(r.error());
        shx_layout* out = new shx_layout;
        Vorn::SHX::CApi::CopyResult(*r, *out);
        *layout = out;
        return SHX_OK;
    } catch (const std::bad_alloc&) {
        return Fail(Text::Error{Text::ErrorCode::kOutOfMemory, "out of memory while laying out the glyph", -1});
    }
}

// Hands over one line at a time instead of a whole layout. The callback gets a pointer to a local
// object that is refilled for the next line: it must copy what it wants to keep and must not
// destroy the layout.
shx_status shx_layout_lines_utf8(const shx_font* font, const char* text, size_t length, const shx_style* style,
                                 const shx_options* options, shx_line_callback each, void* user_data,
                                 size_t* lines) {
    // lines is optional. It is set to 0 at once and filled only on success, so after a failure it
    // does not tell how many lines the callback has seen.
    if (lines != nullptr) *lines = 0;
    if (font == nullptr || style == nullptr || each == nullptr) {
        return FailArgument("shx_layout_lines_utf8: font, style or callback is null");
    }
    if (text == nullptr && length > 0) return FailArgument("shx_layout_lines_utf8: text is null");
    try {
        shx_layout line;
        const Text::Expected<Text::LayoutSummary> r =
            Text::LayoutLines(font->font, std::string_view(text != nullptr ? text : "", length), StyleOf(*style),
                              OptionsOf(options), [&](const Text::Result& placed) {
                                  // CopyResult appends, so the previous line has to go first;
                                  // otherwise the second line would arrive with the first one's
                                  // segments in front and its indexes would be off.
                                  line = shx_layout();
                                  Vorn::SHX::CApi::CopyResult(placed, line);
                                  // Any nonzero answer from the callback becomes true for
                                  // LayoutLines.
                                  return each(&line, user_data) != 0;
                              });
        if (!r) return Fail(r.error());
        if (lines != nullptr) *lines = r->line_count;
        return SHX_OK;
    } catch (const std::bad_alloc&) {
        return Fail(Text::Error{Text::ErrorCode::kOutOfMemory, "out of memory while laying out the text", -1});
    }
}

// Defines one accessor per array. #name joins the function's name to the message, giving for
// example "shx_layout_arcs: layout is null". The type given must be the vector's element type,
// because Array deduces T from both the vector and data and a mismatch does not compile.
#define SHX_LAYOUT_ARRAY(name, member, type)                                                  \
    shx_status name(const shx_layout* layout, const type** data, size_t* count) {             \
        if (layout == nullptr) return FailArgument(#name ": layout is null");                 \
        return Array(layout->member, data, count);                                    \
    }
SHX_LAYOUT_ARRAY(shx_layout_segments, segments, shx_segment)
SHX_LAYOUT_ARRAY(shx_layout_arcs, arcs, shx_arc)
SHX_LAYOUT_ARRAY(shx_layout_circles, circles, shx_circle)
SHX_LAYOUT_ARRAY(shx_layout_glyphs, glyphs, shx_glyph)
SHX_LAYOUT_ARRAY(shx_layout_lines, lines, shx_line)
SHX_LAYOUT_ARRAY(shx_layout_missing, missing, uint32_t)
#undef SHX_LAYOUT_ARRAY

shx_status shx_layout_extents(const shx_layout* layout, shx_box* ink, shx_box* advance_box, double* advance) {
    // Only the layout is required; each output may be null and is then skipped, so a caller can
    // ask for the advance alone.
    if (layout == nullptr) return FailArgument("shx_layout_extents: layout is null");
    if (ink != nullptr) *ink = layout->ink;
    if (advance_box != nullptr) *advance_box = layout->advance_box;
    if (advance != nullptr) *advance = layout->advance;
    return SHX_OK;
}

}  // extern "C"
