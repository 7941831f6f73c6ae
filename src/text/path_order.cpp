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

// The path's start or end that an end id names (2 path, + 1 for its end).
const Point& EndPoint(const Ends& ends, std::uint32_t e) { return (e & 1) ? ends.end[e / 2] : ends.start[e / 2]; }

// Square cells over the path ends (their starts, and their ends too when
// `withEnds`): about one path a cell, never more cells than paths and a row.
struct Cells {
    Cells(const Ends& ends, bool withEnds) {
        const std::size_t n = ends.start.size();
        if (n == 0) return;
        double maxX = ends.start[0].x, maxY = ends.start[0].y;
        minX = maxX;
        minY = maxY;
        for (std::uint32_t e = 0; e < 2 * n; e += withEnds ? 1 : 2) {
            const Point& p = EndPoint(ends, e);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const double w = maxX - minX, h = maxY - minY, span = std::max(w, h);
        const double count = static_cast<double>(n);
        if (span > 0.0 && std::isfinite(span)) {
            size = std::max(std::sqrt(w * h / count), span / std::min(4096.0, count + 1.0));
            columns = static_cast<int>(std::min(4096.0, std::floor(w / size) + 1));
            rows = static_cast<int>(std::min(4096.0, std::floor(h / size) + 1));
        } else {
            minX = minY = 0.0;
        }
    }
    int Column(double x) const { return Index(x - minX, columns); }
    int Row(double y) const { return Index(y - minY, rows); }
    std::size_t Of(const Point& p) const { return static_cast<std::size_t>(Row(p.y)) * columns + Column(p.x); }
    std::size_t Count() const { return static_cast<std::size_t>(columns) * rows; }
    int Rings() const { return std::max(columns, rows); }
    /// Calls visit(cell) for the cells of ring `ring` about the cell of p
    /// (ring 0 is that cell); every point of them is at least (ring - 1)
    /// cell sizes from p.
    template <class Visit>
    void Ring(const Point& p, int ring, Visit&& visit) const {
        const int cx = Column(p.x), cy = Row(p.y);
        for (int y = std::max(cy - ring, 0); y <= std::min(cy + ring, rows - 1); ++y) {
            const bool edge = y == cy - ring || y == cy + ring;
            for (int x = cx - ring; x <= cx + ring; x += edge || ring == 0 ? 1 : 2 * ring) {
                if (x >= 0 && x < columns) visit(static_cast<std::size_t>(y) * columns + x);
            }
        }
    }

    double minX = 0.0, minY = 0.0, size = 1.0;
    int columns = 1, rows = 1;

private:
    int Index(double offset, int cells) const {
        const double c = offset / size;
        return c >= 1.0 ? static_cast<int>(std::min(c, static_cast<double>(cells - 1))) : 0;
    }
};

// The path ends in their cells, for finding the nearest unvisited end
// without looking at every path.
class EndGrid {
public:
    EndGrid(const Ends& ends, bool withEnds) : ends_(ends), cells_(ends, withEnds), buckets_(cells_.Count()) {
        for (std::uint32_t e = 0; e < 2 * ends.start.size(); e += withEnds ? 1 : 2) {
            buckets_[cells_.Of(EndPoint(ends, e))].push_back(e);
        }
    }

