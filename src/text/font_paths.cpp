#include "text/font_paths.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include <shx/text.h>

#include "paths/utf8_path.h"
#include "text/unicode_text.h"

#ifndef SHX_INSTALL_FONTS_SUBDIR
#define SHX_INSTALL_FONTS_SUBDIR "share/shx/fonts"
#endif

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

namespace fs = std::filesystem;

std::mutex gDirectoriesMutex;
std::vector<std::string> gDirectories;

// Changes ASCII letters only, whatever the locale, so the bytes of other UTF-8 characters must
// match exactly.
std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// The error_code overload makes a missing or unreadable path answer false instead of throwing.
bool IsDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// Font files of a folder by lower-case name without ".shx".
std::vector<std::pair<std::string, std::string>> FontsIn(const std::string& dir) {
    std::vector<std::pair<std::string, std::string>> found;
    std::error_code ec;
    for (fs::directory_iterator it(Paths::FsPath(dir), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const std::string file = Paths::Utf8(it->path().filename());
        const std::string lower = Lower(file);
        if (lower.size() <= 4 || lower.compare(lower.size() - 4, 4, ".shx") != 0) continue;
        found.emplace_back(lower.substr(0, lower.size() - 4), Paths::Utf8(it->path()));
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> SearchDirectories() {
    std::vector<std::string> dirs;
    {
        std::lock_guard<std::mutex> lock(gDirectoriesMutex);
        dirs = gDirectories;
    }
    const std::string bundled = BundledFontsDirectory();
    if (!bundled.empty()) dirs.push_back(bundled);
    return dirs;
}

}  // namespace

std::string BundledFontsDirectory() {
    // Installed: share/shx/fonts beside the library's lib folder. In the
    // build tree: the source tree's fonts.
    const std::string lib = LibraryDirectory();
    if (!lib.empty()) {
        // Normal form: under a multiarch library folder the subfolder starts with "..".
        const fs::path installed = (Paths::FsPath(lib).parent_path() / SHX_INSTALL_FONTS_SUBDIR).lexically_normal();
        if (IsDirectory(installed)) return Paths::Utf8(installed);
    }
#ifdef SHX_SOURCE_FONTS_DIR
    if (IsDirectory(Paths::FsPath(SHX_SOURCE_FONTS_DIR))) return SHX_SOURCE_FONTS_DIR;
#endif
    return std::string();
}

std::vector<std::string> BundledFonts() {
    std::vector<std::string> names;
    const std::string dir = BundledFontsDirectory();
    if (dir.empty()) return names;
    for (const auto& f : FontsIn(dir)) names.push_back(f.first);
    return names;
}

void AddFontDirectory(const std::string& directory) {
    std::lock_guard<std::mutex> lock(gDirectoriesMutex);
    // Nothing is checked here; a folder that does not exist simply adds no fonts to a search.
    gDirectories.push_back(directory);
}

std::string FindNamedFont(const std::string& name) {
    std::string key = Lower(name);
    if (key.size() > 4 && key.compare(key.size() - 4, 4, ".shx") == 0) key.resize(key.size() - 4);
    // A name holding a separator is a path, which this lookup refuses before reading any folder.
    if (key.empty() || key.find_first_of("/\\") != std::string::npos) return std::string();
    for (const std::string& dir : SearchDirectories()) {
        for (const auto& f : FontsIn(dir)) {
            if (f.first == key) return f.second;
        }
    }
    return std::string();
}

std::wstring WidePath(const std::string& path) {
    std::u32string cps;
    Error ignored;
    std::wstring wide;
    if (DecodeUtf8(path, cps, ignored)) {
        for (char32_t c : cps) {
            // Where wchar_t holds 16 bits the core takes UTF-16.
            if (sizeof(wchar_t) < 4 && c > 0xFFFF) {
                // U+1F600 leaves 0xF600 after the subtraction: the upper bits give 0xD83D and the
                // low ten give 0xDE00.
                wide.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
                wide.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
            } else {
                wide.push_back(static_cast<wchar_t>(c));
            }
        }
    } else {
        // Going through unsigned char keeps byte 0xE9 as 0x00E9 where a signed char would extend
        // its sign.
        for (char c : path) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
    return wide;
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
