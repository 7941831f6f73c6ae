// SVG from a Canvas: a path element per path (pieces joined with M), exact
// arcs, circles and ellipses as elements, y negated for SVG's y-down
// coordinates. Written to an OutputFile as it comes, in chunks, or gathered
// in memory for a document the caller wraps itself (a chart's pages).
#ifndef SHX_TOOL_SVG_WRITER_H
#define SHX_TOOL_SVG_WRITER_H

#include <string>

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
    void Put(const std::string& s);
    void Append(const char* s, std::size_t size);
    /// Room for `size` more characters at the end of the text; what is
    /// written there counts once Used is given its end.
    char* Room(std::size_t size);
    void Used(const char* end) { used_ = static_cast<std::size_t>(end - &text_[0]); }
    /// Opens a path element unless one is open; whether its data was empty.
    bool StartPath();
    void AppendPoint(const char* command, double x, double y);
    void Drain();

    OutputFile* out_ = nullptr;
    // The text not yet handed to the file is text_'s first used_ characters;
    // the rest is room, so that a point is printed straight into place.
    std::string text_;
    std::size_t used_ = 0;
    // Where the open path element's data starts in text_, when one is open.
    std::size_t pathStart_ = 0;
    bool pathOpen_ = false;
    bool document_ = false;
};

/// The opening of an SVG element for frame: width and height in the frame's
/// unit, the view box in drawing units (y negated), the background, and the
/// group that sets the stroke. SvgClose ends what it opens.
std::string SvgOpen(const PageFrame& frame);
std::string SvgClose();
/// A rectangle element covering box (drawing coordinates).
std::string SvgRect(const Extents& box, const std::string& attributes);
/// "x,y" of a drawing point in SVG coordinates.
std::string SvgPoint(double x, double y);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
