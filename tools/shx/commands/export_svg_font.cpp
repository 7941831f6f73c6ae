// shx export-svg-font: a font as an SVG 1.1 font for single-line font tools.
#include "cli/command_line.h"

#include <memory>

#include <shx/svg_font.h>

#include "cli/font_locator.h"
#include "commands/commands.h"
#include "output/atomic_output.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

struct ExportOptions {
    std::string font;
    // Empty means the font is exported without a big font.
    std::string bigFont;
    std::string output = "-";
    std::string family;
    // In font units, unlike the em fractions of the convert commands.
    double tolerance = 0.01;
};

int RunExport(const ExportOptions& o) {
    // Written as a negated "inside the range" so that NaN is refused too: every comparison with
    // NaN is false, and a test for "too small or too large" would let it pass.
    if (!(o.tolerance > 0 && o.tolerance <= 1000)) return FailUsage("--tolerance must lie above 0 and at most 1000");
    std::string normal, big, error;
    if (!LocateFont(o.font, normal, error)) return Fail(error);
    // Only a big font that was asked for is looked up; otherwise big stays empty and Open receives
    // it that way.
    if (!o.bigFont.empty() && !LocateFont(o.bigFont, big, error)) return Fail(error);
    // Holds either a font or an error, so it must be tested before it is dereferenced; the same
    // goes for svg below.
    const Text::Expected<Text::Font> font = Text::Font::Open(normal, big);
    if (!font) return Fail(font.error().message);
    Text::SvgFontOptions options;
    options.family = o.family;
    options.tolerance = o.tolerance;
    const Text::Expected<std::string> svg = Text::WriteSvgFont(*font, options);
    if (!svg) return Fail(svg.error().message);
    // Reached only with the complete SVG text in hand, so a font that fails to open or convert
    // writes no output.
    if (!WriteOutputFile(o.output, *svg, error)) return Fail(error);
    return 0;
}

}  // namespace

Command AddExportSvgFontCommand(CommandSpec& main) {
    auto o = std::make_shared<ExportOptions>();
    CommandSpec* cmd = main.add_subcommand("export-svg-font", "Write a font as an SVG 1.1 font of open strokes");
    cmd->add_option("font", o->font, "SHX font: a bundled name or a path")->required();
    cmd->add_option("-b,--big-font", o->bigFont, "Big font whose glyphs are written too, by their characters");
    cmd->add_option("-o,--output", o->output, "SVG file to write (default: standard output)");
    cmd->add_option("--family", o->family, "Font family name (default: the font file's name)");
    // The limits are checked in RunExport, not here; the default is shown in the help.
    cmd->add_option("--tolerance", o->tolerance, "Largest distance of the chords that stand for arcs, in font units")
        ->capture_default_str();
    cmd->footer("Each character with a glyph of its own becomes a glyph element with its strokes as one open path "
                "in font units, y upwards, and its advance as horiz-adv-x: the form plotter, engraving and "
                "embroidery tools read single-line fonts in.");
    return {cmd, [o] { return RunExport(*o); }};
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
