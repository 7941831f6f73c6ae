// shx compile: source text to a font file.
#include "cli/command_line.h"

#include <cstdio>
#include <memory>

#include <shx/font_source.h>

#include "commands/commands.h"
#include "input/input_file.h"
#include "output/atomic_output.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// A source spells each byte in about five characters; this holds the source
// of the largest font file the tool reads.
constexpr std::uint64_t kMaxSourceSize = 6 * kMaxFontFileSize;
// Problems of a damaged font beyond these are counted, not listed.
constexpr std::size_t kMaxWarnings = 10;

struct CompileOptions {
    std::string source;
    std::string output;
};

int RunCompile(const CompileOptions& o) {
    std::string text, error;
    if (!ReadInputFile(o.source, "the source", kMaxSourceSize, true, text, error)) return Fail(error);
    const FontModel::CompileResult c = FontModel::Compile(text);
    if (!c.ok()) {
        return Fail(o.source + ":" + std::to_string(c.error.line) + ":" + std::to_string(c.error.column) + ": " +
                    c.error.message);
    }
    const FontModel::BytesResult font = FontModel::WriteFont(*c.font);
    if (!font.ok()) return Fail(o.source + ": the font cannot be written: " + font.error);
    // A source may describe a damaged font on purpose (to keep one as it is):
    // it is written, and what the library would stumble on is said.
    const std::vector<FontModel::Problem> problems = FontModel::Validate(*c.font);
    for (std::size_t i = 0; i < problems.size() && i < kMaxWarnings; ++i) {
        std::fprintf(stderr, "shx: warning: %s: %s: %s\n", o.source.c_str(), problems[i].path.c_str(),
                     problems[i].reason.c_str());
    }
    if (problems.size() > kMaxWarnings) {
        std::fprintf(stderr, "shx: warning: %s: %zu more problems\n", o.source.c_str(),
                     problems.size() - kMaxWarnings);
    }
    if (!WriteOutputFile(o.output, std::string(font.bytes.begin(), font.bytes.end()), error)) return Fail(error);
    if (o.output != "-") {
        std::fprintf(stderr, "%s: %s font with %zu shapes, %zu bytes\n", o.output.c_str(),
                     FontModel::KindName(c.font->kind), c.font->shapes.size(), font.bytes.size());
    }
    return 0;
}

}  // namespace

Command AddCompileCommand(CommandSpec& main) {
    auto o = std::make_shared<CompileOptions>();
    CommandSpec* cmd = main.add_subcommand("compile", "Turn font source text into a font file");
    cmd->add_option("source", o->source, "Source file (- for standard input)")->required();
    cmd->add_option("-o,--output", o->output, "SHX file to write (- for standard output)")->required();
    cmd->footer("The source format is described in docs/font-source.md; shx decompile writes it. An error names "
                "the line and column; nothing is written then.");
    return {cmd, [o] { return RunCompile(*o); }};
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
