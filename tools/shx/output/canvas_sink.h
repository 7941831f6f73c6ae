// The library's drawing calls put onto a Canvas: segments and arcs mapped
// into drawing coordinates and chained into one path until EndPath (a glyph,
// a line), arcs and circles kept exact. Without a canvas it only gathers the
// ink box and counts the calls, for measuring a drawing before writing it.
#ifndef SHX_TOOL_CANVAS_SINK_H
#define SHX_TOOL_CANVAS_SINK_H

#include <cstdint>
#include <climits>
#include <string>

#include <shx/shx.h>

#include "layout/placement.h"
#include "output/canvas.h"
#include "output/extents.h"

namespace Vorn {
namespace SHX {
namespace Tool {

class CanvasSink : public ASHDraw {
public:
    /// segmentFrame maps the segments the engine sends into drawing
    /// coordinates, arcFrame its arcs and circles (see TextLayout); canvas
    /// may be null. Past maxCalls drawing calls the sink takes no more and
    /// says it is Exceeded.
    CanvasSink(const Affine2& segmentFrame, const Affine2& arcFrame, Canvas* canvas,
               std::uint64_t maxCalls = UINT64_MAX)
        : segmentFrame_(segmentFrame), arcFrame_(arcFrame), canvas_(canvas), maxCalls_(maxCalls) {}

    void Vector(const shpoint3& from, const shpoint3& to) override;
    void Circle(const shpoint3& centre, double radius, const shpoint3& normal) override;
    void Arc(const shpoint3& centre, const shpoint3& refPoint, const shpoint3& normal, double radius, double startAngle,
             double endAngle) override;

    /// Strokes the path gathered so far.
    void EndPath();
    /// The canvas's groups, after the path gathered so far.
    void BeginGroup(const std::string& attributes);
    void EndGroup();
    /// The box of every point of the geometry received, arcs included.
    const Extents& Ink() const { return ink_; }
    /// Number of drawing calls received.
    std::uint64_t Calls() const { return calls_; }
    /// Whether more calls came than the sink takes.
    bool Exceeded() const { return calls_ > maxCalls_; }

private:
    void MoveOrContinue(double x, double y);
    /// Whether the path's last point is (x, y).
    bool Joins(double x, double y) const;
    EllipseShape Placed(const shpoint3& centre, double radius) const;

    Affine2 segmentFrame_;
    Affine2 arcFrame_;
    Canvas* canvas_;
    bool open_ = false;
    double lastX_ = 0.0, lastY_ = 0.0;
    Extents ink_;
    std::uint64_t calls_ = 0;
    std::uint64_t maxCalls_;
};

/// Adds to box the extreme points of e over t in [t0, t1].
void AddEllipseBounds(Extents& box, const EllipseShape& e, double t0, double t1);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
