/*
 * Picks the output format, then ties together the file and the canvas that draws into it. Open
 * must succeed before the canvas is used; Commit finishes the document if needed and then puts the
 * file in place.
 */
#include "output/drawing_output.h"

#include <cctype>
#include <filesystem>

#include "output/cairo_canvas.h"
#include "output/svg_writer.h"
#include "utf8_path.h"

namespace Vorn {
namespace SHX {
namespace Tool {

bool ChooseDrawingFormat(const std::string& output, const std::string& given, DrawingFormat& format,
                         std::string& error) {
    std::string name = given;
    if (name.empty() && output != "-") {
        // "plan.PDF" yields ".PDF", then "pdf". Only the extension is lower-cased; a given name
        // must match exactly.
        name = Paths::Utf8(Paths::FsPath(output).extension());
        if (!name.empty()) name.erase(0, 1);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name.empty()) name = "svg";
    }
    if (name.empty() || name == "svg") {
        format = DrawingFormat::kSvg;
    } else if (name == "png") {
        format = DrawingFormat::kPng;
    } else if (name == "pdf") {
        format = DrawingFormat::kPdf;
    } else {
        error = "cannot write ." + name + " files (" + output +
                "): the formats are svg, png and pdf, chosen by the extension or --format";
        return false;
    }
    return true;
}

bool PageFitsFormat(DrawingFormat format, const PageFrame& frame, std::string& error) {
    if (format == DrawingFormat::kPng) {
        int w, h;
        return PngSize(frame, w, h, error);
    }
    if (format == DrawingFormat::kPdf) {
        double w, h;
        return PdfSize(frame, w, h, error);
    }
    return true;
}

bool DrawingOutput::Open(const std::string& path, DrawingFormat format, const PageFrame& frame,
                         std::string& error) {
    // Checked before the file is opened, so an oversized page creates nothing.
    if (!PageFitsFormat(format, frame, error)) return false;
    if (!file_.Open(path, error)) return false;
    if (format == DrawingFormat::kSvg) {
        auto svg = std::make_unique<SvgWriter>(frame, &file_);
        // Points at the object canvas_ is about to own, and is valid only as long as canvas_ holds
        // it.
        svg_ = svg.get();
        canvas_ = std::move(svg);
        return true;
    }
    canvas_ = OpenCairoCanvas(format == DrawingFormat::kPng ? RasterKind::kPng : RasterKind::kPdf, frame, &file_,
                              error);
    return canvas_ != nullptr;
}

bool DrawingOutput::Finish(std::string& error) {
    // Lets Commit follow an explicit Finish without ending the document twice.
    if (finished_) return true;
    finished_ = canvas_->Finish(error);
    return finished_;
}

bool DrawingOutput::Commit(std::string& error) {
    // A failed Finish stops here, so an incomplete document is never committed.
    return Finish(error) && file_.Commit(error);
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
