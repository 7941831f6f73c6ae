// A drawing written to a file in the format its name or --format asks for:
// the file opened, the canvas for the format, and the commit at the end.
#ifndef SHX_TOOL_DRAWING_OUTPUT_H
#define SHX_TOOL_DRAWING_OUTPUT_H

#include <memory>
#include <string>

#include "output/canvas.h"
#include "output/output_file.h"
#include "output/page_frame.h"
#include "output/svg_writer.h"

namespace Vorn {
namespace SHX {
namespace Tool {

enum class DrawingFormat { kSvg, kPng, kPdf };

/// The format for output: given ("svg", "png", "pdf") when not empty, else
/// by the file's extension (case ignored; standard output and a name
/// without one are SVG). False and one line for an extension the tool
/// cannot write.
bool ChooseDrawingFormat(const std::string& output, const std::string& given, DrawingFormat& format,
                         std::string& error);

class DrawingOutput {
public:
    /// Checks the page size for the format, opens the file and starts the
    /// document; false and one line on failure (nothing is left behind).
    bool Open(const std::string& path, DrawingFormat format, const PageFrame& frame, std::string& error);
    Canvas& canvas() { return *canvas_; }
    /// The canvas when the format is SVG, else null.
    SvgWriter* svg() { return svg_; }
    /// Ends the document and writes what is left (the file stays aside until
    /// Commit); false and one line on failure.
    bool Finish(std::string& error);
    /// Finishes the document if need be and puts the file in place; false and
    /// one line on failure (the target is then untouched).
    bool Commit(std::string& error);

private:
    OutputFile file_;
    std::unique_ptr<Canvas> canvas_;
    SvgWriter* svg_ = nullptr;
    bool finished_ = false;
};

/// Checks that frame fits the format (a PNG's pixels, a PDF's page) without
/// opening anything; false and one line when it does not.
bool PageFitsFormat(DrawingFormat format, const PageFrame& frame, std::string& error);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
