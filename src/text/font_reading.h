// Reading a font file's bytes the way the core's loaders do, step by step,
// to say where a file that they refuse stops making sense.
#ifndef SHX_TEXT_FONT_READING_H
#define SHX_TEXT_FONT_READING_H

#include <cstddef>
#include <string>
#include <vector>

#include <shx/text.h>

namespace Vorn {
namespace SHX {
namespace Text {

/// Little-endian reads that fail at the end of the bytes.
struct ByteReader {
    const std::vector<unsigned char>& bytes;
    std::size_t pos;

    bool U16(int& v) {
        if (bytes.size() - pos < 2) return false;
        v = bytes[pos] | (bytes[pos + 1] << 8);
        pos += 2;
        return true;
    }
    bool I16(int& v) {
        if (!U16(v)) return false;
        if (v >= 0x8000) v -= 0x10000;
        return true;
    }
    bool U32(unsigned long& v) {
        if (bytes.size() - pos < 4) return false;
        v = bytes[pos] | (bytes[pos + 1] << 8) | (static_cast<unsigned long>(bytes[pos + 2]) << 16) |
            (static_cast<unsigned long>(bytes[pos + 3]) << 24);
        pos += 4;
        return true;
    }
    bool Skip(std::size_t n) {
        if (bytes.size() - pos < n) return false;
        pos += n;
        return true;
    }
};

/// "path is damaged at offset N: what", with the offset recorded.
Error DamagedAt(const std::string& path, const std::string& what, std::size_t offset);

/// Why each loader refuses the file; an error with code kNone when the
/// reading finds nothing wrong.
Error ExplainShapesFont(const std::string& path, const std::vector<unsigned char>& bytes, std::size_t start);
Error ExplainBigFont(const std::string& path, const std::vector<unsigned char>& bytes, std::size_t start);
Error ExplainUnifont(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
