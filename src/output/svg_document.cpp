// The SVG writer: a path element per glyph (its pieces joined with M), exact
// arcs in pieces of at most 120 degrees, circles and ellipses as elements,
// y negated for SVG's y-down coordinates.
#include <algorithm>
#include <cmath>

#include <shx/output.h>

#include "output/number_text.h"
#include "text/placement.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

constexpr double kPi = 3.141592653589793;
// A path's data is cut into a new element past this size.
constexpr std::size_t kLongPath = 64 * 1024;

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
void SvgEllipseOf(const Point& ax, const Point& ay, double& rx, double& ry, double& angle) {
    EllipseOf(ax.x, ay.x, -ax.y, -ay.y, rx, ry, angle);
}

void Put(std::string& out, double v, int decimals = 4) { AppendNumber(out, v, decimals); }

// ` name="v"`.
void Attribute(std::string& out, const char* name, double v) {
    out += ' ';
    out += name;
    out += "=\"";
    Put(out, v);
    out += '"';
}

// A colour as an attribute value; empty stays empty.
std::string Colour(const std::string& c) { return XmlEscape(c); }

}  // namespace

void SvgPathWriter::MoveTo(const Point& p) {
    if (open_ && out_.size() - start_ >= kLongPath) EndPath();
    if (!open_) {
        out_ += "<path d=\"";
        start_ = out_.size();
        open_ = true;
        PutPoint("M", p);
        return;
    }
    PutPoint(" M", p);
}

void SvgPathWriter::LineTo(const Point& p) {
    if (!open_) {
        // A piece needs a start: a stray LineTo starts at its own end.
        MoveTo(p);
        return;
    }
    PutPoint(" L", p);
}

void SvgPathWriter::ArcTo(const Arc& a, double t0, double t1) {
    double rx, ry, angle;
    SvgEllipseOf(a.axis_x, a.axis_y, rx, ry, angle);
    std::string head = " A";
    Put(head, rx);
    head += ',';
    Put(head, ry);
    head += ' ';
    Put(head, angle * 180.0 / kPi);
    head += " 0 ";
    // Rising t turns counter-clockwise in drawing coordinates when the
    // axes keep their orientation; SVG's flipped y makes that a sweep of 0.
    const double det = a.axis_x.x * a.axis_y.y - a.axis_y.x * a.axis_x.y;
    head += (t1 > t0) == (det < 0) ? "1 " : "0 ";
    if (!open_) MoveTo(ArcPoint(a.centre, a.axis_x, a.axis_y, t0));
    // Pieces of at most 120 degrees: every piece is a small arc, and a
    // full turn (whose ends coincide) still draws.
    const double sweep = std::fabs(t1 - t0);
    const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / (2 * kPi / 3) - 1e-9)));
    for (int i = 1; i <= pieces; ++i) {
        out_ += head;
        PutPoint("", ArcPoint(a.centre, a.axis_x, a.axis_y, t0 + (t1 - t0) * i / pieces));
    }
}

void SvgPathWriter::EndPath() {
    if (!open_) return;
    open_ = false;
    out_ += "\"/>\n";
}

void SvgPathWriter::FullCircle(const Circle& c) {
    EndPath();
    double rx, ry, angle;
    SvgEllipseOf(c.axis_x, c.axis_y, rx, ry, angle);
    const bool round = std::fabs(rx - ry) <= 1e-9 * std::max(1.0, rx);
    out_ += round ? "<circle" : "<ellipse";
    Attribute(out_, "cx", c.centre.x);
    Attribute(out_, "cy", -c.centre.y);
    if (round) {
        Attribute(out_, "r", rx);
        out_ += "/>\n";
        return;
    }
    Attribute(out_, "rx", rx);
    Attribute(out_, "ry", ry);
    out_ += " transform=\"rotate(";
    Put(out_, angle * 180.0 / kPi);
    out_ += ' ';
    Put(out_, c.centre.x);
    out_ += ' ';
    Put(out_, -c.centre.y);
    out_ += ")\"/>\n";
}

