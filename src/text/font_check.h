// What a font file is, read before the core loads it, and why the core could
// not load one: every failure gets a reason a person can act on.
#ifndef SHX_TEXT_FONT_CHECK_H
#define SHX_TEXT_FONT_CHECK_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <shx/text.h>

namespace Vorn {
namespace SHX {
namespace Text {

enum class FileKind { kShapes, kBigFont, kUnifont };

struct CheckedFile {
    FileKind kind = FileKind::kShapes;
    /// A shapes font whose codes do not start at 0 (a shape file, not a text font).
    bool shapeCollection = false;
    std::vector<unsigned char> bytes;
    std::size_t bodyStart = 0;  ///< just after the header's end byte
};

/// Largest font file accepted.
constexpr std::uint64_t kMaxFontFileSize = 64u << 20;

/// Reads path and tells its kind. Error codes: kNotFound, kNotReadable
/// (not a regular file, unreadable, too large), kNotShx, kDamaged (a header
/// without its end).
bool IdentifyFontFile(const std::string& path, CheckedFile& out, Error& error);

/// Why the core's loader refused a file that identified as `file`: where its
/// reading fails (kDamaged with the offset), or what kind of font it is not.
Error ExplainLoadFailure(const std::string& path, const CheckedFile& file);

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
