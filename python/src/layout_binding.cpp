// shxfont._native.layout: lays out text and hands the result over as numpy
// arrays that all share one owner, the moved result itself.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include <nanobind/ndarray.h>
#include <nanobind/stl/tuple.h>
#include <nanobind/stl/vector.h>

#include "bindings.h"

namespace nb = nanobind;
using namespace Vorn::SHX::Text;

namespace shx_python {

namespace {

// The arrays are views of the result's vectors, so their layout must be plain doubles.
static_assert(sizeof(Point) == 2 * sizeof(double), "Point must be two packed doubles");
// The count must agree with the shape Arrays gives numpy: a segment is viewed as 2 by 2, so three
// segments are read as 12 doubles in a row. A field added to the struct needs a new shape there
// too.
static_assert(sizeof(Segment) == 4 * sizeof(double), "Segment must be four packed doubles");
// Guards the nine columns of the arcs array. It proves the size only: reordering the fields of Arc
// would still build but change what each column means to Python.
static_assert(sizeof(Arc) == 9 * sizeof(double), "Arc must be nine packed doubles");
static_assert(sizeof(Circle) == 7 * sizeof(double), "Circle must be seven packed doubles");

// Empty arrays still get a valid data pointer: numpy treats a null one as a
// missing buffer.
alignas(16) const unsigned char kNoData[16] = {};

// The pointer leads into the vector's own buffer, so the vector must neither grow nor be destroyed
// while an array uses it. For an empty vector the static kNoData stands in; its contents are not
// read, as the array's first dimension is 0.
template <class T>
const void* DataOf(const std::vector<T>& v) {
    return v.empty() ? static_cast<const void*>(kNoData) : static_cast<const void*>(v.data());
}

// Wraps existing memory without copying. The array holds a reference to owner, which keeps the
// data alive, and the reference policy stops nanobind from making a copy. The const element type
// makes the numpy array read-only. No strides are given, so rows are packed: with shape (5, 9) of
// doubles, each row starts 72 bytes after the last.
template <class Scalar>
nb::object View(const void* data, std::initializer_list<std::size_t> shape, nb::handle owner) {
    using Array = nb::ndarray<nb::numpy, const Scalar>;
    return nb::cast(Array(data, shape.size(), shape.begin(), owner), nb::rv_policy::reference);
}

// An empty box becomes None, so Python never sees the coordinates of a box that holds nothing.
nb::object BoxTuple(const Box& box) {
    if (box.empty()) return nb::none();
    return nb::make_tuple(box.min_x, box.min_y, box.max_x, box.max_y);
}

// Moves the result to the heap first, because the views must point at memory that outlives this
// call. Every pointer below is taken from the moved object, not from the argument. Needs the
// interpreter lock.
nb::tuple Arrays(Result&& laidOut) {
    auto* result = new Result(std::move(laidOut));
    // From here on the capsule owns the result and deletes it once the last array, and the capsule
    // handed to the caller, are gone. Keeping one small array therefore keeps the whole result in
    // memory.
    nb::capsule owner(result, [](void* p) noexcept { delete static_cast<Result*>(p); });
    const Result& r = *result;

    nb::list lines;
    // Lines are copied into six-item tuples, so they do not depend on the result's memory. Python
    // reads them by position; a changed order here must be matched there.
    for (const Line& line : r.lines) {
        lines.append(nb::make_tuple(nb::make_tuple(line.origin.x, line.origin.y), line.advance,
                                    BoxTuple(line.ink), BoxTuple(line.advance_box), line.first_glyph,
                                    line.glyph_count));
    }
    nb::list missing;
    for (char32_t c : r.missing) missing.append(static_cast<std::uint32_t>(c));

    // Glyphs go over as raw bytes, one row of sizeof(Glyph) per record, to be read through the
    // dtype described by GlyphLayout. The owner comes last, since stroke_paths takes this capsule
    // to reach the result again.
    return nb::make_tuple(View<double>(DataOf(r.segments), {r.segments.size(), 2, 2}, owner),
                          View<double>(DataOf(r.arcs), {r.arcs.size(), 9}, owner),
                          View<double>(DataOf(r.circles), {r.circles.size(), 7}, owner),
                          View<std::uint8_t>(DataOf(r.glyphs), {r.glyphs.size(), sizeof(Glyph)}, owner),
                          lines, BoxTuple(r.ink), BoxTuple(r.advance_box), r.advance, missing, owner);
}

// Where each field of a Glyph lies, for the structured dtype built in Python.
nb::dict GlyphLayout() {
    // Three parallel lists: entry i of each describes the same field, which is why they are filled
    // only through the helper below.
    nb::list names, offsets, formats;
    auto field = [&](const char* name, std::size_t offset, const char* format) {
        names.append(name);
        offsets.append(offset);
        formats.append(format);
    };
    // Offsets follow the struct by themselves, but the format strings are written by hand: "=u4"
    // reads four bytes in native order as an unsigned integer. A member whose type changes needs
    // its format changed here.
    field("code", offsetof(Glyph, code), "=u4");
    field("line", offsetof(Glyph, line), "=u4");
    field("first_segment", offsetof(Glyph, first_segment), "=u4");
    field("segment_count", offsetof(Glyph, segment_count), "=u4");
    field("first_arc", offsetof(Glyph, first_arc), "=u4");
    field("arc_count", offsetof(Glyph, arc_count), "=u4");
    field("first_circle", offsetof(Glyph, first_circle), "=u4");
    field("circle_count", offsetof(Glyph, circle_count), "=u4");
    field("missing", offsetof(Glyph, missing), "=u4");
    // A sub-array of two doubles, 16 bytes from the offset of origin, so it appears in numpy as an
    // (N, 2) column.
    field("origin", offsetof(Glyph, origin), "(2,)=f8");
    field("advance", offsetof(Glyph, advance), "=f8");
    field("ink", offsetof(Glyph, ink), "(4,)=f8");
    nb::dict layout;
    layout["names"] = names;
    layout["offsets"] = offsets;
    layout["formats"] = formats;
    // Taken from the struct and not summed from the fields, so padding counts and each record ends
    // where the next row of the byte view begins.
    layout["itemsize"] = sizeof(Glyph);
    return layout;
}

}  // namespace

void BindLayout(nb::module_& m) {
    m.def(
        "layout",
        [](const Font& font, const nb::bytes& utf8, double height, double width_factor, double oblique,
           double rotation, bool backward, bool upside_down, double line_spacing, int halign, int valign,
           double x, double y, double x2, double y2, bool escapes, std::uint64_t work_limit,
           double tab_width, std::uint64_t geometry_limit, double width, int paragraph_align,
           double first_indent, double left_indent, double space_before, double space_after,
           double line_distance, const std::vector<std::tuple<nb::bytes, nb::bytes, int>>& stack_parts) {
            Style style;
            style.height = height;
            style.width_factor = width_factor;
            style.oblique = oblique;
            style.rotation = rotation;
            style.backward = backward;
            style.upside_down = upside_down;
            style.line_spacing = line_spacing;
            // Alignments cross as plain ints holding the enumerator's value, so renumbering HAlign
            // or VAlign changes what existing Python callers get.
            style.halign = static_cast<HAlign>(halign);
            style.valign = static_cast<VAlign>(valign);
            style.position = Point{x, y};
            style.second = Point{x2, y2};
            Options options;
            options.escapes = escapes;
            options.work_limit = work_limit;
            options.tab_width = tab_width;
            options.geometry_limit = geometry_limit;
            Paragraph paragraph;
            paragraph.width = width;
            paragraph.align = static_cast<ParagraphAlign>(paragraph_align);
            paragraph.first_indent = first_indent;
            paragraph.left_indent = left_indent;
            paragraph.space_before = space_before;
            paragraph.space_after = space_after;
            paragraph.exact_line_distance = line_distance;
            // The stack parts are copied out of their bytes objects here, while the lock is held,
            // so that Layout works on C++ strings alone.
            std::vector<Stack> stacks;
            for (const auto& [upper, lower, kind] : stack_parts) {
                stacks.push_back(Stack{std::string(upper.c_str(), upper.size()),
                                       std::string(lower.c_str(), lower.size()), static_cast<StackKind>(kind)});
            }
            // The view borrows the bytes object's buffer without a copy. That holds during the
            // unlocked call because the argument keeps the object alive and Python bytes do not
            // change.
            const std::string_view text(utf8.c_str(), utf8.size());
            Expected<Result> laidOut = [&] {
                // Released for the layout only; both Raise and Arrays create Python objects and
                // need the lock back.
                nb::gil_scoped_release unlocked;
                return Layout(font, text, style, paragraph, stacks, options);
            }();
            if (!laidOut) Raise(laidOut.error());
            return Arrays(std::move(*laidOut));
        },
        nb::arg("font"), nb::arg("utf8"), nb::arg("height"), nb::arg("width_factor"), nb::arg("oblique"),
        nb::arg("rotation"), nb::arg("backward"), nb::arg("upside_down"), nb::arg("line_spacing"),
        nb::arg("halign"), nb::arg("valign"), nb::arg("x"), nb::arg("y"), nb::arg("x2"), nb::arg("y2"),
        nb::arg("escapes"), nb::arg("work_limit"), nb::arg("tab_width"), nb::arg("geometry_limit"),
        nb::arg("width") = 0.0, nb::arg("paragraph_align") = 0, nb::arg("first_indent") = 0.0,
        nb::arg("left_indent") = 0.0, nb::arg("space_before") = 0.0, nb::arg("space_after") = 0.0,
        nb::arg("line_distance") = 0.0, nb::arg("stacks") = std::vector<std::tuple<nb::bytes, nb::bytes, int>>(),
        "Lays out UTF-8 text (as paragraphs with a width or paragraph values); returns (segments, arcs, circles, glyphs, lines, ink, advance_box, "
        "advance, missing, result), the last the laid-out result that owns the arrays.");

    m.def("glyph_layout", &GlyphLayout, "Field names, offsets and formats of the glyph records.");
    // The work and geometry limits have no default argument above, so a caller must pass them;
    // these constants supply the library's own values.
    m.attr("DEFAULT_WORK_LIMIT") = kDefaultWorkLimit;
    m.attr("DEFAULT_GEOMETRY_LIMIT") = kDefaultGeometryLimit;
}

}  // namespace shx_python
