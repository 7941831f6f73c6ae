/*
 * Draws pages through cairo, either into an image in memory or onto a PDF surface that streams its
 * bytes to an OutputFile. OpenCairoCanvas checks the page size, creates the surface and hands it
 * to a CairoCanvas, whose page matrix turns drawing coordinates into device ones. Path calls
 * gather in the cairo context until a stroke, so a method that changes the colour or width strokes
 * the pending path first. Finish must run last: it emits the final page or the PNG, and reports
 * errors that cairo has kept since drawing began.
 */
#include "output/cairo_canvas.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>

#include "layout/text_lines.h"
#include "output/number_format.h"
#include "output/output_file.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

constexpr double kPi = 3.141592653589793;

// cairo and fontconfig keep fonts and their configuration for the whole
// process; once the tool has used them they are handed back at exit, after
// every canvas is gone, so that a leak checker sees only what is ours.
struct ProcessCaches {
    // Set by OpenCairoCanvas before it touches cairo, so a run that draws no PNG or PDF skips the
    // clean-up.
    bool used = false;
    ~ProcessCaches() {
        if (!used) return;
        // cairo goes first because its font caches hold fontconfig objects, which must be released
        // before FcFini.
        cairo_debug_reset_static_data();
        FcFini();
    }
};
ProcessCaches gCaches;

// Passes cairo's output to the OutputFile given as closure. An error status makes cairo stop
// writing, while the reason stays with the file, where CairoCanvas::Finish asks for it.
cairo_status_t WriteToOutput(void* closure, const unsigned char* data, unsigned int length) {
    OutputFile* out = static_cast<OutputFile*>(closure);
    return out->Write(reinterpret_cast<const char*>(data), length) ? CAIRO_STATUS_SUCCESS
                                                                     : CAIRO_STATUS_WRITE_ERROR;
}

