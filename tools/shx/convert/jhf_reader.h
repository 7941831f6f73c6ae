// Reads Hershey stroke fonts in the JHF text format: one glyph per record,
// a five-column number, a three-column count of coordinate pairs, then the
// pairs as letters offset from "R" (the first pair is the left and right
// margin, " R" lifts the pen). A record may be wrapped over several lines.
#ifndef SHX_TOOL_JHF_READER_H
#define SHX_TOOL_JHF_READER_H

#include <string>
#include <utility>
#include <vector>

namespace Vorn {
namespace SHX {
namespace Tool {

/// One Hershey glyph; coordinates are the JHF's own (x right, y down).
struct JhfGlyph {
    int number = 0;                                         ///< the record's glyph number
    int line = 0;                                           ///< line of the file where the record starts
    int left = 0;                                           ///< left margin
    int right = 0;                                          ///< right margin
    std::vector<std::vector<std::pair<int, int>>> strokes;  ///< pen-down polylines
};

/// False and "file:line: reason" on a malformed record.
bool ParseJhf(const std::string& text, const std::string& name, std::vector<JhfGlyph>& glyphs, std::string& error);
bool ReadJhfFile(const std::string& path, std::vector<JhfGlyph>& glyphs, std::string& error);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
