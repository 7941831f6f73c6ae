// shx convert-hershey: Hershey JHF fonts to a shapes font or a Unicode font.
#include "cli/command_line.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "output/atomic_output.h"
#include "commands/commands.h"
#include "convert/hershey_convert.h"
#include "convert/hershey_maps.h"
#include "utf8_path.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// RunConvert reads these fields once parsing is done; the option calls in AddConvertHersheyCommand
// tie each one to an argument or flag.
struct ConvertOptions {
    std::vector<std::string> inputs;
    std::string output;
    std::string name;
    bool unicode = false;
    bool compose = false;
};

// "path:map" when there is text after the last colon that is no part of a
// path (no folder separator) and the whole argument is not itself a file;
// an unknown map name is then reported as such, not as a missing file.
HersheySource ParseSource(const std::string& arg) {
    HersheySource s;
    s.path = arg;
    // The last colon is the one tested, so colons earlier in a path do no harm: in
    // "C:\fonts\a.jhf" the text after it is "\fonts\a.jhf", whose separator rules it out as a map.
    const std::size_t colon = arg.rfind(':');
    // With no colon, or with nothing after it, the whole argument is the path and the map keeps
    // its default.
    if (colon == std::string::npos || colon + 1 == arg.size()) return s;
    const std::string suffix = arg.substr(colon + 1);
    std::error_code ec;
    // The overload with an error code does not throw; a path that cannot be examined counts as no
    // file.
    const bool wholeIsFile = std::filesystem::exists(Paths::FsPath(arg), ec);
    // A known map name is split off even if a file bears the whole name. "a.jhf:foo", when there
    // is no such file, gives path "a.jhf" and map "foo", which RunConvert then rejects by name.
    if (IsHersheyMap(suffix) || (suffix.find_first_of("/\\") == std::string::npos && !wholeIsFile)) {
        s.path = arg.substr(0, colon);
        s.map = suffix;
    }
    return s;
}

int RunConvert(const ConvertOptions& o) {
    std::vector<HersheySource> sources;
    for (const std::string& a : o.inputs) {
        sources.push_back(ParseSource(a));
        // Every map name is checked before any conversion starts, so a misspelt one ends as a
        // usage error that quotes the argument and lists the known maps.
        if (!IsHersheyMap(sources.back().map)) {
            std::string known;
            for (const HersheyMap& m : HersheyMaps()) known += (known.empty() ? "" : ", ") + std::string(m.name);
            return FailUsage("unknown code map \"" + sources.back().map + "\" in " + a + "; the maps are " + known);
        }
    }
    ConvertSettings settings;
    settings.unicode = o.unicode;
    settings.compose = o.compose;
    settings.name = o.name.empty() ? Paths::Utf8(Paths::FsPath(o.output).stem()) : o.name;
    // The stem of "-" is "-" itself, so a font sent to standard output without --name is stored as
    // "converted"; "out/romans.shx" gives "romans".
    if (settings.name.empty() || settings.name == "-") settings.name = "converted";
    Bytes font;
    ConvertSummary summary;
    std::string error;
    if (!ConvertHershey(sources, settings, font, summary, error)) return Fail(error);
    if (!WriteOutputFile(o.output, std::string(font.begin(), font.end()), error)) return Fail(error);
    // The summary goes to stderr, and is left out when the font went to standard output.
    if (o.output != "-") {
        std::fprintf(stderr, "%s: %s with %zu characters, ascent %d, descent %d\n", o.output.c_str(),
                    o.unicode ? "Unicode font" : "shapes font", summary.glyphs, summary.above, summary.below);
    }
    return 0;
}

// The list comes from the same table as the maps named in RunConvert's error, so a map added there
// shows up in both.
std::string MapHelp() {
    std::string s = "Each INPUT is a JHF file, optionally followed by :MAP, the code map of its glyphs:";
    for (const HersheyMap& m : HersheyMaps()) s += "\n  " + std::string(m.name) + ": " + m.description;
    s += "\nThe first input to give a code wins. Fonts made this way carry the Hershey acknowledgement.";
    return s;
}

}  // namespace

Command AddConvertHersheyCommand(CommandSpec& main) {
    // The options outlive this function: the parser fills them later, and the returned lambda
    // holds a share of them until the command runs. A local struct would leave the bound fields
    // dangling.
    auto o = std::make_shared<ConvertOptions>();
    CommandSpec* cmd =
        main.add_subcommand("convert-hershey", "Convert Hershey stroke fonts (JHF) into a shapes or Unicode font");
    cmd->footer(MapHelp());
    cmd->add_option("input", o->inputs, "JHF files, each as FILE or FILE:MAP (default map: ascii)")->required();
    cmd->add_option("-o,--output", o->output, "SHX file to write (- for standard output)")->required();
    cmd->add_flag("--unicode", o->unicode, "Write a Unicode font (needed for Greek and Cyrillic letters)");
    cmd->add_flag("--compose", o->compose,
                  "Add glyphs composed from strokes for what no input gives: the degree, plus-minus and diameter "
                  "signs, Ø and ø from O and o crossed by a stroke, and in a Unicode font the final sigma beside a "
                  "sigma, and U+0401 and U+0451 beside U+0415 and U+0435");
    cmd->add_option("--name", o->name, "Name stored in the font information (default: the output's file name)");
    return {cmd, [o] { return RunConvert(*o); }};
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
