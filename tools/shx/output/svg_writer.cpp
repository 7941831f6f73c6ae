/*
 * Builds SVG text in text_, either as a whole document sent to an OutputFile or as a fragment
 * fetched with Body or TakeBody. Path calls go to paths_, and the methods that add other elements
 * end the open path first, so that no element lands inside an unfinished one. After each addition
 * Drained may pass the text on to the file. Finish adds the closing markup and writes what is
 * left; renaming the file into place stays with the caller.
 */
#include "output/svg_writer.h"

#include "output/number_format.h"
#include "output/output_file.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// Text is handed to the file in chunks of about this size, so memory stays small.
constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

std::string SvgPoint(double x, double y) {
    // Drawing y points up and SVG y down, so (2, 3) becomes "2,-3".
    return FormatNumber(x) + "," + FormatNumber(-y);
}

Text::SvgOptions SvgOptionsOf(const PageFrame& f) {
    Text::SvgOptions o;
    o.stroke_width = f.strokeWidth;
    o.scale = f.sizePerUnit;
    // An empty string stands for pixels here, and below for no background.
    o.unit = f.unit == PageUnit::kPixel ? "" : PageUnitName(f.unit);
    o.color = f.foreground.Hex();
    o.background = f.background.none ? "" : f.background.Hex();
    o.title = f.title;
    return o;
}

std::string SvgOpen(const PageFrame& f) {
    Text::Box page;
    // An empty view leaves page as constructed, so its unset limits are not passed on.
    if (!f.view.empty) page = Text::Box{f.view.minX, f.view.minY, f.view.maxX, f.view.maxY};
    return Text::SvgOpen(page, SvgOptionsOf(f), false);
}

std::string SvgClose() { return Text::SvgClose(); }

std::string SvgRect(const Extents& box, const std::string& attributes) {
    if (box.empty) return std::string();
    // SVG places a rectangle by its top edge, which is maxY negated: y from 1 to 5 gives y="-5"
    // and height="4".
    return "<rect x=\"" + FormatNumber(box.minX) + "\" y=\"" + FormatNumber(-box.maxY) + "\" width=\"" +
           FormatNumber(box.maxX - box.minX) + "\" height=\"" + FormatNumber(box.maxY - box.minY) + "\" " + attributes +
           "/>\n";
}

SvgWriter::SvgWriter(const PageFrame& frame, OutputFile* out) : out_(out), document_(true) {
    Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + SvgOpen(frame));
}

void SvgWriter::Put(const std::string& s) {
    EndPath();
    text_ += s;
    Drained();
}

// Writes text_ out once it holds 64 KiB. Without a file the text just gathers, and while a path is
// open it waits for EndPath.
void SvgWriter::Drained() {
    // A failed write is kept by the file and reported at its Finish.
    if (out_ == nullptr || text_.size() < kChunk || paths_.open()) return;
    out_->Write(text_.data(), text_.size());
    text_.clear();
}

void SvgWriter::MoveTo(double x, double y) { paths_.MoveTo(Text::Point{x, y}); }

void SvgWriter::LineTo(double x, double y) { paths_.LineTo(Text::Point{x, y}); }

void SvgWriter::ArcTo(const EllipseShape& e, double t0, double t1) {
    // The ellipse is given as its centre and two axis vectors, with t0 and t1 as parameters along
    // it.
    Text::Arc a;
    a.centre = Text::Point{e.cx, e.cy};
    a.axis_x = Text::Point{e.ax, e.ay};
    a.axis_y = Text::Point{e.bx, e.by};
    a.start = t0;
    a.end = t1;
    paths_.ArcTo(a, t0, t1);
}

void SvgWriter::EndPath() {
    // Returning early makes repeated calls harmless, so methods can end the path without asking
    // whether one is open.
    if (!paths_.open()) return;
    paths_.EndPath();
    Drained();
}

void SvgWriter::Ellipse(const EllipseShape& e) {
    EndPath();
    Text::Circle c;
    c.centre = Text::Point{e.cx, e.cy};
    c.axis_x = Text::Point{e.ax, e.ay};
    c.axis_y = Text::Point{e.bx, e.by};
    paths_.FullCircle(c);
    Drained();
}

void SvgWriter::Rectangles(const std::vector<Extents>& boxes, const Colour& colour, double strokeWidth,
                           const std::string& svgClass) {
    // The group carries the stroke for every box, and empty boxes add nothing. svgClass goes into
    // the attribute unescaped, so it must already be valid there.
    BeginGroup("class=\"" + svgClass + "\" stroke=\"" + colour.Hex() + "\" stroke-width=\"" +
               FormatNumber(strokeWidth) + "\"");
    for (const Extents& b : boxes) Put(SvgRect(b, "fill=\"none\""));
    EndGroup();
}

void SvgWriter::Label(double x, double y, double size, const Colour& colour, const std::string& utf8) {
    Element("<text x=\"" + FormatNumber(x) + "\" y=\"" + FormatNumber(-y) +
            "\" font-family=\"sans-serif\" font-size=\"" + FormatNumber(size) + "\" fill=\"" + colour.Hex() +
            "\" stroke=\"none\">" + XmlEscape(utf8) + "</text>");
}

void SvgWriter::Cross(const Extents& b, const Colour& colour, double strokeWidth) {
    // Two separate strokes, one along each diagonal of the box.
    Element("<path class=\"mark\" stroke=\"" + colour.Hex() + "\" stroke-width=\"" + FormatNumber(strokeWidth) +
            "\" d=\"M" + SvgPoint(b.minX, b.maxY) + " L" + SvgPoint(b.maxX, b.minY) + " M" +
            SvgPoint(b.minX, b.minY) + " L" + SvgPoint(b.maxX, b.maxY) + "\"/>");
}

void SvgWriter::Title(const std::string& utf8) {
    Element("<title>" + XmlEscape(utf8) + "</title>");
}

void SvgWriter::BeginGroup(const std::string& attributes) {
    EndPath();
    Put(attributes.empty() ? "<g>\n" : "<g " + attributes + ">\n");
}

void SvgWriter::EndGroup() {
    EndPath();
    Put("</g>\n");
}

void SvgWriter::Lines(const Text::Result& layout, std::size_t firstLine) {
    EndPath();
    // Appends to text_ directly rather than through Put, hence the explicit EndPath before and
    // Drained after.
    Text::AppendSvgLines(layout, firstLine, text_);
    Drained();
}

void SvgWriter::Element(const std::string& element) {
    EndPath();
    Put(element);
    if (!element.empty() && element.back() != '\n') Put("\n");
}

const std::string& SvgWriter::Body() {
    // Ends the path first so that its element is complete. With a file, only text not yet drained
    // is returned.
    EndPath();
    return text_;
}

void SvgWriter::TakeBody(std::string& into) {
    EndPath();
    into.clear();
    // Swapping hands the text over without copying and leaves the writer empty, ready for the next
    // fragment.
    into.swap(text_);
}

bool SvgWriter::Finish(std::string& error) {
    EndPath();
    if (document_) Put(SvgClose());
    if (out_ == nullptr) return true;
    // Sends the remainder, however short. The result can be ignored because the file remembers a
    // failed write and its Finish reports it.
    out_->Write(text_.data(), text_.size());
    text_.clear();
    return out_->Finish(error);
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
