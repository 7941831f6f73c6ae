/// \file
/// Stroke paths: a laid-out text as the pen draws it, for plotters, engravers
/// and lasers. A path is one pen-down run of straight and curved steps; the
/// pen lifts between paths. PathsOf keeps the order and the direction the font
/// drew in; OrderPaths rearranges the paths (and may run them backwards) to
/// shorten the travel with the pen up; FlattenPaths turns the arcs into
/// polylines within a chord error; PenStatsOf measures a drawing.
///
/// Everything here is a plain function of plain values: it prints nothing,
/// throws nothing and keeps no state between calls.
#ifndef SHX_STROKE_PATHS_H
#define SHX_STROKE_PATHS_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include <shx/export.h>
#include <shx/text.h>

namespace Vorn {
namespace SHX {
namespace Text {

/// One step of a pen-down path, from where the step before it ended.
struct PathStep {
    /// What a step draws.
    enum class Kind : std::uint8_t { kLine = 0, kArc = 1 };
    Kind kind = Kind::kLine;  ///< a line or an arc
    /// Where the step ends.
    Point to;
    /// For kArc: the points centre + axis_x cos t + axis_y sin t, with t
    /// running from `from_t` to `to_t` (downwards when the pen goes clockwise
    /// on a round arc); a full circle runs through 2 pi.
    Point centre;
    Point axis_x;         ///< for kArc: the vector at t = 0
    Point axis_y;         ///< for kArc: the vector at t = pi/2
    double from_t = 0.0;  ///< for kArc: the first t
    double to_t = 0.0;    ///< for kArc: the last t
};

/// One pen-down run: it starts at `start` and takes steps
/// [first_step, first_step + step_count) of StrokePaths::steps.
struct PathRange {
    std::uint32_t glyph = 0;  ///< the index of the glyph of the Result it belongs to
    Point start;                   ///< where the pen goes down
    std::uint32_t first_step = 0;  ///< index of its first step in StrokePaths::steps
    std::uint32_t step_count = 0;  ///< number of its steps
};

/// A drawing as pen-down paths.
struct StrokePaths {
    std::vector<PathRange> paths;  ///< the paths, in drawing order
    std::vector<PathStep> steps;   ///< the steps of every path, path by path
};

/// Travel of a drawing: with the pen down along the paths, with the pen up
/// from `home` to the first path and from each path's end to the next one's
/// start, and the lifts between paths (one fewer than the paths).
struct PenStats {
    double pen_down = 0.0;  ///< travel with the pen down
    double pen_up = 0.0;    ///< travel with the pen up
    std::size_t lifts = 0;  ///< lifts between paths
    std::size_t paths = 0;  ///< number of paths
};

/// The result's geometry as pen-down paths in the order the font drew it:
/// a step that starts where the one before it ended (within a millionth of
/// the text's size) continues the path, any other starts a new one. A circle
/// is a path of its own. The result must hold its geometry (a Layout, not a
/// Measure); glyphs without geometry give no path.
SHX_API StrokePaths PathsOf(const Result& result);

/// How OrderPaths orders paths.
struct OrderOptions {
    /// Where the pen stands before the first path.
    Point home;
    /// Whether a path may be drawn from its end to its start.
    bool reverse = true;
    /// Work for the improvement passes after the nearest-neighbour tour, in
    /// candidate moves looked at; 0 skips them. With the default, 20,000 paths
    /// of text take about 0.1 s (bench/path_order_bench.cpp).
    std::uint64_t work_limit = 20000000;
};

/// The same paths in an order (and directions) that shorten the travel with
/// the pen up: a nearest-neighbour tour from `home`, then 2-opt moves that
/// join a path's ends to their nearest ends, until nothing improves or the
/// work runs out. The pen-up
/// travel is never longer than the drawing order's. Each path keeps its
/// glyph; a reversed path's steps run backwards.
SHX_API StrokePaths OrderPaths(const StrokePaths& paths, const OrderOptions& options = OrderOptions());

/// Polylines: path i is points [offsets[i], offsets[i + 1]).
struct Polylines {
    std::vector<Point> points;           ///< every path's points, path by path
    std::vector<std::uint32_t> offsets;  ///< paths + 1 entries, the first 0
    std::vector<std::uint32_t> glyphs;   ///< each path's glyph
};

/// The paths with every arc replaced by chords that stay within `tolerance`
/// of it (drawing units; at least 1e-9 of the text's size is used). Lines
/// stay as they are; each path starts with its start point.
SHX_API Polylines FlattenPaths(const StrokePaths& paths, double tolerance);

/// The travel and lifts of the paths in their order, from `home`.
SHX_API PenStats PenStatsOf(const StrokePaths& paths, Point home = Point());

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
