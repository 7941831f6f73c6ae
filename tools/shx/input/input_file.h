// Reading the files the tool is given (texts, fonts, Hershey data): only a
// regular file, or standard input where the command allows "-", and never
// more than a stated number of bytes, so that a device, a FIFO or a folder
// gets a clear error instead of an endless read, a block or an empty result.
#ifndef SHX_TOOL_INPUT_FILE_H
#define SHX_TOOL_INPUT_FILE_H

#include <cstdint>
#include <string>

namespace Vorn {
namespace SHX {
namespace Tool {

/// Largest text read with --input (16 MiB).
constexpr std::uint64_t kMaxTextFileSize = 16u * 1024u * 1024u;
/// Largest font file read (64 MiB; the library's own stores are far smaller).
constexpr std::uint64_t kMaxFontFileSize = 64u * 1024u * 1024u;
/// Largest Hershey JHF file read (8 MiB; the largest Hershey font is about 100 KiB).
constexpr std::uint64_t kMaxJhfFileSize = 8u * 1024u * 1024u;

/// Whether path names a regular file (after symlinks); otherwise false and
/// a reason naming what it is ("is a folder", "is not a regular file").
bool CheckRegularFile(const std::string& path, const std::string& what, std::string& error);

/// Reads the whole of path ("-" reads standard input when allowStdin) into
/// bytes; false and a one-line reason when it is not a regular file, cannot
/// be read or holds more than maxBytes. what names the file in messages
/// ("the text file", "the font").
bool ReadInputFile(const std::string& path, const std::string& what, std::uint64_t maxBytes, bool allowStdin,
                   std::string& bytes, std::string& error);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
