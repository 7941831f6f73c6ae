// A drawing sink that turns the library's geometry into SVG elements:
// segments become paths (connected segments share one path), arcs become
// exact SVG arcs and circles circles; nothing is flattened.
#ifndef SHX_TOOL_SVG_SINK_H
#define SHX_TOOL_SVG_SINK_H

#include <string>

#include <shx/shx.h>

#include "output/extents.h"
#include "layout/placement.h"

namespace Vorn {
namespace SHX {
namespace Tool {

/// Drawing coordinates are y-up; SVG's are y-down, so every y is negated.
class SvgSink : public ASHDraw {
public:
    /// segmentFrame maps the segments the engine sends into drawing
    /// coordinates, arcFrame its arcs and circles (see TextLayout).
    SvgSink(const Affine2& segmentFrame, const Affine2& arcFrame) : segmentFrame_(segmentFrame), arcFrame_(arcFrame) {}

    void Vector(const shpoint3& from, const shpoint3& to) override;
    void Circle(const shpoint3& centre, double radius, const shpoint3& normal) override;
    void Arc(const shpoint3& centre, const shpoint3& refPoint, const shpoint3& normal, double radius, double startAngle,
             double endAngle) override;

    /// Opens a <g> element with the given attributes (may be empty).
    void BeginGroup(const std::string& attributes);
    void EndGroup();
    /// Appends a finished element as it is.
    void Element(const std::string& element);

    /// Every element so far.
    const std::string& Body();
    /// The box of every point of the geometry received, arcs included.
    const Extents& Ink() const { return ink_; }
    /// Number of sink calls received.
    int Calls() const { return calls_; }

private:
    void Flush();
    void MoveOrContinue(double x, double y);
    /// Whether an open path ends at (x, y).
    bool Joins(double x, double y) const;

    Affine2 segmentFrame_;
    Affine2 arcFrame_;
    std::string body_;
    std::string path_;
    bool open_ = false;
    double lastX_ = 0.0, lastY_ = 0.0;
    Extents ink_;
    int calls_ = 0;
};

/// "x,y" of a drawing point in SVG coordinates.
std::string SvgPoint(double x, double y);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