void SetColour(cairo_t* cr, const Colour& c) {
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

class CairoCanvas : public Canvas {
public:
    // Takes over the caller's reference to surface, which the destructor drops. out is only
    // borrowed and must outlive the canvas, since a PDF surface destroyed before Finish can still
    // write to it.
    CairoCanvas(RasterKind kind, cairo_surface_t* surface, const PageFrame& frame, double deviceUnitsPerDrawingUnit,
                OutputFile* out)
        : kind_(kind), surface_(surface), cr_(cairo_create(surface)), out_(out) {
        StartPage(frame, deviceUnitsPerDrawingUnit);
    }
    ~CairoCanvas() override {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }

    void MoveTo(double x, double y) override { cairo_move_to(cr_, x, y); }
    void LineTo(double x, double y) override { cairo_line_to(cr_, x, y); }
    void ArcTo(const EllipseShape& e, double t0, double t1) override {
        cairo_save(cr_);
        cairo_matrix_t m;
        // The matrix takes the unit circle's (cos t, sin t) to the ellipse's point at t, so t0 and
        // t1 serve as cairo's angles unchanged.
        cairo_matrix_init(&m, e.ax, e.ay, e.bx, e.by, e.cx, e.cy);
        // cairo_transform with a singular matrix would put the context into an error state that
        // lasts, and nothing more would be drawn. An ellipse flattened to a line or a point
        // becomes a straight line to its end point instead.
        if (!Invertible(m)) {
            cairo_restore(cr_);
            double x, y;
            e.At(t1, x, y);
            cairo_line_to(cr_, x, y);
            return;
        }
        cairo_transform(cr_, &m);
        // cairo_arc adds full turns to an end angle below its start, so a reversed arc, say from 2
        // to 1, would go the long way round without cairo_arc_negative.
        if (t1 >= t0) {
            cairo_arc(cr_, 0, 0, 1, t0, t1);
        } else {
            cairo_arc_negative(cr_, 0, 0, 1, t0, t1);
        }
        // The path is not part of the saved state and survives the restore. Stroking later under
        // the page's matrix keeps the pen round and its width even, however stretched the ellipse
        // is.
        cairo_restore(cr_);
    }
    // cairo keeps every stroke operation of a page until the page ends, so
    // the glyphs' paths are stroked together, a line of text at a time.
    void EndPath() override {}
    void EndGroup() override { cairo_stroke(cr_); }
    void Ellipse(const EllipseShape& e) override {
        // Without a new sub-path, cairo would draw a line from the current point to the start of
        // the ellipse.
        cairo_new_sub_path(cr_);
        ArcTo(e, 0, 2 * kPi);
        cairo_close_path(cr_);
    }
    void Rectangles(const std::vector<Extents>& boxes, const Colour& colour, double strokeWidth,
                    const std::string&) override {
        // Strokes the pending path while its own colour and width are still set; otherwise it
        // would be drawn with the boxes' settings.
        cairo_stroke(cr_);
        cairo_save(cr_);
        SetColour(cr_, colour);
        cairo_set_line_width(cr_, strokeWidth);
        for (const Extents& b : boxes) {
            if (!b.empty) cairo_rectangle(cr_, b.minX, b.minY, b.maxX - b.minX, b.maxY - b.minY);
        }
        cairo_stroke(cr_);
        cairo_restore(cr_);
    }
    void Label(double x, double y, double size, const Colour& colour, const std::string& utf8) override {
        cairo_stroke(cr_);
        // Text upright on the page: drawn in device space at the point and
        // size the drawing's coordinates give.
        double dx = x, dy = y, ds = size, zero = 0;
        // Both conversions need the page's matrix, so they come before the identity matrix is set.
        // That matrix flips y and would turn the letters upside down.
        cairo_user_to_device(cr_, &dx, &dy);
        cairo_user_to_device_distance(cr_, &ds, &zero);
        cairo_save(cr_);
        cairo_identity_matrix(cr_);
        SetColour(cr_, colour);
        cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, std::fabs(ds));
        cairo_move_to(cr_, dx, dy);
        cairo_show_text(cr_, utf8.c_str());
        // Showing text leaves a current point at its end, which the next path must not start from.
        cairo_new_path(cr_);
        cairo_restore(cr_);
    }
    void Cross(const Extents& b, const Colour& colour, double strokeWidth) override {
        cairo_stroke(cr_);
        cairo_save(cr_);
        SetColour(cr_, colour);
        cairo_set_line_width(cr_, strokeWidth);
        cairo_move_to(cr_, b.minX, b.maxY);
        cairo_line_to(cr_, b.maxX, b.minY);
        cairo_move_to(cr_, b.minX, b.minY);
        cairo_line_to(cr_, b.maxX, b.maxY);
        cairo_stroke(cr_);
        cairo_restore(cr_);
    }

    bool DrawsText() const override { return false; }
    // EndPath does nothing here, so glyph paths gather and are stroked with this colour and width
    // before the old settings return.
    void Strokes(const Text::Result& layout, const Colour& colour, double strokeWidth) override {
        cairo_stroke(cr_);
        cairo_save(cr_);
        SetColour(cr_, colour);
        cairo_set_line_width(cr_, strokeWidth);
        DrawGlyphs(layout, *this);
        cairo_stroke(cr_);
        cairo_restore(cr_);
    }
    bool NextPage(const PageFrame& frame, std::string& error) override {
        if (kind_ != RasterKind::kPdf) return Canvas::NextPage(frame, error);
        double w = 0, h = 0;
        // The new size is checked before the current page ends, so a refusal leaves that page as
        // it was.
        if (!PdfSize(frame, w, h, error)) return false;
        cairo_stroke(cr_);
        cairo_show_page(cr_);
        // cairo takes a new page size only before anything is drawn on the page, hence after
        // cairo_show_page and before StartPage paints the background.
        cairo_pdf_surface_set_size(surface_, w, h);
        StartPage(frame, frame.sizePerUnit * frame.InchesPerUnit() * 72.0);
        return true;
    }

    bool Finish(std::string& error) override {
        cairo_stroke(cr_);
        if (kind_ == RasterKind::kPdf) {
            cairo_show_page(cr_);
            // Finishing the surface writes the rest of the PDF through WriteToOutput, so it has to
            // precede out_->Finish below.
            cairo_surface_finish(surface_);
        } else {
            cairo_surface_flush(surface_);
            if (cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS) {
                cairo_surface_write_to_png_stream(surface_, WriteToOutput, out_);
            }
        }
        // cairo keeps the first error of a context or surface, so one check here covers the
        // drawing calls made before it.
        const cairo_status_t status =
            cairo_status(cr_) != CAIRO_STATUS_SUCCESS ? cairo_status(cr_) : cairo_surface_status(surface_);
        // A write failure is the file's to describe.
        if (!out_->Finish(error)) return false;
        if (status != CAIRO_STATUS_SUCCESS) {
            error = std::string("cannot draw the ") + (kind_ == RasterKind::kPdf ? "PDF" : "PNG") + ": " +
                    cairo_status_to_string(status);
            return false;
        }
        return true;
    }

private:
    // Sets up all the state a page relies on; both the constructor and NextPage go through it.
    void StartPage(const PageFrame& frame, double deviceUnitsPerDrawingUnit) {
        cairo_identity_matrix(cr_);
        if (!frame.background.none) {
            SetColour(cr_, frame.background);
            cairo_paint(cr_);
        }
        // Drawing coordinates: y up, the view's top left corner at the origin.
        const double s = deviceUnitsPerDrawingUnit;
        cairo_matrix_t m;
        // Maps x to (x - minX) * s and y to (maxY - y) * s. With s = 2, minX = 10 and maxY = 50,
        // the point (15, 40) lands at (10, 20).
        cairo_matrix_init(&m, s, 0, 0, -s, -frame.view.minX * s, frame.view.maxY * s);
        cairo_set_matrix(cr_, &m);
        cairo_set_line_width(cr_, frame.strokeWidth);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        SetColour(cr_, frame.foreground);
    }
    // A determinant that is zero, vanishingly small or not finite counts as singular: axes (1, 0)
    // and (2, 0) give 0, a circle of radius 2 gives 4.
    static bool Invertible(const cairo_matrix_t& m) {
        const double det = m.xx * m.yy - m.xy * m.yx;
        return std::isfinite(det) && std::fabs(det) > 1e-300;
    }

    RasterKind kind_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    OutputFile* out_;
};

}  // namespace

