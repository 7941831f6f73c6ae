// The page a drawing is written on: what part of the drawing it shows, how
// large it is in the document's units, stroke and colours.
#ifndef SHX_TOOL_PAGE_FRAME_H
#define SHX_TOOL_PAGE_FRAME_H

#include <string>

#include "output/colour.h"
#include "output/extents.h"

namespace Vorn {
namespace SHX {
namespace Tool {

/// What a document's size is stated in.
enum class PageUnit { kPixel, kMillimetre, kInch };

struct PageFrame {
    Extents view;                      ///< the drawing area shown, margin included (drawing units)
    double sizePerUnit = 4.0;          ///< document units (`unit`) per drawing unit
    PageUnit unit = PageUnit::kPixel;  ///< a pixel is 1/96 inch, as in CSS
    double dpi = 96.0;                 ///< pixels per inch of a PNG
    double strokeWidth = 1.0;          ///< drawing units
    Colour foreground;                 ///< strokes
    Colour background = Colour::None();
    std::string title;  ///< UTF-8

    /// The view's width and height (0 for an empty view).
    double Width() const;
    double Height() const;
    /// Document units (px, mm or in) to inches.
    double InchesPerUnit() const;
};

/// "px", "mm" or "in".
const char* PageUnitName(PageUnit unit);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
