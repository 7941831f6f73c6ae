// shx: renders text with SHX fonts to SVG, measures it, describes and charts
// fonts, and converts Hershey stroke fonts.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/utf8_arguments.h"
#include "cli/version_text.h"
#include "commands/commands.h"
#include "output/output_file.h"
#include "output/temp_registry.h"

int main(int argc, char** argv) {
    using namespace Vorn::SHX::Tool;
    // Both calls come before the arguments are parsed, so they are in effect before a command
    // runs.
    GuardStandardStreams();
    RemoveTempsOnInterrupt();
    CommandSpec app{
        "Renders text with SHX shape fonts (shapes fonts, big fonts and Unicode fonts) to SVG,\n"
        "measures it, describes and charts fonts, and converts Hershey stroke fonts, outline fonts\n"
        "and stroke data.\n"
        "Without a font, text is set in the bundled font linea.",
        "shx", VersionText()};
    // Each command has to be added to app before Parse is called, so that the parser knows its
    // name and options.
    const Command commands[] = {AddRenderCommand(app), AddMeasureCommand(app), AddInfoCommand(app),
                                AddChartCommand(app), AddConvertHersheyCommand(app),
                                AddFontsCommand(app), AddCompileCommand(app), AddDecompileCommand(app),
                                AddConvertOutlineCommand(app), AddConvertStrokesCommand(app),
                                AddExportSvgFontCommand(app)};
    const int parsed = app.Parse(Utf8Arguments(argc, argv));
    // Zero or more is a final exit status and ends the program here; a negative value means that a
    // command is still to be run.
    if (parsed >= 0) return parsed;
    try {
        for (const Command& c : commands) {
            // The first command marked as parsed runs, and its return value becomes the exit
            // status.
            if (c.app->parsed()) return c.run();
        }
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, which would otherwise take it and report
        // what() instead of this message.
        return Fail("out of memory");
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    // Reached when parsing let the program go on but no command was chosen.
    return kExitUsage;
}
