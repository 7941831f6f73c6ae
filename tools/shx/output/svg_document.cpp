/*
 * Builds SVG text by joining strings: SvgDocument puts the XML declaration before what SvgElement
 * returns, and SvgElement wraps the caller's body in an unfilled, stroked group. Drawing y grows
 * upwards and SVG y downwards, so y is negated on output.
 */
#include "output/svg_document.h"

#include "output/number_format.h"

namespace Vorn {
namespace SHX {
namespace Tool {

std::string SvgElement(const SvgFrame& f, const std::string& body) {
    Extents v = f.view;
    if (v.empty) v.Add(0, 0);
    const double w = v.maxX - v.minX, h = v.maxY - v.minY;
    // The top edge is -maxY: a view with y from 0 to 10 gets a view box starting at -10, 10 high.
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                    FormatNumber(w * f.pxPerUnit, 2) + "\" height=\"" + FormatNumber(h * f.pxPerUnit, 2) +
                    "\" viewBox=\"" + FormatNumber(v.minX) + " " + FormatNumber(-v.maxY) + " " + FormatNumber(w) + " " +
                    FormatNumber(h) + "\">\n";
    if (!f.title.empty()) s += "<title>" + XmlEscape(f.title) + "</title>\n";
    s += "<g class=\"text\" fill=\"none\" stroke=\"#000000\" stroke-width=\"" + FormatNumber(f.strokeWidth) +
         "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    // The body is markup already and goes in unescaped, unlike the title.
    s += body;
    s += "</g>\n</svg>\n";
    return s;
}

std::string SvgDocument(const SvgFrame& frame, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + SvgElement(frame, body);
}

std::string SvgRect(const Extents& box, const std::string& attributes) {
    if (box.empty) return std::string();
    return "<rect x=\"" + FormatNumber(box.minX) + "\" y=\"" + FormatNumber(-box.maxY) + "\" width=\"" +
           FormatNumber(box.maxX - box.minX) + "\" height=\"" + FormatNumber(box.maxY - box.minY) + "\" " + attributes +
           "/>\n";
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
