// Pen paths through the C API.
#include <new>

#include "capi/handles.h"

namespace {

namespace Text = Vorn::SHX::Text;
using Vorn::SHX::CApi::Fail;
using Vorn::SHX::CApi::FailArgument;

Text::Point T(const shx_point& p) { return Text::Point{p.x, p.y}; }
shx_point C(const Text::Point& p) { return shx_point{p.x, p.y}; }

// The library's result of a C layout, geometry and glyph ranges only: what
// the paths are built from.
Text::Result ResultOf(const shx_layout& l) {
    // Copies keep their order, because the glyph ranges below are indexes into these arrays: a
    // glyph with first_segment 4 and segment_count 3 means segments 4 to 6 on both sides. Skipping
    // or sorting entries would shift each later glyph onto foreign geometry.
    Text::Result r;
    r.segments.reserve(l.segments.size());
    for (const shx_segment& s : l.segments) r.segments.push_back(Text::Segment{T(s.from), T(s.to)});
    r.arcs.reserve(l.arcs.size());
    for (const shx_arc& a : l.arcs) {
        r.arcs.push_back(Text::Arc{T(a.centre), a.radius, a.start, a.end, T(a.axis_x), T(a.axis_y)});
    }
    r.circles.reserve(l.circles.size());
    for (const shx_circle& c : l.circles) {
        r.circles.push_back(Text::Circle{T(c.centre), c.radius, T(c.axis_x), T(c.axis_y)});
    }
    r.glyphs.reserve(l.glyphs.size());
    for (const shx_glyph& g : l.glyphs) {
        Text::Glyph t;
        t.first_segment = g.first_segment;
        t.segment_count = g.segment_count;
        t.first_arc = g.first_arc;
        t.arc_count = g.arc_count;
        t.first_circle = g.first_circle;
        t.circle_count = g.circle_count;
        r.glyphs.push_back(t);
    }
    r.ink = Text::Box{l.ink.min_x, l.ink.min_y, l.ink.max_x, l.ink.max_y};
    r.drawing_order = l.drawing_order;
    return r;
}

// Keeps the C arrays in step with the library's paths.
void Refresh(shx_paths& p) {
    // Rebuilt from scratch, so pointers that shx_paths_get gave out earlier must not be used after
    // this runs. It has to follow each change to p.paths, since the C side reads only these
    // copies.
    p.c_paths.clear();
    p.c_steps.clear();
    p.c_paths.reserve(p.paths.paths.size());
    for (const Text::PathRange& r : p.paths.paths) {
        p.c_paths.push_back(shx_path{r.glyph, C(r.start), r.first_step, r.step_count});
    }
    p.c_steps.reserve(p.paths.steps.size());
    for (const Text::PathStep& s : p.paths.steps) {
        // The kind crosses as the enum's integer value, so renumbering the enum changes what C
        // callers see.
        p.c_steps.push_back(shx_path_step{static_cast<int>(s.kind), C(s.to), C(s.centre), C(s.axis_x),
                                          C(s.axis_y), s.from_t, s.to_t});
    }
}

// Turns a caught std::bad_alloc into a status, because C callers cannot handle a C++ exception.
shx_status OutOfMemory() {
    return Fail(Text::Error{Text::ErrorCode::kOutOfMemory, "out of memory while making the pen paths", -1});
}

}  // namespace

extern "C" {

shx_status shx_layout_paths(const shx_layout* layout, shx_paths** paths) {
    // Checked before the layout, since the next line writes through it; a null layout then still
    // leaves the caller with a null result.
    if (paths == nullptr) return FailArgument("shx_layout_paths: paths is null");
    *paths = nullptr;
    if (layout == nullptr) return FailArgument("shx_layout_paths: layout is null");
    try {
        auto* out = new shx_paths;
        out->paths = Text::PathsOf(ResultOf(*layout));
        Refresh(*out);
        *paths = out;
        return SHX_OK;
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    }
}

// The arrays lent by shx_paths_get and shx_paths_flatten belong to this object and go with it.
// Null is accepted, as delete ignores it.
void shx_paths_destroy(shx_paths* paths) { delete paths; }

// Read from a fresh OrderOptions so that C callers follow the library's default. shx_paths_order
// passes its limit on unchanged, 0 included, so a caller wanting the default has to hand this
// value over.
uint64_t shx_default_order_work(void) { return Text::OrderOptions().work_limit; }

shx_status shx_paths_order(shx_paths* paths, double home_x, double home_y, int reverse, uint64_t work_limit) {
    if (paths == nullptr) return FailArgument("shx_paths_order: paths is null");
    try {
        Text::OrderOptions o;
        o.home = Text::Point{home_x, home_y};
        o.reverse = reverse != 0;
        o.work_limit = work_limit;
        // Replaces the paths in place. Points flattened earlier stay in the former order until
        // shx_paths_flatten is called again.
        paths->paths = Text::OrderPaths(paths->paths, o);
        Refresh(*paths);
        return SHX_OK;
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    }
}

// Lends the arrays without copying; they hold until the next shx_paths_order or shx_paths_destroy.
// A path with first_step 5 and step_count 3 owns steps[5] to steps[7]. Empty arrays come back as
// null with a count of 0.
shx_status shx_paths_get(const shx_paths* paths, const shx_path** data, size_t* count, const shx_path_step** steps,
                         size_t* step_count) {
    if (paths == nullptr || data == nullptr || count == nullptr || steps == nullptr || step_count == nullptr) {
        return FailArgument("shx_paths_get: an argument is null");
    }
    *data = paths->c_paths.empty() ? nullptr : paths->c_paths.data();
    *count = paths->c_paths.size();
    *steps = paths->c_steps.empty() ? nullptr : paths->c_steps.data();
    *step_count = paths->c_steps.size();
    return SHX_OK;
}

shx_status shx_paths_flatten(shx_paths* paths, double tolerance, const shx_point** points, const uint32_t** offsets,
                             size_t* count) {
    if (paths == nullptr || points == nullptr || offsets == nullptr || count == nullptr) {
        return FailArgument("shx_paths_flatten: an argument is null");
    }
    // Written as a negation so that NaN is refused too; a test for tolerance <= 0 would let it
    // through.
    if (!(tolerance > 0)) return FailArgument("shx_paths_flatten: the tolerance must be above 0");
    // The cast below lends the library's points as C points. Only the size is checked here, so
    // both structs must also keep x before y.
    static_assert(sizeof(shx_point) == sizeof(Text::Point), "points are two doubles either way");
    try {
        // The result is kept in the object, so the pointers handed out last until the next flatten
        // or the destroy. There is one offset more than the count reported: 4 offsets give a count
        // of 3. The list must never be empty, or the subtraction would wrap around.
        paths->flat = Text::FlattenPaths(paths->paths, tolerance);
        *points = paths->flat.points.empty() ? nullptr : reinterpret_cast<const shx_point*>(paths->flat.points.data());
        *offsets = paths->flat.offsets.data();
        *count = paths->flat.offsets.size() - 1;
        return SHX_OK;
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    }
}

shx_status shx_paths_stats(const shx_paths* paths, double home_x, double home_y, shx_pen_stats* stats) {
    if (paths == nullptr || stats == nullptr) return FailArgument("shx_paths_stats: paths or stats is null");
    // Measures the paths in their present order, so calls before and after shx_paths_order with
    // the same home show what the ordering saved.
    const Text::PenStats s = Text::PenStatsOf(paths->paths, Text::Point{home_x, home_y});
    *stats = shx_pen_stats{s.pen_down, s.pen_up, s.lifts, s.paths};
    return SHX_OK;
}

}  // extern "C"
