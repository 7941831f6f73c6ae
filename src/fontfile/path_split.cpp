// Path splitting and stored font names.
#include "fontfile/path_split.h"

#include <cwchar>
#include "fontfile/font_file.h"

namespace Vorn {
namespace SHX {

namespace {

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// Copies [from, from + n) into out (capacity units, terminator included).
bool CopyPart(const wchar_t* from, std::size_t n, wchar_t* out, int capacity) {
    if (out == nullptr) return true;
    if (n >= static_cast<std::size_t>(capacity)) return false;
    std::wmemcpy(out, from, n);
    out[n] = 0;
    return true;
}

void Clear(wchar_t* part) {
    if (part != nullptr) part[0] = 0;
}

}  // namespace

bool SplitPath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* name, wchar_t* ext) {
    Clear(drive);
    Clear(dir);
    Clear(name);
    Clear(ext);
    if (path == nullptr) return true;
    const std::size_t length = std::wcslen(path);
    std::size_t driveEnd = (length >= 2 && path[1] == L':') ? 2 : 0;
    std::size_t dirEnd = driveEnd;
    for (std::size_t i = driveEnd; i < length; ++i) {
        if (IsSeparator(path[i])) dirEnd = i + 1;
    }
    std::size_t extStart = length;
    for (std::size_t i = length; i > dirEnd; --i) {
        if (path[i - 1] == L'.') {
            extStart = i - 1;
            break;
        }
    }
    const bool fits = CopyPart(path, driveEnd, drive, kSplitDrive) &&
                      CopyPart(path + driveEnd, dirEnd - driveEnd, dir, kSplitDirectory) &&
                      CopyPart(path + dirEnd, extStart - dirEnd, name, kSplitFileName) &&
                      CopyPart(path + extStart, length - extStart, ext, kSplitExtension);
    if (!fits) {
        Clear(drive);
        Clear(dir);
        Clear(name);
        Clear(ext);
    }
    return fits;
}

bool AppendShxExtension(wchar_t* buf, int capacity) {
    const std::size_t n = std::wcslen(buf);
    if (n == 0 || (n >= 5 && buf[n - 4] == L'.')) return true;
    static const wchar_t kShx[] = L".shx";
    if (n + 4 >= static_cast<std::size_t>(capacity)) return false;
    std::wmemcpy(buf + n, kShx, 5);
    return true;
}

bool MakeStoredName(const wchar_t* path, int workCapacity, bool fileNameOnly, wchar_t* out) {
    out[0] = 0;
    if (path == nullptr || workCapacity > kUnifontNameWorkBuffer) return false;
    // Too long for the working buffer: refused rather than shortened, since a
    // shortened name would no longer say which file was loaded.
    wchar_t work[kUnifontNameWorkBuffer];
    const std::size_t n = std::wcslen(path);
    if (n >= static_cast<std::size_t>(workCapacity)) return false;
    std::wmemcpy(work, path, n + 1);
    if (!AppendShxExtension(work, workCapacity)) return false;
    if (!fileNameOnly) {
        const std::size_t stored = std::wcslen(work);
        if (stored >= static_cast<std::size_t>(kFontNameCapacity)) return false;
        std::wmemcpy(out, work, stored + 1);
        return true;
    }
    // The directory is not stored, so it is not asked for and its length does
    // not matter; a file name or extension beyond the splitter's limits refuses
    // the font (a shortened name could select the wrong big-font encoding).
    wchar_t name[kSplitFileName];
    wchar_t ext[kSplitExtension];
    if (!SplitPath(work, nullptr, nullptr, name, ext)) return false;
    const std::size_t nameLength = std::wcslen(name);
    std::wmemcpy(out, name, nameLength);
    std::wmemcpy(out + nameLength, ext, std::wcslen(ext) + 1);
    return true;
}

}  // namespace SHX
}  // namespace Vorn
