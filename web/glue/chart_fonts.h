// The chart's own core font objects: a glyph of the chart is drawn by its code
// (a big font's double-byte code, a Unicode font's code point), which no text
// reaches in every case, so the chart drives the core classes directly.
#ifndef SHX_WEB_CHART_FONTS_H
#define SHX_WEB_CHART_FONTS_H

#include <string>

namespace Vorn {
namespace SHX {
namespace Web {

/// Loads the chart's objects for a font (or pair) the text API has opened;
/// `unicodeAlone` for a Unicode font without a big font. False if the core
/// refuses it (the objects loaded before stay).
bool LoadChartFonts(const std::string& normal, const std::string& big, bool unicodeAlone);

}  // namespace Web
}  // namespace SHX
}  // namespace Vorn

#endif
