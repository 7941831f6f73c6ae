/*
 * Resolves font arguments and lists fonts by reading folder entries and comparing names itself, so
 * that case is ignored even on a file system that heeds it. The folders of SHX_FONT_PATH come
 * before the bundled one, both in LocateFont and in ListFonts. File system errors are not
 * reported: a folder that cannot be read counts as one without fonts.
 */
#include "cli/font_locator.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "cli/executable_dir.h"
#include "utf8_path.h"

namespace Vorn {
namespace SHX {
namespace Tool {

const char* const kDefaultFontName = "linea.shx";
const char* const kOutlineFontsFolder = "outline";

namespace {

namespace fs = std::filesystem;

// The error_code overload turns a missing or unreachable path into false instead of an exception.
bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}
bool IsFile(const std::string& utf8) { return IsFile(Paths::FsPath(utf8)); }

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values, which bytes of UTF-8 text can be where char
    // is signed; hence the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool HasShxExtension(const std::string& file) {
    // The size must exceed 4, so a file called just ".shx" is no font and the name left after
    // cutting the extension is never empty.
    return file.size() > 4 && Lower(file.substr(file.size() - 4)) == ".shx";
}

// The .shx files of a folder, sorted by name.
std::vector<FoundFont> FontsIn(const std::string& dir, bool bundled) {
    std::vector<FoundFont> fonts;
    std::error_code ec;
    // A failed open or increment sets ec and ends the loop; the fonts gathered so far are kept.
    for (fs::directory_iterator it(Paths::FsPath(dir), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = Paths::Utf8(it->path().filename());
        if (!HasShxExtension(file) || !IsFile(it->path())) continue;
        fonts.push_back({file.substr(0, file.size() - 4), Paths::Utf8(it->path()), bundled});
    }
    // Folder iteration has no defined order. The comparison is by byte, so "Zeta" sorts before
    // "alpha".
    std::sort(fonts.begin(), fonts.end(), [](const FoundFont& a, const FoundFont& b) { return a.name < b.name; });
    return fonts;
}

// A file of dir named name or name.shx, compared without regard to case.
bool FindIn(const std::string& dir, const std::string& name, std::string& path) {
    const std::string want = Lower(name);
    // "Linea" gives "linea" and "linea.shx"; "Linea.SHX" gives "linea.shx" twice. If several
    // entries match, the first one the iteration meets wins, and path is left alone when none
    // does.
    const std::string wantShx = HasShxExtension(want) ? want : want + ".shx";
    std::error_code ec;
    for (fs::directory_iterator it(Paths::FsPath(dir), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = Lower(Paths::Utf8(it->path().filename()));
        if ((file == want || file == wantShx) && IsFile(it->path())) {
            path = Paths::Utf8(it->path());
            return true;
        }
    }
    return false;
}

}  // namespace

std::string BundledFontsDir() {
    const fs::path exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        // Steps from the binary's folder up to its parent, then down to the fonts. The fallback
        // below is returned without checking that it exists.
        const fs::path installed = exeDir.parent_path() / SHX_INSTALL_FONTS_SUBDIR;
        std::error_code ec;
        if (fs::is_directory(installed, ec)) return Paths::Utf8(installed);
    }
    return SHX_SOURCE_FONTS_DIR;
}

std::vector<std::string> FontSearchPath() {
    std::vector<std::string> dirs;
    const std::string list = Paths::Utf8Environment("SHX_FONT_PATH");
    std::size_t start = 0;
    // With ":" as separator, "a::b" gives "a" at 0 to 1, nothing at 2 to 2, and "b" at 3 to 4;
    // start then becomes 5, past the size of 4, and the loop ends.
    while (start <= list.size()) {
        std::size_t end = list.find(kPathListSeparator, start);
        if (end == std::string::npos) end = list.size();
        if (end > start) dirs.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return dirs;
}

bool LocateFont(const std::string& arg, std::string& path, std::string& error) {
    path = arg;
    // "outline/nippa1": a bundled outline font, where no such file is at hand.
    const std::string outline = kOutlineFontsFolder + std::string("/");
    // rfind with position 0 tests for a prefix. A further separator after "outline/" rules the
    // lookup out, so it cannot leave that folder.
    if (!IsFile(arg) && Lower(arg).rfind(outline, 0) == 0 && arg.find_first_of("/\\", outline.size()) == std::string::npos &&
        FindIn(Paths::Utf8(Paths::FsPath(BundledFontsDir()) / kOutlineFontsFolder), arg.substr(outline.size()), path)) {
        return true;
    }
    // An argument with a separator is accepted even if no such file exists; true therefore does
    // not promise that the path can be opened.
    if (IsFile(arg) || arg.find_first_of("/\\") != std::string::npos) return true;
    std::vector<std::string> dirs = FontSearchPath();
    dirs.push_back(BundledFontsDir());
    for (const std::string& dir : dirs) {
        if (FindIn(dir, arg, path)) return true;
    }
    path = arg;
    std::string known;
    for (const FoundFont& f : FontsIn(BundledFontsDir(), true)) known += (known.empty() ? "" : ", ") + f.name;
    error = "no font named \"" + arg + "\" (the bundled fonts are " + known + "; shx fonts lists every font found)";
    return false;
}

// Names are not made unique: a font present in two folders is listed twice, and the earlier folder
// is the one LocateFont searches first.
std::vector<FoundFont> ListFonts() {
    std::vector<FoundFont> all;
    for (const std::string& dir : FontSearchPath()) {
        const std::vector<FoundFont> found = FontsIn(dir, false);
        all.insert(all.end(), found.begin(), found.end());
    }
    const std::vector<FoundFont> bundled = FontsIn(BundledFontsDir(), true);
    all.insert(all.end(), bundled.begin(), bundled.end());
    for (FoundFont f : FontsIn(Paths::Utf8(Paths::FsPath(BundledFontsDir()) / kOutlineFontsFolder), true)) {
        // The prefix makes the listed name one that LocateFont accepts as an argument.
        f.name = kOutlineFontsFolder + std::string("/") + f.name;
        all.push_back(f);
    }
    return all;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
