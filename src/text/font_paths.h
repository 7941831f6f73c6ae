// Where fonts are found by name, and paths in the core's wide form.
#ifndef SHX_TEXT_FONT_PATHS_H
#define SHX_TEXT_FONT_PATHS_H

#include <string>

namespace Vorn {
namespace SHX {
namespace Text {

/// The path of the font called name ("linea", "linea.shx", any case) in the
/// added folders or the bundled fonts' folder; empty when there is none.
std::string FindNamedFont(const std::string& name);

/// A path in the core's wide form: one element per code point of the UTF-8
/// path, which the core encodes back to the same bytes when it opens the
/// file; a path that is not UTF-8 goes one byte per element.
std::wstring WidePath(const std::string& path);

/// The folder of the shx library itself; empty when the platform cannot tell.
std::string LibraryDirectory();

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
