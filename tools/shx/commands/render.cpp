// shx render: text to SVG, PNG or PDF.
#include "cli/command_line.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "cli/text_options.h"
#include "commands/commands.h"
#include "commands/plot_render.h"
#include "layout/line_workers.h"
#include "layout/text_lines.h"
#include "output/drawing_output.h"
#include "output/drawing_range.h"
#include "output/number_format.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// The most drawing calls (segments, arcs, circles) one command may make: a
// fixed allowance and so many per character, far above what any real font
// draws, so that a hostile font cannot turn a few characters into gigabytes.
constexpr std::uint64_t kDrawCallsAllowance = 1000000;
constexpr std::uint64_t kDrawCallsPerCharacter = 500;
// Threads are started for texts of this many lines and more.
constexpr std::size_t kLinesForThreads = 16;
constexpr unsigned kMaxThreads = 64;

// One thread a processor, at most four: the document's writer keeps up
// with about that many.
unsigned DefaultThreads() {
    const unsigned processors = std::thread::hardware_concurrency();
    return processors == 0 ? 1 : std::min(processors, 4u);
}

struct RenderOptions {
    TextOptions text;
    std::string output = "-";
    std::string format;
    std::string units = "px";
    double strokeWidth = 0.0;  ///< used only when given
    double margin = 0.0;       ///< used only when given
    double scale = 0.0;        ///< used only when given
    double dpi = 96.0;
    std::string foreground = "#000000";
    std::string background = "none";
    bool strokeWidthGiven = false;
    bool marginGiven = false;
    bool scaleGiven = false;
    std::uint64_t geometryLimit = 0;
    bool geometryLimitGiven = false;
    bool box = false;
    int threads = static_cast<int>(DefaultThreads());
    PlotOptions plot;
};

// The segments, arcs and circles the text may draw (0: no limit).
std::uint64_t DrawCallBudget(const RenderOptions& o, const PreparedText& text) {
    if (o.geometryLimitGiven) return o.geometryLimit;
    std::uint64_t characters = 0;
    for (const std::string& line : text.lines) characters += line.size();
    return kDrawCallsAllowance + kDrawCallsPerCharacter * characters;
}

// HPGL and G-code: machine units, millimetres unless inches are asked.
int RunPlotRender(const RenderOptions& o, PlotFormat format) {
    PreparedText text;
    std::string error;
    if (int status = PrepareText(o.text, text, error)) return Report(status, error);
    PlotOptions plot = o.plot;
    plot.inches = o.units == "in";
    if (o.scaleGiven) plot.scale = o.scale;
    return RenderPlot(text, plot, format, o.output, DrawCallBudget(o, text));
}

// Threads at work on the lines, or null where none could be started.
std::unique_ptr<LineWorkers> StartedWorkers(const TextLines& lines, LineWork work, bool strokesOnly,
                                            unsigned threads) {
    auto workers = std::make_unique<LineWorkers>(lines, work, strokesOnly, threads);
    if (!workers->Started()) workers.reset();
    return workers;
}

PageUnit UnitOf(const std::string& name) {
    if (name == "mm") return PageUnit::kMillimetre;
    if (name == "in") return PageUnit::kInch;
    return PageUnit::kPixel;
}

