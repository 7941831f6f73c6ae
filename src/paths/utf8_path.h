// File names in UTF-8 on every platform. POSIX names are bytes and go to the
// system as given; Windows names are UTF-16, and a narrow name handed to its
// C runtime would be read in the ANSI code page, so every name goes through
// the wide API there. The library and the tool both open, list, rename and
// remove files through these functions only.
#ifndef SHX_PATHS_UTF8_PATH_H
#define SHX_PATHS_UTF8_PATH_H

#include <cstdio>
#include <filesystem>
#include <string>

namespace Vorn {
namespace SHX {
namespace Paths {

/// Opens a file named in UTF-8 with an fopen mode ("rb", "wb", "wbx"); null
/// (errno set) when it cannot be opened or the name is not UTF-8 on a
/// platform whose names must be.
std::FILE* OpenUtf8Path(const std::string& path, const char* mode);
/// Removes a file named in UTF-8; whether it was removed.
bool RemoveUtf8Path(const std::string& path);
/// An environment variable's value in UTF-8; empty when it is not set.
std::string Utf8Environment(const char* name);

/// A name in UTF-8 as a filesystem path, and back.
inline std::filesystem::path FsPath(const std::string& utf8) {
    // u8path reads UTF-8 on every platform; the plain constructor would use
    // the ANSI code page on Windows.
    return std::filesystem::u8path(utf8);
}
inline std::string Utf8(const std::filesystem::path& path) { return path.u8string(); }

}  // namespace Paths
}  // namespace SHX
}  // namespace Vorn

#endif
