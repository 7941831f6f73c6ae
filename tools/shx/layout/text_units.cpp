/*
 * Converts between UTF-8 bytes, code points and the library's wide elements. DecodeUtf8 is the
 * strict gate and the only function here that reports failure; the encoders take their code points
 * as given. WidePath builds on the decoder but falls back to raw bytes when it refuses, so a path
 * always yields some result.
 */
#include "layout/text_units.h"

namespace Vorn {
namespace SHX {
namespace Tool {

// On failure out keeps the code points decoded before the bad sequence, so callers must go by the
// return value.
bool DecodeUtf8(const std::string& text, std::u32string& out, std::string& error) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        int extra;
        char32_t cp;
        if (b < 0x80) {
            extra = 0;
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            error = "the text is not valid UTF-8 (byte " + std::to_string(i + 1) + ")";
            return false;
        }
        // The last byte of the sequence must exist before the loop below reads it. For the two
        // bytes E2 82, extra is 2 and 0 + 2 >= 2, so the text is cut short.
        if (i + static_cast<std::size_t>(extra) >= text.size()) {
            error = "the text is not valid UTF-8 (cut short at its end)";
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                error = "the text is not valid UTF-8 (byte " + std::to_string(i + 1) + ")";
                return false;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // The smallest value that needs each length, indexed by extra, rules out overlong forms:
        // C0 80 decodes to 0, which is below 0x80.
        const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            error = "the text is not valid UTF-8 (byte " + std::to_string(i + 1) + ")";
            return false;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// Surrogates and values above U+10FFFF are not checked for. U+20AC takes the three-byte branch and
// gives E2 82 AC.
std::string EncodeUtf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return s;
}

std::vector<wchar_t> ToUnits(const std::u32string& text) {
    std::vector<wchar_t> units;
    units.reserve(text.size());
    for (char32_t cp : text) {
        if (cp >= 0x10000) {
            // The 20 bits left after the subtraction are split in two halves: U+1F600 gives v =
            // 0xF600, hence the units D83D and DE00.
            const char32_t v = cp - 0x10000;
            units.push_back(static_cast<wchar_t>(0xD800 + (v >> 10)));
            units.push_back(static_cast<wchar_t>(0xDC00 + (v & 0x3FF)));
        } else {
            units.push_back(static_cast<wchar_t>(cp));
        }
    }
    return units;
}

std::wstring WidePath(const std::string& path) {
    std::wstring w;
    std::u32string cps;
    std::string ignored;
    if (DecodeUtf8(path, cps, ignored)) {
        for (char32_t cp : cps) w.push_back(static_cast<wchar_t>(cp));
    } else {
        // Reading the bytes as unsigned keeps those from 0x80 up from turning into negative values
        // when widened.
        for (unsigned char c : path) w.push_back(static_cast<wchar_t>(c));
    }
    return w;
}

std::string Latin1ToUtf8(const std::string& bytes) {
    std::string s;
    // A Latin-1 byte equals its code point, so E9 becomes C3 A9.
    for (unsigned char c : bytes) s += EncodeUtf8(c);
    return s;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
