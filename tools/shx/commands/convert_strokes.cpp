// shx convert-strokes: stroke data (KanjiVG, hanzi-writer-data) to a big
// font for one code page or to a Unicode font, one pen-down run per stroke.
#include "cli/command_line.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "commands/commands.h"
#include "convert/converted_font.h"
#include "convert/stroke_convert.h"
#include "output/atomic_output.h"
#include "output/progress_bar.h"
#include "utf8_path.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

struct StrokeOptions {
    std::vector<std::string> inputs;
    std::string output;
    // 0 selects a Unicode font, as in convert-outline.
    int bigFont = 0;
    int em = 30;
    double tolerance = 0.004;
    std::vector<std::string> ranges;
    std::string name;
    // Left empty, no report is written.
    std::string report;
};

// Pads to at least four hex digits and grows beyond: 0x4E00 gives "U+4E00", 0x20000 gives
// "U+20000".
std::string CodePoint(char32_t c) {
    // Room for the longest case, "U+" with eight hex digits and the closing null, 11 bytes.
    char b[16];
    std::snprintf(b, sizeof b, "U+%04X", static_cast<unsigned>(c));
    return b;
}

// One line per character of the set: its code, the character, where its
// glyph came from and its pen-down runs.
std::string OriginReport(const StrokeSettings& s, const StrokeSummary& summary) {
    std::string out = "code\tcharacter\tsource\tstrokes\n";
    for (const StrokeOrigin& o : summary.origins) {
        char code[8];
        std::snprintf(code, sizeof code, "%04X", o.code);
        // A source of 0 or more is an index into the sources in command-line order, so the
        // settings passed in must be those the conversion ran with. Of the negative values, -2
        // marks an empty cell and the others print as missing.
        const std::string from = o.source >= 0 ? s.sources[static_cast<std::size_t>(o.source)]
                                 : o.source == -2 ? "(empty cell)"
                                                  : "(missing)";
        out += std::string(code) + "\t" + CodePoint(o.character) + "\t" + from + "\t" + std::to_string(o.strokes) +
               "\n";
    }
    return out;
}

int RunConvertStrokes(const StrokeOptions& o) {
    StrokeSettings s;
    // The order is kept because it ranks the sources: the first that has a character supplies its
    // glyph.
    s.sources = o.inputs;
    s.codePage = o.bigFont;
    s.emUnits = o.em;
    s.tolerance = o.tolerance;
    std::string path, error;
    // Unlike convert-outline, which suggests a name made from its one input, this passes no
    // default name, as there may be several sources.
    if (!ConversionTarget(o.bigFont, o.output, o.ranges, std::string(), s.ranges, path, error)) return FailUsage(error);
    // Needs the path ConversionTarget has just filled, which may differ from the option as typed.
    s.name = !o.name.empty() ? o.name : Paths::Utf8(Paths::FsPath(path).stem());

    FontModel::Bytes font;
    StrokeSummary summary;
    bool ok;
    {
        // Bar and callback share this block, so the bar is gone before any message below is
        // printed.
        ProgressBar bar("converting strokes");
        ok = ConvertStrokes(s, [&bar](std::size_t done, std::size_t total) { bar.Update(done, total); }, font,
                            summary, error);
    }
    if (!ok) return Fail(error);
    // Font and report are staged first and committed together. If staging the report fails, the
    // function returns before Commit, so a run does not go on to deliver a font without the report
    // that was asked for.
    OutputBatch batch;
    if (!batch.Stage(path, std::string(font.begin(), font.end()), error)) return Fail(error);
    // The report is built only when asked for; the test on its path comes first and skips both
    // OriginReport and Stage otherwise.
    if (!o.report.empty() && !batch.Stage(o.report, OriginReport(s, summary), error)) return Fail(error);
    if (!batch.Commit(error)) return Fail(error);
    if (path != "-") {
        // The missing count here includes glyphs too large for the format, which get a line of
        // their own below: 10 missing and 2 too large print as "12 missing", then "2 too large for
        // the format".
        std::fprintf(stderr, "%s: %s with %zu glyphs, %zu missing, largest deviation %.4f em, %zu bytes\n",
                     path.c_str(),
                    o.bigFont != 0 ? ("big font for code page " + std::to_string(o.bigFont)).c_str() : "Unicode font",
                    summary.converted, summary.missing + summary.tooLarge, summary.deviation, summary.fileSize);
        // perSource and sourceKinds run parallel to s.sources, so ConvertStrokes must leave one
        // entry in each for every source, even one that supplied no glyph.
        for (std::size_t i = 0; i < s.sources.size(); ++i) {
            std::fprintf(stderr, "  %zu from %s (%s)\n", summary.perSource[i], s.sources[i].c_str(),
                        summary.sourceKinds[i].c_str());
        }
        // This line and the next are notes, not failures: the font is already written and the
        // command still returns 0.
        if (summary.tooLarge != 0) std::fprintf(stderr, "  %zu too large for the format\n", summary.tooLarge);
        if (summary.unreadable != 0) {
            std::fprintf(stderr, "  %zu stroke files did not read (the next source was asked); the first: %s\n",
                        summary.unreadable, summary.firstUnreadable.c_str());
        }
    }
    return 0;
}

}  // namespace

