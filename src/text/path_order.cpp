// Orders pen paths to shorten the travel with the pen up: a nearest-neighbour
// tour over a grid of path ends, then bounded 2-opt passes.
#include <shx/stroke_paths.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "text/path_geometry.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

// One path of the tour: which one, and whether it runs backwards.
struct TourStop {
    std::uint32_t path;
    bool reversed;
};

struct Ends {
    std::vector<Point> start, end;
    Point From(const TourStop& s) const { return s.reversed ? end[s.path] : start[s.path]; }
    Point To(const TourStop& s) const { return s.reversed ? start[s.path] : end[s.path]; }
};

// The path ends in square cells, for finding the nearest unvisited end
// without looking at every path.
class EndGrid {
public:
    EndGrid(const Ends& ends, bool withEnds) : ends_(ends), withEnds_(withEnds) {
        const std::size_t n = ends.start.size();
        for (std::size_t i = 0; i < n; ++i) {
            Widen(ends.start[i]);
            if (withEnds) Widen(ends.end[i]);
        }
        // About two ends a cell, and never more cells than paths and a row.
        const double w = n > 0 ? maxX_ - minX_ : 0.0, h = n > 0 ? maxY_ - minY_ : 0.0;
        const double span = std::max(w, h);
        const double count = static_cast<double>(n);
        if (span > 0.0 && std::isfinite(span)) {
            cell_ = std::max(std::sqrt(w * h / std::max(count, 1.0)), span / std::min(4096.0, count + 1.0));
            columns_ = static_cast<int>(std::min(4096.0, std::floor(w / cell_) + 1));
            rows_ = static_cast<int>(std::min(4096.0, std::floor(h / cell_) + 1));
        } else {
            minX_ = minY_ = 0.0;
        }
        buckets_.resize(static_cast<std::size_t>(columns_) * rows_);
        for (std::size_t i = 0; i < n; ++i) {
            Bucket(ends.start[i]).push_back(static_cast<std::uint32_t>(i) * 2);
            if (withEnds) Bucket(ends.end[i]).push_back(static_cast<std::uint32_t>(i) * 2 + 1);
        }
    }

    // The nearest end of a path not yet taken, or false when none is left.
    bool Nearest(const Point& p, const std::vector<char>& taken, TourStop& found) {
        const int cx = Column(p.x), cy = Row(p.y);
        double best = std::numeric_limits<double>::infinity();
        bool any = false;
        const int most = std::max(columns_, rows_);
        for (int ring = 0; ring <= most; ++ring) {
            // Every end in a ring is at least (ring - 1) cells away.
            if (any && (ring - 1) * cell_ > best) break;
            for (int y = cy - ring; y <= cy + ring; ++y) {
                if (y < 0 || y >= rows_) continue;
                const bool edgeRow = y == cy - ring || y == cy + ring;
                for (int x = cx - ring; x <= cx + ring; x += edgeRow ? 1 : 2 * ring) {
                    if (x >= 0 && x < columns_) Look(buckets_[static_cast<std::size_t>(y) * columns_ + x], p, taken,
                                                     best, any, found);
                    if (ring == 0) break;
                }
            }
        }
        return any;
    }

private:
    void Widen(const Point& p) {
        minX_ = std::min(minX_, p.x);
        maxX_ = std::max(maxX_, p.x);
        minY_ = std::min(minY_, p.y);
        maxY_ = std::max(maxY_, p.y);
    }
    int Column(double x) const { return Cell(x - minX_, columns_); }
    int Row(double y) const { return Cell(y - minY_, rows_); }
    int Cell(double offset, int cells) const {
        const double c = offset / cell_;
        return c >= 1.0 ? static_cast<int>(std::min(c, static_cast<double>(cells - 1))) : 0;
    }
    std::vector<std::uint32_t>& Bucket(const Point& p) {
        return buckets_[static_cast<std::size_t>(Row(p.y)) * columns_ + Column(p.x)];
    }

    void Look(std::vector<std::uint32_t>& bucket, const Point& p, const std::vector<char>& taken, double& best,
              bool& any, TourStop& found) {
        std::size_t keep = 0;
        for (std::uint32_t e : bucket) {
            const std::uint32_t path = e / 2;
            if (taken[path]) continue;  // dropped for good: the bucket shrinks as the tour goes
            bucket[keep++] = e;
            const bool atEnd = (e & 1) != 0;
            const double d = Distance(p, atEnd ? ends_.end[path] : ends_.start[path]);
            // Ties go to the lower path, then to its start: the order does not
            // depend on the grid.
            if (d < best || (d == best && (path < found.path || (path == found.path && !atEnd)))) {
                best = d;
                found = TourStop{path, atEnd};
                any = true;
            }
        }
        bucket.resize(keep);
    }

