// PNG and PDF through cairo, which draws circular arcs natively: an arc of
// the font is the unit circle's arc under the ellipse's matrix, so PDF keeps
// it exact. A PDF is streamed to its file as cairo produces it; a PNG is
// drawn in memory (its size is checked first, see PngSize) and then written.
#ifndef SHX_TOOL_CAIRO_CANVAS_H
#define SHX_TOOL_CAIRO_CANVAS_H

#include <memory>
#include <string>

#include "output/canvas.h"
#include "output/page_frame.h"

namespace Vorn {
namespace SHX {
namespace Tool {

class OutputFile;

enum class RasterKind { kPng, kPdf };

/// Largest PNG written, in pixels (a side, and the whole image), so that a
/// large drawing at a high --dpi gets a clear error instead of gigabytes.
constexpr double kMaxPngSide = 32000;
constexpr double kMaxPngPixels = 64e6;
/// Largest PDF page side in points (the format's own limit is 14,400 in,
/// but readers go by this one, 200 in).
constexpr double kMaxPdfSide = 14400;

/// The PNG's width and height in pixels for frame; false and one line when
/// it would be larger than the bounds above.
bool PngSize(const PageFrame& frame, int& width, int& height, std::string& error);
/// The PDF page's width and height in points; false and one line past kMaxPdfSide.
bool PdfSize(const PageFrame& frame, double& width, double& height, std::string& error);

/// Opens the canvas onto out (open already; the caller commits it after a
/// successful Finish). Null and one line on failure.
std::unique_ptr<Canvas> OpenCairoCanvas(RasterKind kind, const PageFrame& frame, OutputFile* out,
                                        std::string& error);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
