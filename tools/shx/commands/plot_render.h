// shx render to a plotter's or a machine's language (HPGL, G-code): the
// text's strokes as pen paths, ordered when asked, arcs kept or flattened.
#ifndef SHX_TOOL_PLOT_RENDER_H
#define SHX_TOOL_PLOT_RENDER_H

#include <cstdint>
#include <string>

#include "cli/command_line.h"
#include "cli/text_options.h"

namespace Vorn {
namespace SHX {
namespace Tool {

enum class PlotFormat { kHpgl, kGcode };

struct PlotOptions {
    std::string device;        ///< a profile name, or empty for the format's first
    bool order = false;
    double tolerance = 0.0;    ///< 0: keep round arcs; otherwise flatten to this chord error (mm or in)
    bool stats = false;
    double scale = 1.0;        ///< machine units (mm, or in with --units in) per drawing unit
    bool inches = false;
    double margin = 10.0;      ///< HPGL: millimetres from the page's lower left corner
    double feed = 0.0;         ///< 0: the profile's
    double zUp = 5.0, zDown = 0.0;
    double laserPower = 0.0;   ///< 0: the profile's
    std::string header;
    std::string footer = "M2";
};

/// Registers the plotter options on render.
void AddPlotOptions(CommandSpec& cmd, PlotOptions& options);

/// Whether the output's name or --format asks for a plotter format.
bool IsPlotFormat(const std::string& output, const std::string& given, PlotFormat& format);

/// Lays out the prepared text and writes it; the exit status.
int RenderPlot(const PreparedText& text, const PlotOptions& options, PlotFormat format, const std::string& output,
               std::uint64_t drawCallBudget);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