    const Ends& ends_;
    bool withEnds_;
    double minX_ = std::numeric_limits<double>::infinity(), maxX_ = -std::numeric_limits<double>::infinity();
    double minY_ = std::numeric_limits<double>::infinity(), maxY_ = -std::numeric_limits<double>::infinity();
    double cell_ = 1.0;
    int columns_ = 1, rows_ = 1;
    std::vector<std::vector<std::uint32_t>> buckets_;
};

double Travel(const Ends& ends, const std::vector<TourStop>& tour, const Point& home) {
    double sum = 0.0;
    Point pen = home;
    for (const TourStop& s : tour) {
        sum += Distance(pen, ends.From(s));
        pen = ends.To(s);
    }
    return sum;
}

// 2-opt over an open tour: turning stops i..j round (order and direction)
// replaces the hops into i and out of j. Only nearby j are tried.
void ImproveTour(const Ends& ends, std::vector<TourStop>& tour, const Point& home, std::uint64_t work) {
    constexpr std::size_t kWindow = 64;
    const std::size_t n = tour.size();
    bool improved = true;
    while (improved && work > 0) {
        improved = false;
        for (std::size_t i = 0; i < n && work > 0; ++i) {
            const Point before = i == 0 ? home : ends.To(tour[i - 1]);
            for (std::size_t j = i + 1; j < n && j <= i + kWindow && work > 0; ++j, --work) {
                const Point first = ends.From(tour[i]), last = ends.To(tour[j]);
                double old = Distance(before, first), now = Distance(before, last);
                if (j + 1 < n) {
                    const Point after = ends.From(tour[j + 1]);
                    old += Distance(last, after);
                    now += Distance(first, after);
                }
                if (now < old - 1e-12 * (old + 1.0)) {
                    std::reverse(tour.begin() + static_cast<std::ptrdiff_t>(i),
                                 tour.begin() + static_cast<std::ptrdiff_t>(j) + 1);
                    for (std::size_t k = i; k <= j; ++k) tour[k].reversed = !tour[k].reversed;
                    work -= std::min<std::uint64_t>(work, j - i);
                    improved = true;
                    break;
                }
            }
        }
    }
}

void AppendPath(const StrokePaths& from, const TourStop& stop, StrokePaths& out) {
    const PathRange& p = from.paths[stop.path];
    PathRange q = p;
    q.first_step = static_cast<std::uint32_t>(out.steps.size());
    if (!stop.reversed) {
        out.steps.insert(out.steps.end(), from.steps.begin() + p.first_step,
                         from.steps.begin() + p.first_step + p.step_count);
    } else {
        q.start = PathEnd(from, p);
        // Each step now ends where the one before it started.
        for (std::uint32_t k = p.step_count; k-- > 0;) {
            PathStep s = from.steps[p.first_step + k];
            s.to = k == 0 ? p.start : from.steps[p.first_step + k - 1].to;
            std::swap(s.from_t, s.to_t);
            out.steps.push_back(s);
        }
    }
    out.paths.push_back(q);
}

}  // namespace

StrokePaths OrderPaths(const StrokePaths& paths, const OrderOptions& options) {
    const std::size_t n = paths.paths.size();
    Ends ends;
    ends.start.reserve(n);
    ends.end.reserve(n);
    for (const PathRange& p : paths.paths) {
        ends.start.push_back(p.start);
        ends.end.push_back(PathEnd(paths, p));
    }
    std::vector<TourStop> drawn(n);
    for (std::size_t i = 0; i < n; ++i) drawn[i] = TourStop{static_cast<std::uint32_t>(i), false};

    std::vector<TourStop> tour;
    tour.reserve(n);
    {
        EndGrid grid(ends, options.reverse);
        std::vector<char> taken(n, 0);
        Point pen = options.home;
        TourStop next{0, false};
        while (tour.size() < n && grid.Nearest(pen, taken, next)) {
            taken[next.path] = 1;
            tour.push_back(next);
            pen = ends.To(next);
        }
    }
    if (options.reverse) ImproveTour(ends, tour, options.home, options.work_limit);
    if (tour.size() != n || Travel(ends, tour, options.home) > Travel(ends, drawn, options.home)) tour = drawn;

    StrokePaths out;
    out.paths.reserve(n);
    out.steps.reserve(paths.steps.size());
    for (const TourStop& s : tour) AppendPath(paths, s, out);
    return out;
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
