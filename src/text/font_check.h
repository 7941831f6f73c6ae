// Checks a font file before the core loads it, so that every failure has a
// reason (and the core's loaders never get to print theirs).
#ifndef SHX_TEXT_FONT_CHECK_H
#define SHX_TEXT_FONT_CHECK_H

#include <cstdint>
#include <string>

#include <shx/text.h>

namespace Vorn {
namespace SHX {
namespace Text {

enum class FileKind { kShapes, kBigFont, kUnifont };

struct CheckedFile {
    FileKind kind = FileKind::kShapes;
    bool shapeCollection = false;  ///< a shapes font whose codes do not start at 0, or a Unicode font of encoding 2
};

/// Largest font file accepted.
constexpr std::uint64_t kMaxFontFileSize = 64u << 20;

/// Whether path is a regular SHX file that the core's loader will read
/// through; the kind it is. Error codes: kNotFound, kNotReadable, kNotShx, kDamaged.
bool CheckFontFile(const std::string& path, CheckedFile& out, Error& error);

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
