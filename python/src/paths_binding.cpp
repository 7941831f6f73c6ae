// shxfont._native.stroke_paths: a layout's pen paths, ordered on request and
// flattened, as one array of points with the offsets of each path.
#include <cstdint>

#include <nanobind/ndarray.h>
#include <shx/stroke_paths.h>

#include "bindings.h"

namespace nb = nanobind;
using namespace Vorn::SHX::Text;

namespace shx_python {

namespace {

// The order here is the one promised in the docstring of stroke_paths.
nb::tuple StatsTuple(const PenStats& s) { return nb::make_tuple(s.pen_down, s.pen_up, s.lifts, s.paths); }

// Takes the vector over and gives it to a capsule that frees it with the array. Each array has its
// own owner, so the returned arrays do not keep the layout alive. The product of shape must equal
// the vector's size, since nothing here checks it.
template <class Scalar>
nb::object Owned(std::vector<Scalar>&& values, std::initializer_list<std::size_t> shape) {
    auto* kept = new std::vector<Scalar>(std::move(values));
    nb::capsule owner(kept, [](void* p) noexcept { delete static_cast<std::vector<Scalar>*>(p); });
    // An empty vector still needs a pointer numpy accepts.
    static const Scalar none[2] = {};
    const Scalar* data = kept->empty() ? none : kept->data();
    using Array = nb::ndarray<nb::numpy, const Scalar>;
    return nb::cast(Array(data, shape.size(), shape.begin(), owner), nb::rv_policy::reference);
}

}  // namespace

void BindPaths(nb::module_& m) {
    m.def(
        "stroke_paths",
        [](nb::capsule layout, double tolerance, bool order, bool reverse, double homeX, double homeY,
           std::uint64_t work) {
            // The capsule is the last item of the tuple returned by layout, and its pointer is
            // read back as the Result stored there. Holding the argument keeps that result alive
            // during the unlocked work.
            const Result& r = *static_cast<const Result*>(layout.data());
            Polylines flat;
            PenStats before, after;
            {
                nb::gil_scoped_release unlocked;
                StrokePaths paths = PathsOf(r);
                const Point home{homeX, homeY};
                // Measured before ordering replaces the paths. Without ordering, both measurements
                // see the same paths and the same home.
                before = PenStatsOf(paths, home);
                if (order) {
                    OrderOptions o;
                    o.home = home;
                    o.reverse = reverse;
                    o.work_limit = work;
                    paths = OrderPaths(paths, o);
                }
                after = PenStatsOf(paths, home);
                flat = FlattenPaths(paths, tolerance);
            }
            // Points are unpacked into x, y pairs: three points give six doubles, seen by numpy as
            // (3, 2).
            std::vector<double> points;
            points.reserve(flat.points.size() * 2);
            for (const Point& p : flat.points) {
                points.push_back(p.x);
                points.push_back(p.y);
            }
            // The counts are read before the vectors are moved away below. There is one more
            // offset than paths, so two paths come with three offsets and two glyph entries.
            const std::size_t n = flat.points.size(), paths = flat.glyphs.size();
            return nb::make_tuple(Owned(std::move(points), {n, 2}), Owned(std::move(flat.offsets), {paths + 1}),
                                  Owned(std::move(flat.glyphs), {paths}), StatsTuple(before), StatsTuple(after));
        },
        nb::arg("layout"), nb::arg("tolerance"), nb::arg("order"), nb::arg("reverse"), nb::arg("home_x"),
        nb::arg("home_y"), nb::arg("work_limit"),
        "A layout's pen paths flattened: (points (N, 2), offsets (paths + 1), glyphs (paths), stats in drawing "
        "order, stats as returned); stats are (pen_down, pen_up, lifts, paths).");
    // Read from a default-constructed object, so the constant follows the library's default.
    m.attr("DEFAULT_ORDER_WORK") = OrderOptions().work_limit;
}

}  // namespace shx_python
