// SVG from a Canvas: a path element per path (pieces joined with M), exact
// arcs, circles and ellipses as elements, y negated for SVG's y-down
// coordinates. Written to an OutputFile as it comes, in chunks, or gathered
// in memory for a document the caller wraps itself (a chart's pages).
#ifndef SHX_TOOL_SVG_WRITER_H
#define SHX_TOOL_SVG_WRITER_H

#include <string>

#include <shx/output.h>

#include "output/canvas.h"
#include "output/page_frame.h"

namespace Vorn {
namespace SHX {
namespace Tool {

class OutputFile;

class SvgWriter : public Canvas {
public:
    /// Gathers the body in memory (see Body).
    SvgWriter() = default;
    /// Writes a whole SVG document for frame into out, which must be open;
    /// the caller commits it after Finish.
    SvgWriter(const PageFrame& frame, OutputFile* out);

    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void ArcTo(const EllipseShape& e, double t0, double t1) override;
    void EndPath() override;
    void Ellipse(const EllipseShape& e) override;
    void Rectangles(const std::vector<Extents>& boxes, const Colour& colour, double strokeWidth,
                    const std::string& svgClass) override;
    void Label(double x, double y, double size, const Colour& colour, const std::string& utf8) override;
    void Cross(const Extents& box, const Colour& colour, double strokeWidth) override;
    void Title(const std::string& utf8) override;
    void BeginGroup(const std::string& attributes) override;
    void EndGroup() override;
    void Lines(const Text::Result& layout, std::size_t firstLine) override;
    bool Finish(std::string& error) override;

    /// Appends a finished element as it is.
    void Element(const std::string& element);
    /// Everything so far, when gathered in memory.
    const std::string& Body();
    /// Moves everything so far into `into` and starts afresh, taking over
    /// into's room (gathered in memory, a writer and a few strings serve
    /// any number of parts without allocating).
    void TakeBody(std::string& into);

private:
    /// Ends an open path and appends s.
    void Put(const std::string& s);
    /// Hands what is gathered to the file once it makes a chunk.
    void Drained();

    OutputFile* out_ = nullptr;
    // The text not yet handed to the file.
    std::string text_;
    Text::SvgPathWriter paths_{text_};
    bool document_ = false;
};

/// The opening of an SVG element for frame, as the library's SVG writer
/// opens one (without the XML declaration); SvgClose ends what it opens.
std::string SvgOpen(const PageFrame& frame);
std::string SvgClose();
/// The library's SVG options for frame (its view taken as the whole page).
Text::SvgOptions SvgOptionsOf(const PageFrame& frame);
/// A rectangle element covering box (drawing coordinates).
std::string SvgRect(const Extents& box, const std::string& attributes);
/// "x,y" of a drawing point in SVG coordinates.
std::string SvgPoint(double x, double y);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
