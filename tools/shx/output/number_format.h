// How the tool prints numbers and strings in SVG, JSON and plain text (numbers
// and XML text as the library's writers print them).
#ifndef SHX_TOOL_NUMBER_FORMAT_H
#define SHX_TOOL_NUMBER_FORMAT_H

#include <string>

namespace Vorn {
namespace SHX {
namespace Tool {

/// A number with at most `decimals` decimals, trailing zeros dropped and
/// -0 printed as 0, so that equal values always print alike.
std::string FormatNumber(double v, int decimals = 4);
/// FormatNumber's text appended to out.
void AppendNumber(std::string& out, double v, int decimals = 4);
/// A JSON string literal (quotes included) of UTF-8 text.
std::string JsonString(const std::string& utf8);
/// Text safe inside an XML element or attribute value.
std::string XmlEscape(const std::string& utf8);
/// "0x41" style hex of a code, at least `digits` digits.
std::string HexCode(unsigned code, int digits = 2);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
