// How text sits, as the user states it: the library's style, whose line
// placement every command uses.
#ifndef SHX_TOOL_PLACEMENT_H
#define SHX_TOOL_PLACEMENT_H

#include <string>

#include <shx/text.h>

namespace Vorn {
namespace SHX {
namespace Tool {

using Placement = Text::Style;

/// The direction of the baseline in radians: the rotation, or for aligned
/// and fit text the direction from the insertion point to the second point.
double BaselineAngle(const Placement& p);

/// Reads a justification: "left", "center", "right", "aligned", "middle" or
/// "fit", or a vertical and a horizontal one joined by "-" ("top-left",
/// "middle-center", "bottom-right", or with "_" as in the Python package; the
/// vertical ones are top, middle, bottom and baseline). False when the text
/// is none of these.
bool ParseAlignment(const std::string& text, Text::HAlign& h, Text::VAlign& v);
/// ParseAlignment, and the paragraph alignments "justify" and
/// "justify-all" (alone or after a vertical one: "top-justify"), which keep
/// the block at the left. With `wrapped` (a width given) center and right
/// also align each line in the width.
bool ParseParagraphAlignment(const std::string& text, bool wrapped, Text::HAlign& h, Text::VAlign& v,
                             Text::ParagraphAlign& p);
/// What ParseAlignment takes, for messages and help.
extern const char* const kAlignmentChoices;

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
