// shx chart: every glyph of a font in a labelled grid, as SVG pages or one
// HTML page.
#include "cli/command_line.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "output/atomic_output.h"
#include "commands/chart_glyphs.h"
#include "commands/chart_labels.h"
#include "commands/commands.h"
#include "cli/font_locator.h"
#include "output/number_format.h"
#include "layout/text_lines.h"
#include "output/drawing_output.h"
#include "output/page_frame.h"
#include "output/svg_writer.h"
#include "layout/text_units.h"
#include "utf8_path.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// An empty format is settled in RunChart from the output name. The default 256 glyphs in 16
// columns fill a page of 16 rows.
struct ChartOptions {
    std::string font;
    std::string output = "-";
    std::string format;
    int perPage = 256;
    int columns = 16;
    double cell = 40.0;
};

// Cell layout, in fractions of the cell size: a label band at the top, the
// capitals 0.45 high on a baseline 0.22 above the cell's bottom.
constexpr double kCapHeight = 0.45;
constexpr double kBaseline = 0.22;
constexpr double kLabelSize = 0.16;
// Labels drawn as strokes: capitals of a sans-serif label's size, thin strokes.
constexpr double kLabelCapHeight = 0.72;
constexpr double kLabelStroke = 0.008;

// Codes above 0xFF get four hex digits, others two, without the two leading characters HexCode
// puts before them. The character follows only if it can stand in a label: 0x41 reached by A gives
// "41 A", while 0 (no character), controls, the space, 0x7F to 0x9F and surrogates leave the code
// alone.
std::string Label(const ChartGlyph& g) {
    std::string s = HexCode(g.code, g.code > 0xFF ? 4 : 2).substr(2);
    if (g.character > 0x20 && g.character != 0x7F && !(g.character >= 0x80 && g.character < 0xA0) &&
        !(g.character >= 0xD800 && g.character < 0xE000)) {
        s += " " + EncodeUtf8(g.character);
    }
    return s;
}

// Draws one page of the chart onto canvas.
void DrawPage(const ChartFont& font, const std::vector<ChartGlyph>& glyphs, std::size_t from, std::size_t to,
              int columns, double cell, LabelFonts& labels, Canvas& canvas) {
    // k counts from the start of the page, not of the font. Y points up, so rows run into negative
    // y: with 16 columns and a cell of 40, k = 17 is column 1 of row 1, spanning x 40 to 80 and y
    // -80 to -40.
    auto cellBox = [&](std::size_t k) {
        const double x0 = static_cast<double>(k % static_cast<std::size_t>(columns)) * cell;
        const double y1 = -static_cast<double>(k / static_cast<std::size_t>(columns)) * cell;
        Extents c;
        c.Add(x0, y1 - cell);
        c.Add(x0 + cell, y1);
        return c;
    };
    std::vector<Extents> grid;
    for (std::size_t i = from; i < to; ++i) grid.push_back(cellBox(i - from));
    Colour gridColour, labelColour, markColour;
    gridColour.r = gridColour.g = gridColour.b = 0xc8;
    labelColour.r = labelColour.g = labelColour.b = 0x8a;
    markColour.r = 0xe0;
    canvas.Rectangles(grid, gridColour, cell * 0.01, "grid");
    // Shared by the label and the glyph of each cell, so one must be drawn before the other is
    // laid out.
    Text::Result laid;
    for (std::size_t i = from; i < to; ++i) {
        const ChartGlyph& g = glyphs[i];
        const Extents c = cellBox(i - from);
        const double x0 = c.minX, y1 = c.maxY;
        canvas.BeginGroup("class=\"glyph\" data-code=\"" + HexCode(g.code, 4) + "\"" +
                        (g.problem.empty() ? "" : " data-problem=\"" + XmlEscape(g.problem) + "\""));
        canvas.Title(Label(g) + (g.problem.empty() ? "" : ": " + g.problem));
        // The label's baseline lies its own size plus 0.02 of a cell below the top edge: 7.2 units
        // down in a cell of 40.
        const double labelX = x0 + cell * 0.05, labelY = y1 - cell * (kLabelSize + 0.02);
        if (canvas.DrawsText()) {
            canvas.Label(labelX, labelY, cell * kLabelSize, labelColour, Label(g));
        } else if (labels.Layout(Label(g), labelX, labelY, cell * kLabelSize * kLabelCapHeight, laid)) {
            canvas.Strokes(laid, labelColour, cell * kLabelStroke);
        }
        // Pen position that puts the middle of the glyph's box on the middle of the cell. A box
        // from 0 to 12 in a cell of 40 starts the pen 14 units in. A glyph without a box starts a
        // tenth of the cell from the left.
        const double centre = g.box.empty ? x0 + cell * 0.1 : x0 + cell / 2 - (g.box.minX + g.box.maxX) / 2;
        // Fails for a glyph no character reaches; its cell then shows just the label and the
        // cross.
        if (LayoutChartGlyph(font, g, centre, y1 - cell + cell * kBaseline, cell * kCapHeight, laid)) {
            DrawGlyphs(laid, canvas);
        }
        if (!g.problem.empty()) {
            // A glyph that does not draw as stored is crossed out, not left out.
            const double m = cell * 0.08;
            Extents mark;
            mark.Add(x0 + m, y1 - cell + m);
            mark.Add(x0 + cell - m, y1 - m);
            canvas.Cross(mark, markColour, cell * 0.02);
        }
        canvas.EndGroup();
    }
}