void SvgPathWriter::PutPoint(const char* command, const Point& p) {
    // Printed straight into place: a large drawing has millions of points.
    char buf[2 * kMaxNumberChars + 8];
    char* at = buf;
    while (*command != '\0') *at++ = *command++;
    at = PutNumber(at, p.x);
    *at++ = ',';
    at = PutNumber(at, -p.y);
    out_.append(buf, static_cast<std::size_t>(at - buf));
}

void AppendSvgGlyph(const Result& r, std::size_t index, std::string& out) {
    SvgPathWriter paths(out);
    DrawGlyphPaths(r, index, paths);
    paths.EndPath();
}

void AppendSvgLines(const Result& r, std::size_t firstLine, std::string& out) {
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        out += "<g class=\"line\" data-line=\"" + std::to_string(firstLine + i + 1) + "\">\n";
        const Line& l = r.lines[i];
        for (std::uint32_t k = 0; k < l.glyph_count; ++k) AppendSvgGlyph(r, std::size_t{l.first_glyph} + k, out);
        out += "</g>\n";
    }
}

Box SvgPageBox(const Result& r, const SvgOptions& o) {
    const Box& v = o.view;
    const bool viewGiven = !v.empty() && std::isfinite(v.min_x) && std::isfinite(v.min_y) && std::isfinite(v.max_x) &&
                           std::isfinite(v.max_y);
    Box page = viewGiven ? v : r.ink;
    if (page.empty()) {
        const Point at = r.lines.empty() ? Point{} : r.lines.front().origin;
        AddPoint(page, at.x, at.y);
    }
    const double margin = std::isfinite(o.margin) && o.margin > 0 ? o.margin : 0.0;
    const double stroke = std::isfinite(o.stroke_width) && o.stroke_width > 0 ? o.stroke_width : 0.0;
    const double pad = margin + stroke / 2;
    AddPoint(page, page.min_x - pad, page.min_y - pad);
    AddPoint(page, page.max_x + pad, page.max_y + pad);
    return page;
}

std::string SvgOpen(const Box& page, const SvgOptions& o, bool declaration) {
    Box v = page;
    if (v.empty()) AddPoint(v, 0.0, 0.0);
    const double w = v.max_x - v.min_x, h = v.max_y - v.min_y;
    // A scale that is no positive number shows the drawing at its own size.
    const double scale = std::isfinite(o.scale) && o.scale > 0 ? o.scale : 1.0;
    const std::string unit = o.unit == "mm" || o.unit == "in" ? o.unit : std::string();
    std::string s = declaration ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" : "";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
    Put(s, w * scale, 2);
    s += unit + "\" height=\"";
    Put(s, h * scale, 2);
    s += unit + "\" viewBox=\"";
    Put(s, v.min_x);
    s += ' ';
    Put(s, -v.max_y);
    s += ' ';
    Put(s, w);
    s += ' ';
    Put(s, h);
    s += "\">\n";
    if (!o.title.empty()) s += "<title>" + XmlEscape(o.title) + "</title>\n";
    if (!o.background.empty() && o.background != "none") {
        s += "<rect";
        Attribute(s, "x", v.min_x);
        Attribute(s, "y", -v.max_y);
        Attribute(s, "width", w);
        Attribute(s, "height", h);
        s += " class=\"background\" fill=\"" + Colour(o.background) + "\" stroke=\"none\"/>\n";
    }
    s += "<g class=\"text\" fill=\"none\" stroke=\"" + Colour(o.color.empty() ? "#000000" : o.color) +
         "\" stroke-width=\"";
    Put(s, std::isfinite(o.stroke_width) && o.stroke_width > 0 ? o.stroke_width : 0.0);
    s += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    return s;
}

std::string SvgClose() { return "</g>\n</svg>\n"; }

std::string SvgDocument(const Result& r, const SvgOptions& o) {
    std::string s = SvgOpen(SvgPageBox(r, o), o, true);
    AppendSvgLines(r, 0, s);
    return s + SvgClose();
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
