// shx fonts: the fonts a name can reach, with their kind.
#include "cli/command_line.h"

#include <memory>

#include "cli/font_locator.h"
#include "commands/commands.h"
#include "inspect/font_file_info.h"
#include "output/atomic_output.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// Gathers the whole listing in one string and writes it once at the end.
int RunFonts() {
    std::string out;
    for (const FoundFont& f : ListFonts()) {
        FontFileInfo info;
        std::string error;
        // A file that cannot be read as a font keeps its line, marked "damaged". The reason in
        // error is dropped, and the listing goes on with the next font.
        const std::string kind = ReadFontFile(f.path, info, error) ? KindName(info.kind) : "damaged";
        std::string name = f.name;
        // Pads to 16 columns but leaves at least two blanks: a name of 6 characters gets 10
        // blanks, one of 20 widens its own line to 22. Without the maximum, resize would cut long
        // names.
        name.resize(std::max<std::size_t>(name.size() + 2, 16), ' ');
        std::string kindColumn = kind;
        kindColumn.resize(std::max<std::size_t>(kindColumn.size() + 2, 14), ' ');
        // Both words are padded to nine characters so that the paths line up.
        out += name + kindColumn + (f.bundled ? "bundled  " : "found    ") + f.path + "\n";
    }
    std::string error;
    return WriteOutputFile("-", out, error) ? 0 : Fail(error);
}

}  // namespace

Command AddFontsCommand(CommandSpec& main) {
    CommandSpec* cmd = main.add_subcommand(
        "fonts", "List the fonts a font name finds: those in the folders of SHX_FONT_PATH, then the bundled ones");
    cmd->footer(
        "Each line gives the name, the kind (shapes font, big font, Unicode font), whether the font is bundled "
        "or found through SHX_FONT_PATH, and its path. Font names given to the other commands are compared "
        "without regard to case, with or without .shx; SHX_FONT_PATH is searched first. The bundled big fonts "
        "nippa1 (Japanese), hanzs1 (simplified Chinese), hanzt1 (traditional Chinese) and korea1 (Korean) draw "
        "each stroke once, along its centre line; outline/nippa1, outline/hanzs1 and outline/korea1 draw the "
        "outlines of the strokes.");
    // There are no options to keep alive, so the lambda captures nothing.
    return {cmd, [] { return RunFonts(); }};
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
