// A style and layout options as the JavaScript side hands them over: one
// row of doubles, so that every entry point that lays out reads them alike.
#ifndef SHX_WEB_STYLE_INPUT_H
#define SHX_WEB_STYLE_INPUT_H

#include <shx/text.h>

namespace Vorn {
namespace SHX {
namespace Web {

/// The row: height, width factor, oblique, rotation, backward, upside down,
/// line spacing, halign, valign, position x and y, second x and y, escapes,
/// work limit, work per character, tab width, geometry limit (angles in
/// degrees, flags 0 or 1, the alignments as the text API numbers them). An
/// option given as NaN keeps the library's default.
constexpr int kStyleRow = 18;

void ReadStyle(const double* row, Text::Style& style, Text::Options& options);

}  // namespace Web
}  // namespace SHX
}  // namespace Vorn

#endif
