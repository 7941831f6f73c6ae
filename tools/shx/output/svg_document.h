// A whole SVG file around the elements an SvgSink collected.
#ifndef SHX_TOOL_SVG_DOCUMENT_H
#define SHX_TOOL_SVG_DOCUMENT_H

#include <string>

#include "output/extents.h"

namespace Vorn {
namespace SHX {
namespace Tool {

struct SvgFrame {
    Extents view;              ///< the drawing area shown, margin included (drawing coordinates)
    double pxPerUnit = 4.0;    ///< size of one drawing unit in pixels
    double strokeWidth = 1.0;  ///< in drawing units
    std::string title;         ///< UTF-8
};

/// The SVG document: width and height in pixels, the view box in drawing
/// units (y negated), and the body inside a group that sets the stroke.
std::string SvgDocument(const SvgFrame& frame, const std::string& body);
/// The same without the XML declaration, for embedding in an HTML page.
std::string SvgElement(const SvgFrame& frame, const std::string& body);
/// A rectangle element covering box (drawing coordinates).
std::string SvgRect(const Extents& box, const std::string& attributes);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
