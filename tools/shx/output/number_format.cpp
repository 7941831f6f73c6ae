/*
 * Turns numbers and strings into the text the tool prints. Numbers and XML escaping go through the
 * library's Text functions, while JSON literals and hex codes are built here.
 */
#include "output/number_format.h"

#include <cstdio>

#include <shx/output.h>

namespace Vorn {
namespace SHX {
namespace Tool {

void AppendNumber(std::string& out, double v, int decimals) { Text::AppendNumber(out, v, decimals); }

std::string FormatNumber(double v, int decimals) {
    std::string s;
    Text::AppendNumber(s, v, decimals);
    return s;
}

std::string JsonString(const std::string& utf8) {
    std::string out = "\"";
    // Read as unsigned, so that UTF-8 bytes from 0x80 up don't count as below 0x20 and pass
    // through unchanged.
    for (unsigned char c : utf8) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    return out + "\"";
}

std::string XmlEscape(const std::string& utf8) { return Text::XmlEscape(utf8); }

std::string HexCode(unsigned code, int digits) {
    char buf[16];
    // The width is a minimum: 0x41 with 4 digits gives 0x0041, and a longer code is not cut.
    std::snprintf(buf, sizeof buf, "0x%0*X", digits, code);
    return buf;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
