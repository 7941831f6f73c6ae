#include "output/svg_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "output/number_format.h"
#include "output/output_file.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

constexpr double kPi = 3.141592653589793;
// Text is handed to the file in chunks of about this size, and a path's data
// is cut into a new path element past it, so memory stays small.
constexpr std::size_t kChunk = 64 * 1024;

// The axes of the ellipse that the 2x2 matrix (a b; c d) makes of the unit
// circle: semi-axes and the direction of the first, from the closed-form
// singular values.
void EllipseOf(double a, double b, double c, double d, double& rx, double& ry, double& angle) {
    const double e = (a + d) / 2, f = (a - d) / 2, g = (c + b) / 2, h = (c - b) / 2;
    const double q = std::hypot(e, h), r = std::hypot(f, g);
    rx = q + r;
    ry = std::fabs(q - r);
    angle = (std::atan2(g, f) + std::atan2(h, e)) / 2;
    // A circle has no axis direction of its own: the angle would only come
    // from rounding noise.
    if (rx - ry <= 1e-9 * rx) {
        rx = ry = (rx + ry) / 2;
        angle = 0;
    }
}

// In SVG coordinates the second row is negated.
void SvgEllipseOf(const EllipseShape& e, double& rx, double& ry, double& angle) {
    EllipseOf(e.ax, e.bx, -e.ay, -e.by, rx, ry, angle);
}

}  // namespace

std::string SvgPoint(double x, double y) {
    return FormatNumber(x) + "," + FormatNumber(-y);
}

std::string SvgOpen(const PageFrame& f) {
    Extents v = f.view;
    if (v.empty) v.Add(0, 0);
    const double w = v.maxX - v.minX, h = v.maxY - v.minY;
    const std::string unit = f.unit == PageUnit::kPixel ? "" : PageUnitName(f.unit);
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                    FormatNumber(w * f.sizePerUnit, 2) + unit + "\" height=\"" + FormatNumber(h * f.sizePerUnit, 2) +
                    unit + "\" viewBox=\"" + FormatNumber(v.minX) + " " + FormatNumber(-v.maxY) + " " +
                    FormatNumber(w) + " " + FormatNumber(h) + "\">\n";
    if (!f.title.empty()) s += "<title>" + XmlEscape(f.title) + "</title>\n";
    if (!f.background.none) s += SvgRect(v, "class=\"background\" fill=\"" + f.background.Hex() + "\" stroke=\"none\"");
    s += "<g class=\"text\" fill=\"none\" stroke=\"" + f.foreground.Hex() + "\" stroke-width=\"" +
         FormatNumber(f.strokeWidth) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    return s;
}

std::string SvgClose() {
    return "</g>\n</svg>\n";
}

std::string SvgRect(const Extents& box, const std::string& attributes) {
    if (box.empty) return std::string();
    return "<rect x=\"" + FormatNumber(box.minX) + "\" y=\"" + FormatNumber(-box.maxY) + "\" width=\"" +
           FormatNumber(box.maxX - box.minX) + "\" height=\"" + FormatNumber(box.maxY - box.minY) + "\" " + attributes +
           "/>\n";
}

SvgWriter::SvgWriter(const PageFrame& frame, OutputFile* out) : out_(out), document_(true) {
    Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + SvgOpen(frame));
}

char* SvgWriter::Room(std::size_t size) {
    if (text_.size() - used_ < size) text_.resize(std::max(2 * text_.size(), used_ + size));
    return &text_[used_];
}

void SvgWriter::Append(const char* s, std::size_t size) {
    if (size == 0) return;
    std::memcpy(Room(size), s, size);
    used_ += size;
}

void SvgWriter::Put(const std::string& s) {
    if (out_ != nullptr && s.size() >= kChunk) {
        // A large part goes to the file as it is, after what came before.
        Drain();
        out_->Write(s.data(), s.size());
        return;
    }
    Append(s.data(), s.size());
    if (out_ != nullptr && used_ >= kChunk) Drain();
}

void SvgWriter::Drain() {
    // A failed write is kept by the file and reported at its Finish.
    out_->Write(text_.data(), used_);
    used_ = 0;
}

