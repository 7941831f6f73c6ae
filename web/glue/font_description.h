// What the page shows of a font file beside its drawing: its kind, header,
// information, code range, shapes and defects, and a shape's program as
// commands. All of it comes from the font model, which never reads outside
// the file and reports where a damaged file goes wrong.
#ifndef SHX_WEB_FONT_DESCRIPTION_H
#define SHX_WEB_FONT_DESCRIPTION_H

#include <string>

#include <shx/font_model.h>

namespace Vorn {
namespace SHX {
namespace Web {

/// The description of a read font (or of bytes that are none) as JSON:
///   {"font": false, "defects": [...]} when the bytes are no SHX font, else
///   {"font": true, "kind", "version", "info": {...} or null, "firstCode",
///    "lastCode", "ranges": [[first, last]], "shapes": [[code, name, size, problem]],
///    "defects": [[offset, reason]]}
/// where a shape's problem says why its program stops before its end, or is "".
std::string DescribeFont(const FontModel::ReadResult& read);

/// The program of the shape with code `code` as JSON:
///   {"name", "size", "commands": [[offset, "hex bytes", "source", "words"]], "stops": reason or ""}
/// where "source" is the statement of the font source format ("" if the
/// writer spreads the command over several lines) and "words" says what the
/// command does.
/// or null when the font has no such shape.
std::string DescribeProgram(const FontModel::Font& font, int code);

/// One command in words, for a person reading the program.
std::string CommandText(const FontModel::Command& command, FontModel::Dialect dialect);

}  // namespace Web
}  // namespace SHX
}  // namespace Vorn

#endif
