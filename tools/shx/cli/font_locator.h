// Where fonts are found, and how a font argument becomes a path.
//
// A font argument that names an existing file, or holds a folder separator,
// is a path. A bare name ("linea", "Linea.SHX") is looked up without regard
// to case, with or without ".shx", first in each folder of SHX_FONT_PATH (a
// list separated like PATH), then among the bundled fonts. "outline/NAME"
// names a bundled outline font (the bundled folder's outline/ holds them)
// where no file of that path is at hand.
#ifndef SHX_TOOL_FONT_LOCATOR_H
#define SHX_TOOL_FONT_LOCATOR_H

#include <string>
#include <vector>

namespace Vorn {
namespace SHX {
namespace Tool {

/// The file name of the font used when none is given.
extern const char* const kDefaultFontName;
/// The bundled fonts' subfolder of the outline big fonts.
extern const char* const kOutlineFontsFolder;

/// The bundled fonts' folder: share/shx/fonts beside the installed binary's
/// bin/ folder when it exists, else the source tree's fonts/ folder.
std::string BundledFontsDir();
/// The folders of SHX_FONT_PATH, in order (empty entries left out).
std::vector<std::string> FontSearchPath();

/// A font argument as a path; false and a message listing the bundled fonts
/// when a bare name is found nowhere.
bool LocateFont(const std::string& arg, std::string& path, std::string& error);

/// One font file found in a folder.
struct FoundFont {
    std::string name;  ///< file name without ".shx"
    std::string path;
    bool bundled = false;
};
/// The .shx files of SHX_FONT_PATH's folders, of the bundled fonts' folder
/// and of its outline/ folder (named "outline/NAME"), each folder's sorted by
/// name.
std::vector<FoundFont> ListFonts();

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