    // The nearest end of a path not yet taken, or false when none is left.
    bool Nearest(const Point& p, const std::vector<char>& taken, TourStop& found) {
        double best = std::numeric_limits<double>::infinity();
        bool any = false;
        for (int ring = 0; ring <= cells_.Rings(); ++ring) {
            if (any && (ring - 1) * cells_.size > best) break;
            cells_.Ring(p, ring, [&](std::size_t c) { Look(buckets_[c], p, taken, best, any, found); });
        }
        return any;
    }

private:
    void Look(std::vector<std::uint32_t>& bucket, const Point& p, const std::vector<char>& taken, double& best,
              bool& any, TourStop& found) {
        std::size_t keep = 0;
        for (std::uint32_t e : bucket) {
            const std::uint32_t path = e / 2;
            if (taken[path]) continue;  // dropped for good: the bucket shrinks as the tour goes
            bucket[keep++] = e;
            const bool atEnd = (e & 1) != 0;
            const double d = Distance(p, EndPoint(ends_, e));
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
    Cells cells_;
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

// The nearest path ends to each path end (of other paths), from the grid's
// cells: the candidates of the improvement passes.
std::vector<std::uint32_t> NearestEnds(const Ends& ends, std::size_t k) {
    const std::size_t n = ends.start.size();
    std::vector<std::uint32_t> near(2 * n * k, UINT32_MAX);
    if (n < 2) return near;
    // The ends sorted by cell, each cell's from first[c] to first[c + 1].
    const Cells cells(ends, true);
    std::vector<std::uint32_t> first(cells.Count() + 1, 0), order(2 * n);
    for (std::uint32_t e = 0; e < 2 * n; ++e) ++first[cells.Of(EndPoint(ends, e)) + 1];
    for (std::size_t c = 1; c < first.size(); ++c) first[c] += first[c - 1];
    std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
    for (std::uint32_t e = 0; e < 2 * n; ++e) order[fill[cells.Of(EndPoint(ends, e))]++] = e;

    std::vector<std::pair<double, std::uint32_t>> best;
    for (std::uint32_t e = 0; e < 2 * n; ++e) {
        const Point& p = EndPoint(ends, e);
        best.clear();
        for (int ring = 0; ring <= cells.Rings(); ++ring) {
            if (best.size() == k && (ring - 1) * cells.size > best.back().first) break;
            cells.Ring(p, ring, [&](std::size_t c) {
                for (std::uint32_t i = first[c]; i < first[c + 1]; ++i) {
                    const std::uint32_t o = order[i];
                    if (o / 2 == e / 2) continue;
                    const double d = Distance(p, EndPoint(ends, o));
                    if (best.size() == k && d >= best.back().first) continue;
                    best.insert(std::upper_bound(best.begin(), best.end(), std::make_pair(d, o)), {d, o});
                    if (best.size() > k) best.pop_back();
                }
            });
        }
        for (std::size_t i = 0; i < best.size(); ++i) near[e * k + i] = best[i].second;
    }
    return near;
}

// 2-opt over an open tour that starts at home: turning stops [c1, c2) round
// (their order and each one's direction) replaces the hops at cuts c1 and c2
// (cut c lies before stop c; cut n, after the last stop, has no hop). The
// moves tried join an end to one of its nearest ends; a path whose
// neighbourhood did not change is not looked at again.
void ImproveTour(const Ends& ends, std::vector<TourStop>& tour, const Point& home, std::uint64_t work) {
    constexpr std::size_t kNear = 8;
    const std::size_t n = tour.size();
    if (n < 2 || work == 0) return;
    const std::vector<std::uint32_t> near = NearestEnds(ends, kNear);
    std::vector<std::uint32_t> pos(n);
    for (std::size_t i = 0; i < n; ++i) pos[tour[i].path] = static_cast<std::uint32_t>(i);
    // The end a stop starts and finishes at, as end ids (2 path + 1 for its end).
    auto fromEnd = [&](std::size_t i) { return 2 * tour[i].path + (tour[i].reversed ? 1u : 0u); };
    auto toEnd = [&](std::size_t i) { return 2 * tour[i].path + (tour[i].reversed ? 0u : 1u); };
    auto before = [&](std::size_t cut) { return cut == 0 ? home : ends.To(tour[cut - 1]); };
    // Gain of turning [c1, c2) round.
    auto gain = [&](std::size_t c1, std::size_t c2) {
        const Point a = before(c1), b = ends.From(tour[c1]), c = ends.To(tour[c2 - 1]);
        double g = Distance(a, b) - Distance(a, c);
        if (c2 < n) {
            const Point d = ends.From(tour[c2]);
            g += Distance(c, d) - Distance(b, d);
        }
        return g;
    };
    std::vector<char> active(n, 1);
    std::vector<std::uint32_t> queue(n);
    for (std::size_t i = 0; i < n; ++i) queue[i] = tour[i].path;
    std::size_t head = 0;
    auto wake = [&](std::size_t i) {
        if (i < n && !active[tour[i].path]) {
            active[tour[i].path] = 1;
            queue.push_back(tour[i].path);
        }
    };
    while (head < queue.size() && work > 0) {
        const std::uint32_t path = queue[head++];
        active[path] = 0;
        bool moved = false;
        // The cut before the stop (its start joined to a near start) and
        // the cut after it (its end joined to a near end).
        for (int side = 0; side < 2 && !moved; ++side) {
            const std::size_t i = pos[path];
            const std::uint32_t end = side == 0 ? fromEnd(i) : toEnd(i);
            const std::size_t cut = side == 0 ? i : i + 1;
            for (std::size_t k = 0; k < kNear && work > 0; ++k, --work) {
                const std::uint32_t e = near[end * kNear + k];
                if (e == UINT32_MAX) break;
                const std::size_t x = pos[e / 2];
                // A start meets a start at cut x, an end meets an end at cut x + 1.
                std::size_t other;
                if (side == 0 && fromEnd(x) == e) {
                    other = x;
                } else if (side == 1 && toEnd(x) == e) {
                    other = x + 1;
                } else {
                    continue;
                }
                if (other == cut) continue;
                const std::size_t c1 = std::min(cut, other), c2 = std::max(cut, other);
                if (gain(c1, c2) <= 1e-12 * (1.0 + Distance(before(c1), ends.From(tour[c1])))) continue;
                std::reverse(tour.begin() + static_cast<std::ptrdiff_t>(c1), tour.begin() + static_cast<std::ptrdiff_t>(c2));
                for (std::size_t j = c1; j < c2; ++j) {
                    tour[j].reversed = !tour[j].reversed;
                    pos[tour[j].path] = static_cast<std::uint32_t>(j);
                }
                work -= std::min<std::uint64_t>(work, c2 - c1);
                for (std::size_t j : {c1 == 0 ? c1 : c1 - 1, c1, c2 - 1, c2}) wake(j);
                wake(pos[path]);
                moved = true;
                break;
            }
        }
        if (queue.size() > 4 * n && head > n) {
            queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(head));
            head = 0;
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