int RunRender(const RenderOptions& o) {
    PlotFormat plot;
    if (IsPlotFormat(o.output, o.format, plot)) return RunPlotRender(o, plot);
    PreparedText text;
    std::string error;
    PageFrame frame;
    frame.unit = UnitOf(o.units);
    frame.sizePerUnit = o.scaleGiven ? o.scale : (frame.unit == PageUnit::kPixel ? 4.0 : 1.0);
    if (!InRange(frame.sizePerUnit, 0, 1000) || frame.sizePerUnit == 0) {
        return FailUsage("--scale must lie between 0 and 1000 " + std::string(PageUnitName(frame.unit)) +
                         " per drawing unit");
    }
    if (!InRange(o.dpi, 1, 10000)) return FailUsage("--dpi must lie between 1 and 10000");
    if (o.threads < 1 || o.threads > static_cast<int>(kMaxThreads)) {
        return FailUsage("--threads must lie between 1 and " + std::to_string(kMaxThreads));
    }
    frame.dpi = o.dpi;
    if (!ParseColour(o.foreground, false, frame.foreground)) {
        return FailUsage("--color must be #rgb, #rrggbb or a colour name (black, white, red, green, blue, grey)");
    }
    if (!ParseColour(o.background, true, frame.background)) {
        return FailUsage("--background must be none, #rgb, #rrggbb or a colour name");
    }
    if (o.strokeWidthGiven && !InRange(o.strokeWidth, 0, kMaxHeight)) {
        return FailUsage("--stroke-width must be a number between 0 and " + FormatNumber(kMaxHeight));
    }
    if (o.marginGiven && !InRange(o.margin, 0, kMaxCoordinate)) {
        return FailUsage("--margin must be a number between 0 and " + FormatNumber(kMaxCoordinate));
    }
    DrawingFormat format;
    if (!ChooseDrawingFormat(o.output, o.format, format, error)) return FailUsage(error);
    if (int status = PrepareText(o.text, text, error)) return Report(status, error);
    const double height = text.placement.height;
    const double stroke = o.strokeWidthGiven ? o.strokeWidth : 0.08 * height;
    const double margin = o.marginGiven ? o.margin : 0.25 * height;

    TextLines lines;
    if (!lines.Open(text.fonts, error)) return Fail(error);
    if (!lines.Set(text.lines, text.placement, text.escapes, text.limits, error)) return Fail(error);
    lines.SetParagraph(text.paragraph);

    // A first pass draws nothing: it finds the page (the measured boxes of
    // the lines, see LineBox), the characters without a glyph
    // and the work, so that the page is known before the first byte is
    // written, and a drawing that fails writes nothing at all.
    const std::uint64_t budget = DrawCallBudget(o, text);
    lines.SetGeometryLimit(budget);
    std::uint64_t calls = 0;
    MissingGlyphs missing;
    Extents view;
    std::vector<Extents> boxes;
    Text::Result laid;
    // A long text is measured by a few threads at once, and drawn so too when
    // it is an SVG; they hand the lines over in order, made just as here.
    const unsigned threads = lines.Size() >= kLinesForThreads ? static_cast<unsigned>(o.threads) : 1;
    {
        std::unique_ptr<LineWorkers> workers;
        if (threads > 1) workers = StartedWorkers(lines, LineWork::kMeasure, text.strokesOnly, threads);
        LinePart own;
        for (std::size_t i = 0; i < lines.Size(); ++i) {
            const LinePart* part = &own;
            if (workers) {
                part = workers->Next(error);
                if (part == nullptr) return Fail(error);
            } else {
                if (!lines.Measure(i, laid, error)) return Fail(error);
                TakeMeasures(laid, text.strokesOnly, text.placement, own);
            }
            calls += part->geometry;
            if (budget != 0 && calls > budget) return Fail(TooMuchGeometry(budget));
            missing.Add(part->missingCount, part->missing);
            view.Add(part->box);
            if (o.box && !part->box.empty) boxes.push_back(part->box);
        }
    }
    if (int status = ReportMissing(missing, text)) return status;
    if (view.empty) view.Add(text.placement.position.x, text.placement.position.y);
    const double pad = margin + stroke / 2;
    view.Add(view.minX - pad, view.minY - pad);
    view.Add(view.maxX + pad, view.maxY + pad);
    if (!DrawingInRange(view, frame.sizePerUnit * frame.InchesPerUnit() * 96.0)) return Fail(kOutOfRangeMessage);

    frame.view = view;
    frame.strokeWidth = stroke;
    for (std::size_t i = 0; i < text.lines.size(); ++i) frame.title += (i ? "\n" : "") + text.lines[i];
    DrawingOutput out;
    if (!out.Open(o.output, format, frame, error)) return Fail(error);
    Canvas& canvas = out.canvas();
    std::unique_ptr<LineWorkers> workers;
    if (out.svg() != nullptr && threads > 1) workers = StartedWorkers(lines, LineWork::kSvg, text.strokesOnly, threads);
    for (std::size_t i = 0; i < lines.Size(); ++i) {
        if (workers) {
            const LinePart* part = workers->Next(error);
            if (part == nullptr) return Fail(error);
            out.svg()->Element(part->text);
            continue;
        }
        if (!lines.Layout(i, laid, error)) return Fail(error);
        DrawLineGroup(laid, i, canvas);
    }
    if (o.box) {
        Colour boxColour;
        boxColour.r = 0xc0;
        canvas.Rectangles(boxes, boxColour, stroke / 2, "box");
    }
    return out.Commit(error) ? 0 : Fail(error);
}

}  // namespace

Command AddRenderCommand(CommandSpec& main) {
    auto o = std::make_shared<RenderOptions>();
    CommandSpec* cmd = main.add_subcommand("render", "Render text to SVG, PNG, PDF, HPGL or G-code");
    AddTextOptions(*cmd, o->text);
    cmd->add_option("-o,--output", o->output,
                    "File to write (- for standard output); its extension, .svg, .png, .pdf, .hpgl or .plt (HPGL), "
                    ".gcode, .nc or .ngc (G-code), chooses the format")
        ->capture_default_str();
    cmd->add_option("--format", o->format,
                    "svg, png, pdf, hpgl or gcode, whatever the output's name (default: by its extension)")
        ->check_member({"svg", "png", "pdf", "hpgl", "gcode"});
    cmd->add_option("--units", o->units, "What the document's size is given in: px (1/96 in), mm or in")
        ->check_member({"px", "mm", "in"})
        ->capture_default_str();
    OptionSpec* scale = cmd->add_option(
        "--scale", o->scale, "Document units (see --units) per drawing unit (default: 4 for px, 1 for mm and in)");
    cmd->add_option("--dpi", o->dpi, "Pixels per inch of a PNG")->capture_default_str();
    cmd->add_option("--color", o->foreground, "Colour of the text: #rgb, #rrggbb or a name")->capture_default_str();
    cmd->add_option("--background", o->background, "Colour behind the text, or none for transparent")
        ->capture_default_str();
    OptionSpec* strokeWidth =
        cmd->add_option("--stroke-width", o->strokeWidth, "Stroke width in drawing units (default: 0.08 x height)");
    OptionSpec* margin =
        cmd->add_option("--margin", o->margin, "Space around the text in drawing units (default: 0.25 x height)");
    cmd->add_flag("--box", o->box, "Also draw each line's measured box");
    OptionSpec* geometryLimit = cmd->add_option(
        "--geometry-limit", o->geometryLimit,
        "Segments, arcs and circles the text may draw; it stops a hostile font before the drawing takes "
        "its memory; 0: no limit (default: 1000000 and 500 a character)");
    cmd->add_option("--threads", o->threads,
                    "Threads that lay out the lines of a long text at once, and write them for an SVG (default: one a "
                    "processor, at most 4; 1 works through them one after another)");
    AddPlotOptions(*cmd, o->plot);
    return {cmd, [o, strokeWidth, margin, scale, geometryLimit] {
                o->geometryLimitGiven = geometryLimit->count() > 0;
                o->strokeWidthGiven = strokeWidth->count() > 0;
                o->marginGiven = margin->count() > 0;
                o->scaleGiven = scale->count() > 0;
                return RunRender(*o);
            }};
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
