// shx measure: the extents of each line and of the whole text.
#include "cli/command_line.h"

#include <cstdio>
#include <memory>

#include "commands/commands.h"
#include "output/atomic_output.h"
#include "output/number_format.h"
#include "cli/text_options.h"
#include "output/drawing_range.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

struct MeasureOptions {
    TextOptions text;
    bool json = false;
};

// An empty box is tested first because its bounds carry no meaning; the caller then prints the
// word empty in place of numbers.
std::string BoxText(const Extents& b) {
    if (b.empty) return "empty";
    return "min x " + FormatNumber(b.minX) + ", max x " + FormatNumber(b.maxX) + ", min y " + FormatNumber(b.minY) +
           ", max y " + FormatNumber(b.maxY);
}

// Returns the members without the surrounding braces, so that the caller can put a line's number
// and text ahead of them in the same object. An empty box has no bounds members at all, so a
// reader of the JSON must look at "empty" before it asks for minX.
std::string BoxJson(const Extents& b) {
    if (b.empty) return "\"empty\": true";
    return "\"empty\": false, \"minX\": " + FormatNumber(b.minX) + ", \"maxX\": " + FormatNumber(b.maxX) +
           ", \"minY\": " + FormatNumber(b.minY) + ", \"maxY\": " + FormatNumber(b.maxY);
}

// Gathers the boxes first, then builds the whole output as one string and writes it in a single
// call at the end. A failure in preparing, measuring or checking the text therefore returns before
// a byte of the result is written.
int RunMeasure(const MeasureOptions& o) {
    PreparedText text;
    std::string error;
    if (int status = PrepareText(o.text, text, error)) return Report(status, error);
    TextLines lines;
    if (!lines.Open(text.fonts, error)) return Fail(error);
    if (!lines.Set(text.lines, text.placement, text.escapes, text.limits, error)) return Fail(error);
    lines.SetParagraph(text.paragraph);
    MeasuredText m;
    MissingGlyphs missing;
    Text::Result laid;
    for (std::size_t i = 0; i < lines.Size(); ++i) {
        // The same result object is passed for each entry, so its missing glyphs and line boxes
        // have to be taken before the next turn of the loop.
        if (!lines.Measure(i, laid, error)) return Fail(error);
        missing.Add(laid);
        // A paragraph's result holds each of its wrapped lines.
        for (std::size_t k = 0; k < laid.lines.size(); ++k) {
            m.lines.push_back(LineBox(laid, k, text.strokesOnly, text.placement));
            m.all.Add(m.lines.back());
        }
    }
    // Stands after the loop so that the report covers the whole text and not just the first line
    // with a gap. A status of 0 lets the command go on.
    if (int status = ReportMissing(missing, text)) return status;
    if (!DrawingInRange(m.all, 1.0)) return Fail(kOutOfRangeMessage);

    std::string out;
    if (o.json) {
        out = "{\n  \"measure\": " + JsonString(o.text.measure) + ",\n  \"lines\": [\n";
        for (std::size_t i = 0; i < m.lines.size(); ++i) {
            out += "    {\"line\": " + std::to_string(i + 1) + ", \"text\": " + JsonString(text.lines[i]) + ", " +
                   BoxJson(m.lines[i]) + "}" + (i + 1 < m.lines.size() ? "," : "") + "\n";
        }
        out += "  ],\n  \"text\": {" + BoxJson(m.all) + "}\n}\n";
    } else {
        for (std::size_t i = 0; i < m.lines.size(); ++i) {
            out += "line " + std::to_string(i + 1) + ": " + BoxText(m.lines[i]) + "\n";
        }
        out += "text: " + BoxText(m.all) + "\n";
    }
    return WriteOutputFile("-", out, error) ? 0 : Fail(error);
}

}  // namespace

Command AddMeasureCommand(CommandSpec& main) {
    auto o = std::make_shared<MeasureOptions>();
    // The parser is bound to fields inside the shared options, and the returned callback holds a
    // copy of the pointer. That copy keeps the options alive after this function returns, so the
    // Command must be kept until the parsing is done.
    CommandSpec* cmd = main.add_subcommand(
        "measure", "Print the extents (min x, max x, min y, max y) of each line and of the whole text");
    AddTextOptions(*cmd, o->text);
    cmd->add_flag("--json", o->json, "Print JSON instead of text");
    return {cmd, [o] { return RunMeasure(*o); }};
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
