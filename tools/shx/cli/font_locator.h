// Where the bundled fonts are, and how a font argument becomes a path.
#ifndef SHX_TOOL_FONT_LOCATOR_H
#define SHX_TOOL_FONT_LOCATOR_H

#include <string>

namespace Vorn {
namespace SHX {
namespace Tool {

/// The file name of the font used when none is given.
extern const char* const kDefaultFontName;

/// The bundled fonts' folder: share/shx/fonts beside the installed binary's
/// bin/ folder when it exists, else the source tree's fonts/ folder.
std::string BundledFontsDir();
/// A font argument as a path: an existing file as given; otherwise a bare
/// name ("linea" or "linea.shx") of a bundled font; otherwise the argument
/// unchanged, for the caller to report as unreadable.
std::string ResolveFontPath(const std::string& arg);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
