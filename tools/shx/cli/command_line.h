// The tool's command line, declared without the parser's headers: commands
// add their options here, and only command_line.cpp includes CLI11, which is
// heavy to compile. The names follow CLI11's, so a command reads as it would
// with CLI11 itself.
#ifndef SHX_TOOL_COMMAND_LINE_H
#define SHX_TOOL_COMMAND_LINE_H

#include <cstddef>
#include <deque>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace Vorn {
namespace SHX {
namespace Tool {

class OptionSpec {
public:
    explicit OptionSpec(CLI::Option* option) : option_(option) {}
    OptionSpec* required();
    /// Shows the option's initial value as its default in the help.
    OptionSpec* capture_default_str();
    /// The value must be one of these.
    OptionSpec* check_member(const std::vector<std::string>& values);
    /// The value must lie within [lo, hi].
    OptionSpec* check_range(double lo, double hi);
    /// How often the option was given.
    std::size_t count() const;

private:
    CLI::Option* option_;
};

class CommandSpec {
public:
    /// The tool itself (owns the parser); see Parse.
    CommandSpec(const std::string& description, const std::string& name, const std::string& version);
    explicit CommandSpec(CLI::App* app);
    ~CommandSpec();
    CommandSpec(const CommandSpec&) = delete;
    CommandSpec& operator=(const CommandSpec&) = delete;

    CommandSpec* add_subcommand(const std::string& name, const std::string& description);
    OptionSpec* add_option(const std::string& names, std::string& value, const std::string& help);
    OptionSpec* add_option(const std::string& names, double& value, const std::string& help);
    OptionSpec* add_option(const std::string& names, int& value, const std::string& help);
    OptionSpec* add_option(const std::string& names, std::uint64_t& value, const std::string& help);
    OptionSpec* add_option(const std::string& names, std::vector<std::string>& values, const std::string& help);
    OptionSpec* add_flag(const std::string& names, bool& value, const std::string& help);
    void footer(const std::string& text);
    /// Whether this subcommand was the one given.
    bool parsed() const;

    /// Parses the arguments (UTF-8, the program name first). -1 when a
    /// command is to run; otherwise the exit status, after printing the help,
    /// the version or one error line.
    int Parse(std::vector<std::string> arguments);

private:
    std::unique_ptr<CLI::App> root_;
    CLI::App* app_;
    std::deque<std::unique_ptr<CommandSpec>> commands_;
    std::deque<std::unique_ptr<OptionSpec>> options_;
};

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
