// A build without cairo (the Windows cross build: Debian has no MinGW cairo)
// writes SVG only; PNG and PDF are refused with one line before anything is
// opened.
#include "output/cairo_canvas.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

bool Missing(std::string& error) {
    error = "PNG and PDF output need cairo, which this build of shx was made without";
    return false;
}

}  // namespace

bool PngSize(const PageFrame&, int& width, int& height, std::string& error) {
    width = height = 0;
    return Missing(error);
}

bool PdfSize(const PageFrame&, double& width, double& height, std::string& error) {
    width = height = 0;
    return Missing(error);
}

std::unique_ptr<Canvas> OpenCairoCanvas(RasterKind, const PageFrame&, OutputFile*, std::string& error) {
    Missing(error);
    return nullptr;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
