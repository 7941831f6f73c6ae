// The subcommands of the shx tool. Each Add function registers its
// subcommand and its options on the main application and returns what runs
// it once the command line has been parsed.
#ifndef SHX_TOOL_COMMANDS_H
#define SHX_TOOL_COMMANDS_H

#include <functional>
#include <string>

#include "cli/errors.h"

namespace CLI {
class App;
}

namespace Vorn {
namespace SHX {
namespace Tool {

struct Command {
    CLI::App* app = nullptr;
    std::function<int()> run;
};

Command AddRenderCommand(CLI::App& main);
Command AddMeasureCommand(CLI::App& main);
Command AddInfoCommand(CLI::App& main);
Command AddChartCommand(CLI::App& main);
Command AddConvertHersheyCommand(CLI::App& main);
Command AddFontsCommand(CLI::App& main);
Command AddCompileCommand(CLI::App& main);
Command AddDecompileCommand(CLI::App& main);
Command AddConvertOutlineCommand(CLI::App& main);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
