/*
 * Puts a thin layer over the CLI11 parser. A CommandSpec forwards to one CLI::App and keeps the
 * handles it gives out, while an OptionSpec forwards to one CLI::Option and returns itself so that
 * calls chain. Options bind the caller's variables by reference, so those must outlive Parse.
 * Declare everything first, call Parse on the root, and only then read the variables, parsed() or
 * count().
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "cli/errors.h"

namespace Vorn {
namespace SHX {
namespace Tool {

OptionSpec* OptionSpec::required() {
    option_->required();
    return this;
}

OptionSpec* OptionSpec::capture_default_str() {
    option_->capture_default_str();
    return this;
}

OptionSpec* OptionSpec::check_member(const std::vector<std::string>& values) {
    option_->check(CLI::IsMember(values));
    return this;
}

OptionSpec* OptionSpec::check_range(double lo, double hi) {
    option_->check(CLI::Range(lo, hi));
    return this;
}

std::size_t OptionSpec::count() const {
    return option_->count();
}

// root_ is declared before app_ in the class, so it is built first and app_ can take its pointer;
// the member order matters.
CommandSpec::CommandSpec(const std::string& description, const std::string& name, const std::string& version)
    : root_(std::make_unique<CLI::App>(description, name)), app_(root_.get()) {
    app_->set_version_flag("--version", version);
    // Options start with "-" on every platform: "/tmp/font.shx" is a path.
    app_->allow_windows_style_options(false);
    // Exactly one subcommand must be given. With fallthrough off, an option the subcommand does
    // not know is an error there instead of being tried on the root.
    app_->require_subcommand(1);
    app_->fallthrough(false);
}

// Wraps a subcommand that its parent CLI::App owns, so root_ stays empty.
CommandSpec::CommandSpec(CLI::App* app) : app_(app) {}

// Defined here because destroying root_ needs the complete CLI::App type, which the header only
// declares.
CommandSpec::~CommandSpec() = default;

CommandSpec* CommandSpec::add_subcommand(const std::string& name, const std::string& description) {
    // The handle lives on the heap, so the returned pointer stays valid as more commands are
    // added.
    commands_.push_back(std::make_unique<CommandSpec>(app_->add_subcommand(name, description)));
    return commands_.back().get();
}

OptionSpec* CommandSpec::add_option(const std::string& names, std::string& value, const std::string& help) {
    options_.push_back(std::make_unique<OptionSpec>(app_->add_option(names, value, help)));
    return options_.back().get();
}

OptionSpec* CommandSpec::add_option(const std::string& names, double& value, const std::string& help) {
    options_.push_back(std::make_unique<OptionSpec>(app_->add_option(names, value, help)));
    return options_.back().get();
}

OptionSpec* CommandSpec::add_option(const std::string& names, int& value, const std::string& help) {
    options_.push_back(std::make_unique<OptionSpec>(app_->add_option(names, value, help)));
    return options_.back().get();
}

OptionSpec* CommandSpec::add_option(const std::string& names, std::uint64_t& value, const std::string& help) {
    // Digits only: the parser would otherwise take "-1" round to the largest count.
    CLI::Option* option = app_->add_option(names, value, help);
    option->check(CLI::Validator(
        [](std::string& text) -> std::string {
            // The largest 64-bit value has 20 digits, and digit strings of equal length sort as
            // their numbers do: "18446744073709551616" fails on its last digit. Longer strings are
            // refused even if they only have leading zeros.
            const bool digits = !text.empty() && text.size() <= 20 &&
                                text.find_first_not_of("0123456789") == std::string::npos &&
                                (text.size() < 20 || text <= "18446744073709551615");
            return digits ? std::string() : "a whole number of at least 0 is needed, not " + text;
        },
        "COUNT"));
    options_.push_back(std::make_unique<OptionSpec>(option));
    return options_.back().get();
}

OptionSpec* CommandSpec::add_option(const std::string& names, std::vector<std::string>& values,
                                    const std::string& help) {
    options_.push_back(std::make_unique<OptionSpec>(app_->add_option(names, values, help)));
    return options_.back().get();
}

OptionSpec* CommandSpec::add_flag(const std::string& names, bool& value, const std::string& help) {
    options_.push_back(std::make_unique<OptionSpec>(app_->add_flag(names, value, help)));
    return options_.back().get();
}

void CommandSpec::footer(const std::string& text) {
    app_->footer(text);
}

bool CommandSpec::parsed() const {
    return app_->parsed();
}

int CommandSpec::Parse(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    // The pointers lead into the by-value argument strings, which must stay unchanged until the
    // parse is over.
    for (std::string& a : arguments) argv.push_back(&a[0]);
    try {
        app_->parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app_->exit(e);  // --help and --version
        std::string message = e.what();
        std::fprintf(stderr, "shx: error: %s (see shx --help)\n", message.c_str());
        return kExitUsage;
    }
    return -1;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
