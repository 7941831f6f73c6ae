/*
 * Builds JSON in one growing string, with a single flag for commas. Each value calls Separate
 * first, which writes the comma due and marks one as due for the next. Open and Key clear the
 * flag, because nothing may separate a bracket or colon from what follows; Close sets it again.
 */
#include "json_text.h"

#include <cmath>
#include <cstdio>

namespace Vorn {
namespace SHX {
namespace Web {

void JsonText::Separate() {
    if (needComma_) text_ += ',';
    needComma_ = true;
}

JsonText& JsonText::Open(char bracket) {
    Separate();
    text_ += bracket;
    needComma_ = false;
    return *this;
}

JsonText& JsonText::Close(char bracket) {
    text_ += bracket;
    needComma_ = true;
    return *this;
}

JsonText& JsonText::Key(const char* name) {
    String(name);
    text_ += ':';
    needComma_ = false;
    return *this;
}

JsonText& JsonText::String(const std::string& s) {
    Separate();
    text_ += '"';
    // Unsigned, so that bytes from 0x80 up are not taken for control characters. They pass
    // unchanged and must already be UTF-8.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            text_ += '\\';
            text_ += static_cast<char>(c);
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            text_ += esc;
        } else {
            text_ += static_cast<char>(c);
        }
    }
    text_ += '"';
    return *this;
}

JsonText& JsonText::Number(double value) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(value)) return Null();
    Separate();
    char buf[32];
    // 17 significant digits let a double be read back exactly.
    std::snprintf(buf, sizeof buf, "%.17g", value);
    text_ += buf;
    return *this;
}

JsonText& JsonText::Integer(long long value) {
    Separate();
    text_ += std::to_string(value);
    return *this;
}

JsonText& JsonText::Bool(bool value) {
    Separate();
    text_ += value ? "true" : "false";
    return *this;
}

JsonText& JsonText::Null() {
    Separate();
    text_ += "null";
    return *this;
}

// 0xE9 becomes 0xC3 0xA9. Applying it twice would encode those two bytes again.
std::string Latin1(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace Web
}  // namespace SHX
}  // namespace Vorn
