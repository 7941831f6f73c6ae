// shx render: text to SVG.
#include <CLI/CLI.hpp>

#include <memory>

#include "output/atomic_output.h"
#include "commands/commands.h"
#include "output/number_format.h"
#include "output/svg_document.h"
#include "output/svg_sink.h"
#include "cli/text_options.h"
#include "output/drawing_range.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

struct RenderOptions {
    TextOptions text;
    std::string output = "-";
    double strokeWidth = 0.0;  ///< used only when given
    double margin = 0.0;       ///< used only when given
    bool strokeWidthGiven = false;
    bool marginGiven = false;
    double scale = 4.0;
    bool box = false;
};

int RunRender(const RenderOptions& o) {
    PreparedText text;
    std::string error;
    if (!InRange(o.scale, 0, 1000) || o.scale == 0) {
        return FailUsage("--scale must lie between 0 and 1000 pixels per unit");
    }
    if (o.strokeWidthGiven && !InRange(o.strokeWidth, 0, kMaxHeight)) {
        return FailUsage("--stroke-width must be a number between 0 and " + FormatNumber(kMaxHeight));
    }
    if (o.marginGiven && !InRange(o.margin, 0, kMaxCoordinate)) {
        return FailUsage("--margin must be a number between 0 and " + FormatNumber(kMaxCoordinate));
    }
    if (int status = PrepareText(o.text, text, error)) return Report(status, error);
    const double height = text.placement.height;
    const double stroke = o.strokeWidthGiven ? o.strokeWidth : 0.08 * height;
    const double margin = o.marginGiven ? o.margin : 0.25 * height;

    TextLayout layout;
    if (!layout.Load(text.fonts, error)) return Fail(error);
    layout.SetEscapes(text.escapes);
    layout.Place(text.placement);
    const MeasuredText measured = MeasureLines(layout, text);

    SvgSink sink(layout.SegmentFrame(), layout.ArcFrame());
    for (std::size_t i = 0; i < text.lineUnits.size(); ++i) {
        double x, y;
        text.placement.LineStart(i, x, y);
        sink.BeginGroup("class=\"line\" data-line=\"" + std::to_string(i + 1) + "\" data-text=\"" +
                        XmlEscape(text.lines[i]) + "\"");
        layout.Draw(x, y, text.lineUnits[i], &sink);
        sink.EndGroup();
    }
    if (o.box) {
        sink.BeginGroup("class=\"box\" stroke=\"#c00000\" stroke-width=\"" + FormatNumber(stroke / 2) + "\"");
        for (const Extents& b : measured.lines) sink.Element(SvgRect(b, "fill=\"none\""));
        sink.EndGroup();
    }

    // The view takes in the measured box and every point drawn: arcs do not
    // widen the library's box, and glyphs may reach past their advance.
    Extents view = measured.all;
    view.Add(sink.Ink());
    if (view.empty) view.Add(text.placement.x, text.placement.y);
    const double pad = margin + stroke / 2;
    view.Add(view.minX - pad, view.minY - pad);
    view.Add(view.maxX + pad, view.maxY + pad);

    if (!DrawingInRange(view, o.scale)) return Fail(kOutOfRangeMessage);

    SvgFrame frame;
    frame.view = view;
    frame.pxPerUnit = o.scale;
    frame.strokeWidth = stroke;
    for (std::size_t i = 0; i < text.lines.size(); ++i) frame.title += (i ? "\n" : "") + text.lines[i];
    if (!WriteOutputFile(o.output, SvgDocument(frame, sink.Body()), error)) return Fail(error);
    return 0;
}

}  // namespace

Command AddRenderCommand(CLI::App& main) {
    auto o = std::make_shared<RenderOptions>();
    CLI::App* cmd = main.add_subcommand("render", "Render text to SVG");
    AddTextOptions(*cmd, o->text);
    cmd->add_option("-o,--output", o->output, "SVG file to write (- for standard output)")->capture_default_str();
    CLI::Option* strokeWidth =
        cmd->add_option("--stroke-width", o->strokeWidth, "Stroke width in drawing units (default: 0.08 x height)");
    CLI::Option* margin =
        cmd->add_option("--margin", o->margin, "Space around the text in drawing units (default: 0.25 x height)");
    cmd->add_option("--scale", o->scale, "Pixels per drawing unit of the SVG's width and height")
        ->capture_default_str();
    cmd->add_flag("--box", o->box, "Also draw each line's measured box");
    return {cmd, [o, strokeWidth, margin] {
                o->strokeWidthGiven = strokeWidth->count() > 0;
                o->marginGiven = margin->count() > 0;
                return RunRender(*o);
            }};
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