bool PngSize(const PageFrame& frame, int& width, int& height, std::string& error) {
    const double perUnit = frame.sizePerUnit * frame.InchesPerUnit() * frame.dpi;
    // Rounded up so that a partial pixel still shows: a width of 8.27 at 150 pixels per unit is
    // 1240.5, which becomes 1241.
    const double w = std::ceil(frame.Width() * perUnit), h = std::ceil(frame.Height() * perUnit);
    // Written as a negation so that NaN is refused too, and done in double because converting an
    // oversized value to int is undefined. 32000 x 2000 just passes; 32000 x 2001 does not, though
    // each side is within its bound.
    if (!(w <= kMaxPngSide && h <= kMaxPngSide && w * h <= kMaxPngPixels)) {
        error = "the PNG would be " + FormatNumber(w, 0) + " x " + FormatNumber(h, 0) + " pixels, more than " +
                FormatNumber(kMaxPngSide, 0) + " a side or " + FormatNumber(kMaxPngPixels, 0) +
                " in all; use a smaller --dpi or --scale";
        return false;
    }
    // An empty or flat drawing still gets an image of at least one pixel a side.
    width = std::max(1, static_cast<int>(w));
    height = std::max(1, static_cast<int>(h));
    return true;
}

bool PdfSize(const PageFrame& frame, double& width, double& height, std::string& error) {
    const double perUnit = frame.sizePerUnit * frame.InchesPerUnit() * 72.0;
    // Points are 1/72 inch and need no rounding; a side of zero is raised to one point.
    width = std::max(1.0, frame.Width() * perUnit);
    height = std::max(1.0, frame.Height() * perUnit);
    if (!(width <= kMaxPdfSide && height <= kMaxPdfSide)) {
        error = "the PDF page would be " + FormatNumber(width / 72.0, 1) + " x " + FormatNumber(height / 72.0, 1) +
                " inches, more than the 200 inches a side PDF readers take; use a smaller --scale";
        return false;
    }
    return true;
}

std::unique_ptr<Canvas> OpenCairoCanvas(RasterKind kind, const PageFrame& frame, OutputFile* out,
                                        std::string& error) {
    gCaches.used = true;
    cairo_surface_t* surface = nullptr;
    double perUnit = 0;
    if (kind == RasterKind::kPng) {
        int w = 0, h = 0;
        if (!PngSize(frame, w, h, error)) return nullptr;
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        // The same factor as in PngSize, so the drawing fills the image made for it.
        perUnit = frame.sizePerUnit * frame.InchesPerUnit() * frame.dpi;
    } else {
        double w = 0, h = 0;
        if (!PdfSize(frame, w, h, error)) return nullptr;
        surface = cairo_pdf_surface_create_for_stream(WriteToOutput, out, w, h);
        perUnit = frame.sizePerUnit * frame.InchesPerUnit() * 72.0;
        if (!frame.title.empty()) cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, frame.title.c_str());
    }
    // cairo reports a failed creation through the status of the surface it returns, not through a
    // null pointer.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot start the ") + (kind == RasterKind::kPdf ? "PDF" : "PNG") + ": " +
                cairo_status_to_string(cairo_surface_status(surface));
        // No canvas owns the surface yet, so it is released here.
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::make_unique<CairoCanvas>(kind, surface, frame, perUnit, out);
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
