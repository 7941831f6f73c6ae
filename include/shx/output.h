/// \file
/// A layout written out: its strokes as paths (the segments and arcs of a
/// glyph that meet, joined), and the one SVG writer every front end uses, so
/// that the same layout gives the same bytes from C++, C, Python, the
/// WebAssembly module and the shx tool.
///
/// Everything here is a plain function of its arguments: it may be called
/// from several threads at once.
#ifndef SHX_OUTPUT_H
#define SHX_OUTPUT_H

#include <cstddef>
#include <string>
#include <string_view>

#include <shx/export.h>
#include <shx/text.h>

namespace Vorn {
namespace SHX {
namespace Text {

/// Receives a glyph's strokes as one path of pieces, in drawing coordinates.
class SHX_API PathSink {
public:
    virtual ~PathSink();
    /// Starts a new piece of the glyph's path at p.
    virtual void MoveTo(const Point& p) = 0;
    /// A straight piece from the pen to p.
    virtual void LineTo(const Point& p) = 0;
    /// The arc's points from parameter t0 (the pen) to t1; t1 below t0 runs backwards.
    virtual void ArcTo(const Arc& arc, double t0, double t1) = 0;
    /// Ends the glyph's path, after its last piece.
    virtual void EndPath() = 0;
    /// A whole circle (or ellipse), a closed path of its own.
    virtual void FullCircle(const Circle& circle) = 0;
};

/// Hands glyph `index` of the layout to sink: its segments and arcs in the
/// order drawn, each continuing the piece where it starts at the pen (an arc
/// may be taken from its far end), a new piece where it does not, one
/// EndPath after them; then its circles. A glyph without geometry (or of a
/// measured layout, which holds none) sends nothing.
SHX_API void DrawGlyphPaths(const Result& layout, std::size_t index, PathSink& sink);

/// A PathSink that appends what it receives to `out` as SVG elements, as
/// the SVG writer writes glyphs: a path element per path (its pieces joined
/// with M), arcs as elliptical-arc commands of at most 120 degrees, circles
/// as circle or ellipse elements; y negated for SVG's y-down coordinates.
/// A path whose data passes 64 KiB goes on in a new path element at its next
/// piece, so that no element grows without bound.
class SHX_API SvgPathWriter : public PathSink {
public:
    /// Appends to out, which must outlive the writer.
    explicit SvgPathWriter(std::string& out) : out_(out) {}
    void MoveTo(const Point& p) override;
    void LineTo(const Point& p) override;
    void ArcTo(const Arc& arc, double t0, double t1) override;
    void EndPath() override;
    void FullCircle(const Circle& circle) override;
    /// Whether a path element is open (EndPath closes it).
    bool open() const { return open_; }

private:
    void PutPoint(const char* command, const Point& p);
    std::string& out_;
    std::size_t start_ = 0;  ///< where the open path's data starts in out_
    bool open_ = false;
};

/// The point of an arc (or a circle's: start 0) at parameter t.
SHX_API Point ArcPoint(const Point& centre, const Point& axis_x, const Point& axis_y, double t);

/// How an SVG document shows a layout. Lengths are drawing units.
struct SvgOptions {
    /// The part of the drawing shown, before the margin; empty (or not
    /// finite): the layout's ink box.
    Box view;
    /// Space around the view; half the stroke width is added to it, so
    /// strokes at the edge show whole. A negative or non-finite one is 0.
    double margin = 0.0;
    /// Width of the strokes; a negative or non-finite one is 0.
    double stroke_width = 0.1;
    /// Document units per drawing unit; one that is no positive number is taken as 1.
    double scale = 1.0;
    /// The document's unit: "" (CSS pixels), "mm" or "in"; any other is taken as "".
    std::string unit;
    /// Stroke colour, as an SVG colour.
    std::string color = "#000000";
    /// The fill behind the drawing, as an SVG colour ("" or "none": none).
    std::string background;
    /// The document's title, UTF-8; "" for none.
    std::string title;
};

/// A whole SVG document of the layout: SvgOpen for SvgPageBox, then
/// SvgLines of every line, then SvgClose.
SHX_API std::string SvgDocument(const Result& layout, const SvgOptions& options);
/// The box the page shows: the view (or the layout's ink box when the view
/// is empty) widened by the margin and half the stroke width; where both are
/// empty, the first line's origin (or 0, 0) so widened.
SHX_API Box SvgPageBox(const Result& layout, const SvgOptions& options);
/// The opening of an SVG element showing `page` (drawing units, y up), from
/// the XML declaration when `declaration` is set: size, view box, title,
/// background and the group that sets the stroke. An empty page shows the origin alone.
SHX_API std::string SvgOpen(const Box& page, const SvgOptions& options, bool declaration = true);
/// What SvgOpen leaves open.
SHX_API std::string SvgClose();
/// Appends each line of the layout as a group `<g class="line" data-line="N">`
/// (N = first_line + its index + 1) holding a path element per glyph and a
/// circle or ellipse element per circle. For a streamed layout, first_line is
/// the line's index in the text.
SHX_API void AppendSvgLines(const Result& layout, std::size_t first_line, std::string& out);
/// Appends the elements of glyph `index` alone.
SHX_API void AppendSvgGlyph(const Result& layout, std::size_t index, std::string& out);

/// How the writers print a number: at most `decimals` (0 to 6) decimals,
/// trailing zeros dropped, -0 as 0, so that equal values print alike.
SHX_API void AppendNumber(std::string& out, double v, int decimals = 4);
/// Text safe inside an XML element or attribute value (control characters
/// XML does not allow become "?").
SHX_API std::string XmlEscape(std::string_view utf8);

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