// Returns the drawing without its svg element, because RunChart wraps it either as a file of its
// own or as a section of the HTML page.
std::string PageBody(const ChartFont& font, const std::vector<ChartGlyph>& glyphs, std::size_t from, std::size_t to,
                     int columns, double cell, LabelFonts& labels) {
    SvgWriter svg;
    DrawPage(font, glyphs, from, to, columns, cell, labels, svg);
    return svg.Body();
}

// Rows round up, and a page with fewer glyphs than columns is only as wide as its glyphs. With 20
// glyphs, 16 columns and a cell of 40 there are 2 rows, and the view runs from (-4, -84) to (644,
// 4), a tenth of a cell wider on each side. count must be at least 1 to leave room for a cell.
PageFrame ChartFrame(std::size_t count, int columns, double cell, const std::string& title) {
    const std::size_t rows = (count + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
    const std::size_t cols = std::min<std::size_t>(count, static_cast<std::size_t>(columns));
    PageFrame f;
    const double pad = cell * 0.1;
    f.view.Add(-pad, -static_cast<double>(rows) * cell - pad);
    f.view.Add(static_cast<double>(cols) * cell + pad, pad);
    f.sizePerUnit = 2.0;
    f.strokeWidth = cell * 0.025;
    f.title = title;
    return f;
}

// The first of several pages of out/a.svg becomes out/a-001.svg; a single page keeps the name
// given. Three digits are a minimum, so page 1000 gets "-1000".
std::string PagePath(const std::string& output, std::size_t page, std::size_t pages) {
    if (pages == 1 || output == "-") return output;
    const std::filesystem::path p = Paths::FsPath(output);
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%03zu", page + 1);
    return Paths::Utf8(p.parent_path() / Paths::FsPath(Paths::Utf8(p.stem()) + suffix + Paths::Utf8(p.extension())));
}

// Checks the options before it touches the font, draws every page, and only then commits the
// output. A failure while drawing therefore returns before any Commit call. Both lower limits
// matter later: perPage and columns are divisors in the page and cell arithmetic.
int RunChart(const ChartOptions& o) {
    if (o.perPage < 1 || o.perPage > 100000) return FailUsage("--per-page must lie between 1 and 100000");
    if (o.columns < 1 || o.columns > 256) return FailUsage("--columns must lie between 1 and 256");
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(o.cell > 0 && o.cell <= 10000)) return FailUsage("--cell must lie between 0 and 10000");
    std::string format = o.format;
    // An explicit --format wins, and the extension is then not looked at here. Otherwise case is
    // ignored, ".htm" counts as HTML and a name without an extension means SVG. Standard output
    // has no extension and gets SVG further down.
    if (format.empty() && o.output != "-") {
        std::string ext = Paths::Utf8(Paths::FsPath(o.output).extension());
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".html" || ext == ".htm") {
            format = "html";
        } else if (ext.empty() || ext == ".svg" || ext == ".png" || ext == ".pdf") {
            format = ext.empty() ? "svg" : ext.substr(1);
        } else {
            return FailUsage("cannot write " + ext + " charts (" + o.output +
                             "): the formats are svg, html, png and pdf, chosen by the extension or --format");
        }
    }
    if (format.empty()) format = "svg";

    std::string path, error;
    if (!LocateFont(o.font, path, error)) return Fail(error);
    FontFileInfo info;
    if (!ReadFontFile(path, info, error)) return Fail(error);
    ChartFont font;
    if (!OpenChartFont(info, font, error)) return Fail(error);
    // Must follow OpenChartFont, which sets the encoding class. The label fonts themselves are
    // opened on the first label laid out as strokes.
    LabelFonts labels(font.encodingClass);

    // The boxes must be measured at the same cap height DrawPage draws with, or the glyphs would
    // be off centre.
    const std::vector<ChartGlyph> glyphs = ChartGlyphs(info, font, o.cell * kCapHeight);
    std::size_t marked = 0;
    for (const ChartGlyph& g : glyphs) marked += g.problem.empty() ? 0 : 1;
    const std::size_t per = static_cast<std::size_t>(o.perPage);
    // Rounded up: 600 glyphs at 256 a page make 3 pages, the last with 88. A font without glyphs
    // still gets one page, holding an empty grid cell.
    const std::size_t pages = glyphs.empty() ? 1 : (glyphs.size() + per - 1) / per;
    const std::string fontName =
        info.infoName.empty() ? Paths::Utf8(Paths::FsPath(path).filename()) : Latin1ToUtf8(info.infoName);

    // SVG and HTML text is staged in batch, while PNG and PDF drawings stay open in drawn until
    // all pages are done. A run fills only one of the two.
    OutputBatch batch;
    std::vector<std::unique_ptr<DrawingOutput>> drawn;
    std::string html;
    // A PDF holds every page; SVG and PNG charts are a file a page.
    const bool onePerPage = format == "svg" || format == "png";
    if (onePerPage && pages > 1 && o.output == "-") {
        return Fail("the chart has " + std::to_string(pages) + " pages of " + format +
                    ", which standard output cannot hold: give --output NAME.svg, --format html or "
                    "a larger --per-page");
    }
    if (format == "html") {
        html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + XmlEscape(fontName) +
               "</title>\n<style>body{font-family:sans-serif;margin:1em}svg{max-width:100%;height:auto;"
               "display:block;margin-bottom:1em}.problem{color:#c00000}</style>\n</head>\n<body>\n<h1>" +
               XmlEscape(fontName) + "</h1>\n<p>" +
               XmlEscape(std::string(KindName(info.kind)) + ", " + std::to_string(glyphs.size()) + " glyphs, " +
                         std::to_string(marked) + " marked as not drawing") +
               "</p>\n";
    }
    // No page is empty unless the font is, so glyphs[to - 1] exists whenever the range is built
    // from codes. The frame count is raised to 1 for the font without glyphs.
    for (std::size_t page = 0; page < pages; ++page) {
        const std::size_t from = page * per, to = std::min(glyphs.size(), from + per);
        const std::string range =
            glyphs.empty() ? "no glyphs"
                           : "codes " + HexCode(glyphs[from].code, 4) + " to " + HexCode(glyphs[to - 1].code, 4);
        const PageFrame frame =
            ChartFrame(std::max<std::size_t>(1, to - from), o.columns, o.cell, fontName + ", " + range);
        if (format == "pdf") {
            // One document, a page after another.
            if (page == 0) {
                drawn.push_back(std::make_unique<DrawingOutput>());
                if (!drawn.back()->Open(o.output, DrawingFormat::kPdf, frame, error)) return Fail(error);
            } else if (!drawn.back()->canvas().NextPage(frame, error)) {
                return Fail(error);
            }
            DrawPage(font, glyphs, from, to, o.columns, o.cell, labels, drawn.back()->canvas());
            // The document is finished once, after its last page; the earlier pages are continued
            // with NextPage on the same output.
            if (page + 1 == pages && !drawn.back()->Finish(error)) return Fail(error);
            continue;
        }
        if (format == "png") {
            // Every page is drawn before any is put in place.
            drawn.push_back(std::make_unique<DrawingOutput>());
            DrawingOutput& out = *drawn.back();
            if (!out.Open(PagePath(o.output, page, pages), DrawingFormat::kPng, frame, error)) return Fail(error);
            DrawPage(font, glyphs, from, to, o.columns, o.cell, labels, out.canvas());
            if (!out.Finish(error)) return Fail(error);
            continue;
        }
        // A fresh SVG body for each page: HTML collects them inline under a heading, without the
        // XML declaration a separate SVG file starts with.
        const std::string body = PageBody(font, glyphs, from, to, o.columns, o.cell, labels);
        if (format == "html") {
            html += "<h2>" + XmlEscape(range) + "</h2>\n" + SvgOpen(frame) + body + SvgClose();
        } else if (!batch.Stage(PagePath(o.output, page, pages), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + SvgOpen(frame) + body + SvgClose(), error)) {
            return Fail(error);
        }
    }
    if (format == "html") {
        if (marked != 0) {
            html += "<h2>Glyphs that do not draw as stored</h2>\n<ul>\n";
            for (const ChartGlyph& g : glyphs) {
                if (!g.problem.empty()) {
                    html += "<li class=\"problem\">" + XmlEscape(Label(g) + ": " + g.problem) + "</li>\n";
                }
            }
            html += "</ul>\n";
        }
        html += "</body>\n</html>\n";
        if (!batch.Stage(o.output, html, error)) return Fail(error);
    }
    if (!batch.Commit(error)) return Fail(error);
    for (const std::unique_ptr<DrawingOutput>& out : drawn) {
        if (!out->Commit(error)) return Fail(error);
    }
    // Left out when the chart itself goes to standard output. HTML is reported as one page however
    // many grids it holds, and marked glyphs do not change the exit status.
    if (o.output != "-") {
        std::fprintf(stderr, "%s: %zu glyphs on %zu page%s, %zu marked as not drawing\n", o.output.c_str(), glyphs.size(),
                    format == "html" ? std::size_t{1} : pages, (format == "html" || pages == 1) ? "" : "s", marked);
    }
    return 0;
}

}  // namespace