bool SvgWriter::StartPath() {
    if (pathOpen_ && used_ - pathStart_ >= kChunk) EndPath();
    if (pathOpen_) return used_ == pathStart_;
    static const char kOpen[] = "<path d=\"";
    Append(kOpen, sizeof kOpen - 1);
    pathStart_ = used_;
    pathOpen_ = true;
    return true;
}

void SvgWriter::AppendPoint(const char* command, double x, double y) {
    // Printed straight into the text: a large drawing has tens of millions
    // of points.
    char* at = Room(2 * kMaxNumberChars + 4);
    while (*command != '\0') *at++ = *command++;
    at = PutNumber(at, x);
    *at++ = ',';
    at = PutNumber(at, -y);
    Used(at);
}

void SvgWriter::MoveTo(double x, double y) {
    const bool first = StartPath();
    AppendPoint(first ? "M" : " M", x, y);
}

void SvgWriter::LineTo(double x, double y) {
    if (pathOpen_) {
        AppendPoint(" L", x, y);
        return;
    }
    StartPath();
    AppendPoint(" L", x, y);
}

void SvgWriter::ArcTo(const EllipseShape& e, double t0, double t1) {
    double rx, ry, angle;
    SvgEllipseOf(e, rx, ry, angle);
    const std::string head = " A" + FormatNumber(rx) + "," + FormatNumber(ry) + " " + FormatNumber(angle * 180.0 / kPi) +
                             " 0 ";
    // Rising t turns counter-clockwise in drawing coordinates when the
    // axes keep their orientation; SVG's flipped y makes that a sweep of 0.
    const double det = e.ax * e.by - e.bx * e.ay;
    const bool positiveSweep = (t1 > t0) == (det < 0);
    // Pieces of at most 120 degrees: every piece is a small arc, and a full
    // turn (whose ends coincide) still draws.
    const double sweep = std::fabs(t1 - t0);
    const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / (2 * kPi / 3) - 1e-9)));
    if (!pathOpen_) StartPath();
    for (int i = 1; i <= pieces; ++i) {
        double x, y;
        e.At(t0 + (t1 - t0) * i / pieces, x, y);
        const std::string piece = head + (positiveSweep ? "1 " : "0 ") + SvgPoint(x, y);
        Append(piece.data(), piece.size());
    }
}

void SvgWriter::EndPath() {
    if (!pathOpen_) return;
    pathOpen_ = false;
    Put("\"/>\n");
}

void SvgWriter::Ellipse(const EllipseShape& e) {
    EndPath();
    double rx, ry, angle;
    SvgEllipseOf(e, rx, ry, angle);
    if (std::fabs(rx - ry) <= 1e-9 * std::max(1.0, rx)) {
        Put("<circle cx=\"" + FormatNumber(e.cx) + "\" cy=\"" + FormatNumber(-e.cy) + "\" r=\"" + FormatNumber(rx) +
            "\"/>\n");
    } else {
        Put("<ellipse cx=\"" + FormatNumber(e.cx) + "\" cy=\"" + FormatNumber(-e.cy) + "\" rx=\"" + FormatNumber(rx) +
            "\" ry=\"" + FormatNumber(ry) + "\" transform=\"rotate(" + FormatNumber(angle * 180.0 / kPi) + " " +
            FormatNumber(e.cx) + " " + FormatNumber(-e.cy) + ")\"/>\n");
    }
}

void SvgWriter::Rectangles(const std::vector<Extents>& boxes, const Colour& colour, double strokeWidth,
                           const std::string& svgClass) {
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

void SvgWriter::Element(const std::string& element) {
    EndPath();
    Put(element);
    if (!element.empty() && element.back() != '\n') Put("\n");
}

const std::string& SvgWriter::Body() {
    EndPath();
    text_.resize(used_);
    return text_;
}

void SvgWriter::TakeBody(std::string& into) {
    EndPath();
    text_.resize(used_);
    into.swap(text_);
    used_ = 0;
}

bool SvgWriter::Finish(std::string& error) {
    EndPath();
    if (document_) Put(SvgClose());
    if (out_ == nullptr) return true;
    Drain();
    return out_->Finish(error);
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
