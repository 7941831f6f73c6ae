// shx convert-outline: a TrueType or OpenType font (or a face of a
// collection) to a Unicode font or to a big font for one code page.
#include "cli/command_line.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "commands/commands.h"
#include "convert/converted_font.h"
#include "convert/outline_convert.h"
#include "input/input_file.h"
#include "output/atomic_output.h"
#include "output/progress_bar.h"
#include "utf8_path.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

struct OutlineOptions {
    std::string input;
    std::string output;
    int face = 0;
    // 0 stands for a Unicode font; any other value is taken as the code page of a big font.
    int bigFont = 0;
    int em = 30;
    // A fraction of the em, not font units: at 30 units per em, 0.004 allows 0.12 of a unit.
    double tolerance = 0.004;
    std::vector<std::string> ranges;
    std::string name;
};

int RunConvertOutline(const OutlineOptions& o) {
    OutlineSettings s;
    s.path = o.input;
    s.faceIndex = o.face;
    s.codePage = o.bigFont;
    s.emUnits = o.em;
    s.tolerance = o.tolerance;
    std::string path, error;
    // Settles the ranges and the output path before the input is opened, and a failure here counts
    // as wrong usage. The suggested name drops folder and extension: "fonts/demo.ttf" offers
    // "demo.shx".
    if (!ConversionTarget(o.bigFont, o.output, o.ranges, Paths::Utf8(Paths::FsPath(o.input).stem()) + ".shx", s.ranges, path, error)) return FailUsage(error);
    // Taken from path rather than o.output, since the option may be empty or name a folder; this
    // has to follow ConversionTarget, which fills path.
    s.name = !o.name.empty() ? o.name : Paths::Utf8(Paths::FsPath(path).stem());
    // FreeType would open a FIFO and wait for a writer, or read a device without end.
    if (!CheckRegularFile(o.input, "the outline font", error)) return Fail(error);

    FontModel::Bytes font;
    OutlineSummary summary;
    // Declared outside the block so that the result outlives the progress bar.
    bool ok;
    {
        // The block ends the bar's life before an error or the summary is printed. The callback
        // holds the bar by reference, so the conversion has to run inside the same block.
        ProgressBar bar("converting " + Paths::Utf8(Paths::FsPath(o.input).filename()));
        ok = ConvertOutline(s, [&bar](std::size_t done, std::size_t total) { bar.Update(done, total); }, font,
                            summary, error);
    }
    // A failed conversion returns before the output is touched.
    if (!ok) return Fail(error);
    if (!WriteOutputFile(path, std::string(font.begin(), font.end()), error)) return Fail(error);
    if (path != "-") {
        // Skipped is the sum of the two counts in brackets: 3 not in the font and 2 too large
        // print as 5 skipped. The string built for the code page is a temporary that lasts until
        // the call ends, so its c_str() stays valid for the print.
        std::fprintf(stderr,
                     "%s: %s with %zu glyphs converted, %zu skipped (%zu not in the font, %zu too large for the "
                     "format), largest deviation %.4f em, %zu bytes\n",
                    path.c_str(),
                    o.bigFont != 0 ? ("big font for code page " + std::to_string(o.bigFont)).c_str() : "Unicode font",
                    summary.converted, summary.missing + summary.tooLarge, summary.missing, summary.tooLarge,
                    summary.deviation, summary.fileSize);
    }
    return 0;
}

}  // namespace

Command AddConvertOutlineCommand(CommandSpec& main) {
    // Shared with the returned lambda, because parsing and running both happen after this function
    // has returned.
    auto o = std::make_shared<OutlineOptions>();
    CommandSpec* cmd = main.add_subcommand(
        "convert-outline", "Convert a TrueType or OpenType font into a Unicode font or a big font");
    cmd->add_option("font", o->input, "Outline font (.ttf, .otf, .ttc)")->required();
    cmd->add_option("-o,--output", o->output,
                    "SHX file to write (- for standard output); a big font may be given a folder (default: the "
                    "input's name as a Unicode font, or the code page's big-font name)");
    // No range check is attached here; the number goes to ConversionTarget as typed.
    cmd->add_option("-b,--bigfont", o->bigFont, "Write a big font for this code page: 932, 936, 949 or 950");
    cmd->add_option("--face", o->face, "Face of a font collection (default 0)")->check_range(0, 1023);
    // Capitals take 0.7 of the em, hence 21 units at the default of 30.
    cmd->add_option("--em", o->em, "Font units per em of the result (default 30: capitals of 21 units, as the "
                                   "bundled fonts have)")
        ->check_range(1, 255);
    // At 30 units per em the limits stand for 0.015 and 6 font units.
    cmd->add_option("--tolerance", o->tolerance,
                    "Largest distance from the outline, as a fraction of the em (default 0.004)")
        ->check_range(0.0005, 0.2);
    cmd->add_option("--range", o->ranges, "Unicode fonts: characters to convert, U+XXXX-U+YYYY (repeatable; "
                                          "default: every character of the font)");
    cmd->add_option("--name", o->name, "Name stored in the font information (default: the output's file name)");
    cmd->footer("A big font holds its code page's standard set: JIS X 0208 for 932, GB2312 for 936, the symbols and "
                "hangul of KS X 1001 for 949, the symbols and frequent characters of Big5 for 950. A progress bar "
                "shows on a terminal; the summary counts the glyphs converted and skipped.");
    return {cmd, [o] { return RunConvertOutline(*o); }};
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
