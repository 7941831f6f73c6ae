// shx decompile: a font file as source text.
#include "cli/command_line.h"

#include <memory>

#include <shx/font_source.h>

#include "cli/font_locator.h"
#include "commands/commands.h"
#include "input/input_file.h"
#include "output/atomic_output.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

struct DecompileOptions {
    std::string font;
    // "-" sends the text to standard output, so the command works without -o.
    std::string output = "-";
};

int RunDecompile(const DecompileOptions& o) {
    std::string path, raw, error;
    if (!LocateFont(o.font, path, error)) return Fail(error);
    // The whole file is held in raw, and kMaxFontFileSize bounds how much is taken in.
    if (!ReadInputFile(path, "the font", kMaxFontFileSize, false, raw, error)) return Fail(error);
    // The length goes along with the pointer because font data may contain zero bytes, which must
    // not end it.
    const FontModel::ReadResult r =
        FontModel::ReadFont(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size());
    // Defects alone do not stop the command. Only a result without a font does, and then the first
    // defect, if there is one, gives the reason.
    if (!r.font) return Fail(path + ": " + (r.defects.empty() ? "not an SHX font" : r.defects.front().reason));
    // The defects go first, as comments: the source compiles to the same
    // damaged file, and says what is wrong with it.
    std::string text;
    // Each defect becomes one line that starts with "#", such as "# defect at offset 12: " and the
    // reason, so that it reads as a comment in the source.
    for (const FontModel::Defect& d : r.defects) {
        text += "# defect at offset " + std::to_string(d.offset) + ": " + d.reason + "\n";
    }
    // A blank line parts the defects from the source; an undamaged font starts directly with its
    // source.
    if (!r.defects.empty()) text += "\n";
    text += FontModel::Decompile(*r.font);
    if (!WriteOutputFile(o.output, text, error)) return Fail(error);
    return 0;
}

}  // namespace

Command AddDecompileCommand(CommandSpec& main) {
    // Shared so that the bound fields survive until the command runs.
    auto o = std::make_shared<DecompileOptions>();
    CommandSpec* cmd = main.add_subcommand("decompile", "Write a font as source text (compile turns it back into the font)");
    cmd->add_option("font", o->font, "SHX font file (or the name of a bundled font)")->required();
    cmd->add_option("-o,--output", o->output, "Source file to write (default: standard output)");
    cmd->footer("The source format is described in docs/font-source.md. A damaged font is written as far as it can "
                "be read, with its defects as comments, and compiles back to the same bytes.");
    return {cmd, [o] { return RunDecompile(*o); }};
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
