/*
 * Converts between colour text and 8-bit components. ParseColour lowercases its input, then tries
 * the words for no paint, the fixed names and the hexadecimal forms in turn; Hex writes the long
 * form back.
 */
#include "output/colour.h"

#include <cctype>
#include <cstdio>

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string Colour::Hex() const {
    char s[8];
    // Seven characters and the terminator fill s exactly.
    std::snprintf(s, sizeof s, "#%02x%02x%02x", r, g, b);
    return s;
}

bool ParseColour(const std::string& text, bool allowNone, Colour& out) {
    std::string t;
    for (char c : text) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "none" || t == "transparent") {
        // Refused before out is touched, so the caller's colour stays as it was.
        if (!allowNone) return false;
        out = Colour::None();
        return true;
    }
    const struct {
        const char* name;
        unsigned char r, g, b;
    } names[] = {{"black", 0, 0, 0},     {"white", 255, 255, 255}, {"red", 255, 0, 0}, {"green", 0, 128, 0},
                 {"blue", 0, 0, 255},    {"grey", 128, 128, 128},  {"gray", 128, 128, 128}};
    for (const auto& n : names) {
        if (t == n.name) {
            // Starting from a fresh Colour clears a none flag left from before.
            out = Colour();
            out.r = n.r;
            out.g = n.g;
            out.b = n.b;
            return true;
        }
    }
    // The length is tested first, so empty text is never indexed, and at most six digits reach v.
    if ((t.size() != 4 && t.size() != 7) || t[0] != '#') return false;
    int v[6];
    for (std::size_t i = 1; i < t.size(); ++i) {
        v[i - 1] = HexDigit(t[i]);
        if (v[i - 1] < 0) return false;
    }
    out = Colour();
    if (t.size() == 4) {
        // Times 17 doubles the digit: 8 becomes 136, which is 0x88, and f becomes 255.
        out.r = static_cast<unsigned char>(v[0] * 17);
        out.g = static_cast<unsigned char>(v[1] * 17);
        out.b = static_cast<unsigned char>(v[2] * 17);
    } else {
        out.r = static_cast<unsigned char>(v[0] * 16 + v[1]);
        out.g = static_cast<unsigned char>(v[2] * 16 + v[3]);
        out.b = static_cast<unsigned char>(v[4] * 16 + v[5]);
    }
    return true;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
