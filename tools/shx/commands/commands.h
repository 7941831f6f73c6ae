// The subcommands of the shx tool. Each Add function registers its
// subcommand and its options on the main application and returns what runs
// it once the command line has been parsed.
#ifndef SHX_TOOL_COMMANDS_H
#define SHX_TOOL_COMMANDS_H

#include <functional>
#include <string>

#include "cli/command_line.h"
#include "cli/errors.h"

namespace Vorn {
namespace SHX {
namespace Tool {

struct Command {
    CommandSpec* app = nullptr;
    std::function<int()> run;
};

Command AddRenderCommand(CommandSpec& main);
Command AddMeasureCommand(CommandSpec& main);
Command AddInfoCommand(CommandSpec& main);
Command AddChartCommand(CommandSpec& main);
Command AddConvertHersheyCommand(CommandSpec& main);
Command AddFontsCommand(CommandSpec& main);
Command AddCompileCommand(CommandSpec& main);
Command AddDecompileCommand(CommandSpec& main);
Command AddConvertOutlineCommand(CommandSpec& main);
Command AddConvertStrokesCommand(CommandSpec& main);
Command AddExportSvgFontCommand(CommandSpec& main);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