Command AddConvertStrokesCommand(CommandSpec& main) {
    // Held by the lambda as well, so the fields the parser writes to are still there when
    // RunConvertStrokes reads them.
    auto o = std::make_shared<StrokeOptions>();
    CommandSpec* cmd = main.add_subcommand(
        "convert-strokes", "Convert stroke data (KanjiVG, hanzi-writer-data) into a big font or a Unicode font");
    // Takes one or more values, and their order on the command line matters, since it decides
    // which source wins a character.
    cmd->add_option("source", o->inputs,
                    "Where glyphs come from, the first to have a character wins: a folder of KanjiVG files (or the "
                    "installed package's folder), a folder of hanzi-writer-data files, an SHX font or a font source")
        ->required();
    cmd->add_option("-o,--output", o->output,
                    "SHX file to write (- for standard output); a big font may be given a folder (default: the "
                    "code page's big-font name)");
    cmd->add_option("-b,--bigfont", o->bigFont, "Write a big font for this code page: 932, 936, 949 or 950");
    // The em sets the size of everything drawn: at 30 the capitals of 0.7 em are 21 units tall, at
    // 100 they would be 70.
    cmd->add_option("--em", o->em, "Font units per em of the result (default 30: capitals of 21 units, as the "
                                   "bundled fonts have)")
        ->check_range(1, 255);
    // Measured against the em, so a larger em allows a larger distance in font units: 0.12 at 30
    // units, 0.4 at 100.
    cmd->add_option("--tolerance", o->tolerance,
                    "Largest distance from the strokes' centre lines, as a fraction of the em (default 0.004)")
        ->check_range(0.0005, 0.2);
    cmd->add_option("--range", o->ranges, "Unicode fonts: characters to write, U+XXXX-U+YYYY (repeatable; "
                                          "default: every character of the first source)");
    cmd->add_option("--name", o->name, "Name stored in the font information (default: the output's file name)");
    cmd->add_option("--report", o->report,
                    "Write a table of every character of the set: its code, where its glyph came from and its strokes");
    // The box is one em tall in all: at 30 units per em it reaches 26.4 units above the baseline
    // and 3.6 below.
    cmd->footer("Each stroke becomes one pen-down run, in the source's writing order. The ideographs fill a cell of "
                "one em whose box reaches 0.88 em above the baseline and 0.12 em below it, beside capitals of 0.7 "
                "em; glyphs taken from a font are drawn with their capitals 0.7 em tall and, in a big font and for "
                "full-width forms, centred in the cell. A big font holds its code page's standard set, as "
                "convert-outline writes it, and for 950 also the less frequent hanzi of Big5 (lead bytes C9 to F9).");
    return {cmd, [o] { return RunConvertStrokes(*o); }};
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
