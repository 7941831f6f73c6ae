// shx: renders text with SHX fonts to SVG, measures it, describes and charts
// fonts, and converts Hershey stroke fonts.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli/utf8_arguments.h"
#include "commands/commands.h"
#include "output/output_file.h"

int main(int argc, char** argv) {
    using namespace Vorn::SHX::Tool;
    GuardStandardStreams();
    CLI::App app{
        "Renders text with SHX shape fonts (shapes fonts, big fonts and Unicode fonts) to SVG,\n"
        "measures it, describes and charts fonts, and converts Hershey stroke fonts.\n"
        "Without a font, text is set in the bundled font linea.",
        "shx"};
    app.set_version_flag("--version", SHX_TOOL_VERSION);
    // Options start with "-" on every platform: "/tmp/font.shx" is a path.
    app.allow_windows_style_options(false);
    app.require_subcommand(1);
    app.fallthrough(false);
    const Command commands[] = {AddRenderCommand(app), AddMeasureCommand(app), AddInfoCommand(app),
                                AddChartCommand(app), AddConvertHersheyCommand(app),
                                AddFontsCommand(app), AddCompileCommand(app), AddDecompileCommand(app),
                                AddConvertOutlineCommand(app)};
    try {
        std::vector<std::string> args = Utf8Arguments(argc, argv);
        std::vector<char*> utf8;
        for (std::string& a : args) utf8.push_back(&a[0]);
        app.parse(static_cast<int>(utf8.size()), utf8.data());
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);  // --help and --version
        std::string message = e.what();
        std::fprintf(stderr, "shx: error: %s (see shx --help)\n", message.c_str());
        return kExitUsage;
    }
    try {
        for (const Command& c : commands) {
            if (c.app->parsed()) return c.run();
        }
    } catch (const std::bad_alloc&) {
        return Fail("out of memory");
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    return kExitUsage;
}
