// The options render and measure share: fonts, placement, lines of text.
#ifndef SHX_TOOL_TEXT_OPTIONS_H
#define SHX_TOOL_TEXT_OPTIONS_H

#include <cstdint>
#include <string>
#include <vector>

#include "layout/placement.h"
#include "layout/font_selection.h"
#include "layout/text_lines.h"
#include "cli/command_line.h"

namespace Vorn {
namespace SHX {
namespace Tool {

struct TextOptions {
    std::string font;
    std::string bigFont;
    std::string uniFont;
    double height = 10.0;
    double rotationDeg = 0.0;
    double widthFactor = 1.0;
    double obliqueDeg = 0.0;
    bool backward = false;
    bool upsideDown = false;
    std::string at;
    std::string align;
    double width = 0.0;
    double firstIndent = 0.0;
    double leftIndent = 0.0;
    double lineDistance = 0.0;
    std::string to;
    double lineSpacing = 1.6;
    bool noEscapes = false;
    bool strict = false;
    std::string textFile;
    std::vector<std::string> texts;
    std::string measure = "all";
    std::uint64_t workLimit = Text::kDefaultWorkLimit;
};

/// Registers the shared options on a subcommand.
void AddTextOptions(CommandSpec& cmd, TextOptions& options);

/// The options checked and turned into what the layout needs.
struct PreparedText {
    FontSelection fonts;
    Placement placement;
    bool strokesOnly = false;
    bool escapes = true;
    bool strict = false;
    TextLimits limits;
    std::vector<std::string> lines;               ///< UTF-8, one per line
    /// How paragraphs wrap and sit; when it is not the default, `lines`
    /// holds the whole text as one entry, laid out by the library at once.
    Text::Paragraph paragraph;
};

/// 0, or the exit status (kExitUsage for a value out of its range, kExitFailure
/// for text that cannot be read) and a one-line reason.
int PrepareText(const TextOptions& options, PreparedText& out, std::string& error);

/// The ranges the placement options accept: far beyond any drawing, yet
/// small enough that no sum or product of them leaves the finite numbers.
constexpr double kMaxHeight = 1e6;
constexpr double kMaxWidthFactor = 1000;
constexpr double kMaxRotation = 36000;
constexpr double kMaxLineSpacing = 1000;
constexpr double kMaxCoordinate = 1e9;

/// Whether v is a finite number within [lo, hi].
inline bool InRange(double v, double lo, double hi) {
    return v >= lo && v <= hi;  // false for NaN
}

/// The lines' boxes and their union.
struct MeasuredText {
    std::vector<Extents> lines;
    Extents all;
};

/// Reports the characters without a glyph: a warning, or under --strict an
/// error. Returns 0, or kExitFailure under --strict when there are any.
int ReportMissing(const MissingGlyphs& missing, const PreparedText& text);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
