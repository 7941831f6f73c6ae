#include "output/number_format.h"

#include <cmath>
#include <cstdio>

namespace Vorn {
namespace SHX {
namespace Tool {

std::string FormatNumber(double v, int decimals) {
    if (!std::isfinite(v)) return v != v ? "nan" : (v > 0 ? "inf" : "-inf");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s(buf);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

std::string JsonString(const std::string& utf8) {
    std::string out = "\"";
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

std::string XmlEscape(const std::string& utf8) {
    std::string out;
    for (unsigned char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                // Control characters other than tab and newlines are not allowed in XML.
                if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                    out += "?";
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    return out;
}

std::string HexCode(unsigned code, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", digits, code);
    return buf;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
