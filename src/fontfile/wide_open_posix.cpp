// POSIX file names are bytes: the 16-bit units of the path are converted to
// UTF-8 before the file is opened.
#include "fontfile/wide_open.h"

#include <cstddef>
#include <cstdint>
#include "shx_limits.h"

namespace Vorn {
namespace SHX {

namespace {

// Room for the longest path the identification accepts: at most 4 bytes per
// element (an element that is a whole code point above 0xFFFF), and the terminator.
constexpr std::size_t kUtf8PathCapacity = 4 * static_cast<std::size_t>(kMaxPathLength) + 1;

class Utf8Buffer {
public:
    bool Put(std::uint32_t cp) {
        unsigned char b[4];
        std::size_t n;
        if (cp < 0x80) {
            b[0] = static_cast<unsigned char>(cp);
            n = 1;
        } else if (cp < 0x800) {
            b[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
            b[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            n = 2;
        } else if (cp < 0x10000) {
            b[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
            b[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            b[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            n = 3;
        } else {
            b[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
            b[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
            b[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            b[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            n = 4;
        }
        if (used_ + n >= kUtf8PathCapacity) return false;
        for (std::size_t i = 0; i < n; ++i) text_[used_++] = static_cast<char>(b[i]);
        text_[used_] = 0;
        return true;
    }
    const char* c_str() const { return text_; }

private:
    char text_[kUtf8PathCapacity] = {};
    std::size_t used_ = 0;
};

// False for a path that has no UTF-8 form (an unpaired surrogate, an element
// beyond the Unicode range) or that is longer than the identification accepts.
bool ToUtf8(const wchar_t* path, Utf8Buffer& out) {
    for (const wchar_t* p = path; *p != 0; ++p) {
        const std::uint32_t u = static_cast<std::uint32_t>(*p);
        if (u >= 0xD800 && u <= 0xDBFF) {
            const std::uint32_t low = static_cast<std::uint32_t>(p[1]);
            if (low < 0xDC00 || low > 0xDFFF) return false;
            if (!out.Put(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00))) return false;
            ++p;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        } else if (u > 0x10FFFF) {
            return false;
        } else {
            // An element above 0xFFFF is taken as the code point itself, for
            // hosts whose wchar_t holds whole code points.
            if (!out.Put(u)) return false;
        }
    }
    return true;
}

}  // namespace

FILE* OpenWidePath(const wchar_t* path) {
    Utf8Buffer narrow;
    if (path == nullptr || !ToUtf8(path, narrow)) return nullptr;
    return std::fopen(narrow.c_str(), "rb");
}

}  // namespace SHX
}  // namespace Vorn
