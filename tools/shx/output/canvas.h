// What a drawing is written onto: paths of lines and exact elliptic arcs,
// whole ellipses and rectangles, in drawing coordinates (y up). One Canvas
// per output format; each streams what it is given, so a drawing never has
// to be held whole.
#ifndef SHX_TOOL_CANVAS_H
#define SHX_TOOL_CANVAS_H

#include <cmath>
#include <string>
#include <vector>

#include <shx/text.h>

#include "output/colour.h"
#include "output/extents.h"
#include "output/page_frame.h"

namespace Vorn {
namespace SHX {
namespace Tool {

/// An ellipse (a circle when the axes are equal and perpendicular): its
/// points are (cx + ax cos t + bx sin t, cy + ay cos t + by sin t).
struct EllipseShape {
    double cx = 0.0, cy = 0.0;
    double ax = 1.0, ay = 0.0;  ///< the point at t = 0, from the centre
    double bx = 0.0, by = 1.0;  ///< the point at t = pi/2, from the centre
    void At(double t, double& x, double& y) const {
        x = cx + ax * std::cos(t) + bx * std::sin(t);
        y = cy + ay * std::cos(t) + by * std::sin(t);
    }
};

class Canvas {
public:
    virtual ~Canvas() = default;

    /// Starts a new piece of the current path (a path holds many pieces).
    virtual void MoveTo(double x, double y) = 0;
    virtual void LineTo(double x, double y) = 0;
    /// Continues the path from e's point at t0 (the current point) along e to
    /// its point at t1; t1 below t0 runs the other way.
    virtual void ArcTo(const EllipseShape& e, double t0, double t1) = 0;
    /// Strokes the current path, if any, and starts a new one.
    virtual void EndPath() = 0;
    /// A whole ellipse, stroked on its own.
    virtual void Ellipse(const EllipseShape& e) = 0;
    /// Rectangle outlines in a colour of their own (the measured boxes of
    /// --box, a chart's grid); svgClass names their group in SVG.
    virtual void Rectangles(const std::vector<Extents>& boxes, const Colour& colour, double strokeWidth,
                            const std::string& svgClass) = 0;
    /// A line of sans-serif text with its baseline's start at (x, y).
    virtual void Label(double x, double y, double size, const Colour& colour, const std::string& utf8) = 0;
    /// A cross over box, corner to corner (a chart's mark on a glyph that
    /// does not draw as stored).
    virtual void Cross(const Extents& box, const Colour& colour, double strokeWidth) = 0;
    /// A title for what follows, where the format keeps one (SVG).
    virtual void Title(const std::string& utf8) { (void)utf8; }

    /// Structure the SVG keeps (a line of text, a chart cell); formats
    /// without it ignore them. attributes are ready-made SVG attributes.
    virtual void BeginGroup(const std::string& attributes) { (void)attributes; }
    virtual void EndGroup() {}
    /// The lines of a layout, each a group of its own numbered from
    /// firstLine + 1, a path per glyph; SVG writes them with the library's
    /// SVG writer.
    virtual void Lines(const Text::Result& layout, std::size_t firstLine);

    /// Whether Label draws text itself (SVG leaves it to the viewer's fonts);
    /// a canvas that cannot gets labels as strokes (see Strokes).
    virtual bool DrawsText() const { return true; }
    /// The glyphs of a layout stroked in a colour and width of their own (a
    /// label drawn with the library's fonts).
    virtual void Strokes(const Text::Result& layout, const Colour& colour, double strokeWidth);
    /// Ends the page and starts another showing frame, where the format
    /// holds pages (PDF); false and one line where it does not.
    virtual bool NextPage(const PageFrame& frame, std::string& error);

    /// Writes what is left and closes the output; false and one line on failure.
    virtual bool Finish(std::string& error) = 0;
};

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
