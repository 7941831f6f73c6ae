// The subcommands of the shx tool. Each Add function registers its
// subcommand and its options on the main application and returns what runs
// it once the command line has been parsed.
#ifndef SHX_TOOL_COMMANDS_H
#define SHX_TOOL_COMMANDS_H

#include <functional>
#include <string>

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

/// Exit status of a command that failed at run time (a bad font, an unwritable file).
constexpr int kExitFailure = 1;
/// Exit status of a command line that could not be understood.
constexpr int kExitUsage = 2;

/// Prints "shx: error: message" as one line on standard error; returns kExitFailure.
int Fail(const std::string& message);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