// The parser fills the options after this function has returned, so they live in a shared object
// that the returned run function keeps alive.
Command AddChartCommand(CommandSpec& main) {
    auto o = std::make_shared<ChartOptions>();
    CommandSpec* cmd = main.add_subcommand("chart", "Draw every glyph of a font in a labelled grid (SVG, HTML, PNG or PDF)");
    cmd->add_option("font", o->font, "Font file (or the name of a bundled font)")->required();
    cmd->add_option("-o,--output", o->output,
                    "File to write, - for standard output; a PDF holds every page, SVG and PNG charts of several "
                    "pages are written as NAME-001.svg, NAME-002.svg ...")
        ->capture_default_str();
    // RunChart does not check the name again: one outside these four would end up in its SVG
    // branch.
    cmd->add_option("--format", o->format, "svg, html, png or pdf (default: from the output's extension)")
        ->check_member({"svg", "html", "png", "pdf"});
    cmd->add_option("--per-page", o->perPage, "Glyphs per page")->capture_default_str();
    cmd->add_option("--columns", o->columns, "Cells per row")->capture_default_str();
    cmd->add_option("--cell", o->cell, "Cell size in drawing units")->capture_default_str();
    cmd->footer(
        "Each cell shows the code in hex and the character. Glyphs that do not draw as stored (no "
        "character reaches them, their program stops early, or the library draws the question mark "
        "instead) are crossed out in red, with the reason in their title.");
    return {cmd, [o] { return RunChart(*o); }};
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
