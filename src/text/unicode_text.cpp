/*
 * Decodes UTF-8 and UTF-16 into code points, checks UTF-32 in place, and cuts code points into
 * lines. The three checkers stop at the first bad sequence, fill in the error with its offset and
 * return false; the decoders then leave in the output what they had read so far. They keep a
 * byte-order mark as an ordinary character, and SplitLines is what drops it.
 */
#include "text/unicode_text.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

Error Invalid(const std::string& what, std::size_t offset) {
    return Error{ErrorCode::kInvalidText, what + " at offset " + std::to_string(offset), static_cast<std::int64_t>(offset)};
}

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

bool DecodeUtf8(std::string_view text, std::u32string& out, Error& error) {
    out.clear();
    out.reserve(text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // The bytes after the lead, and the least code point each length may
        // carry (a smaller one is an over-long form).
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        int extra = 0;
        // C0 and C1 could only begin over-long forms, and F5 upwards would pass 0x10FFFF, so they
        // end in the error branch together with stray continuation bytes.
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
        } else {
            error = Invalid("not UTF-8: byte 0x" + std::string(1, "0123456789ABCDEF"[b >> 4]) +
                                std::string(1, "0123456789ABCDEF"[b & 15]),
                            i);
            return false;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. C3 A9
        // gives 3, then 3 << 6 | 0x29 = 0xE9.
        char32_t cp = b & (0x3F >> extra);
        // Must come before the loop, which reads extra bytes past i without checking the length.
        if (n - i <= static_cast<std::size_t>(extra)) {
            error = Invalid("not UTF-8: the text ends inside a character", i);
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) {
                error = Invalid("not UTF-8: a character breaks off", i);
                return false;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // E0 80 80 has the right shape but decodes to 0, below the 0x800 that three bytes must
        // reach.
        if (cp < kLeast[extra] || cp > 0x10FFFF || IsSurrogate(cp)) {
            error = Invalid("not UTF-8: an over-long or out-of-range character", i);
            return false;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

bool DecodeUtf16(std::u16string_view text, std::u32string& out, Error& error) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each half carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            out.push_back(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
            continue;
        }
        if (IsSurrogate(u)) {
            error = Invalid("not UTF-16: an unpaired surrogate", i);
            return false;
        }
        out.push_back(u);
    }
    return true;
}

bool CheckUtf32(std::u32string_view text, Error& error) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] > 0x10FFFF || IsSurrogate(text[i])) {
            error = Invalid("not UTF-32: no such character", i);
            return false;
        }
    }
    return true;
}

// The lines are views into the caller's text, so its storage must outlive them.
void SplitLines(std::u32string_view text, std::vector<std::u32string_view>& lines) {
    if (!text.empty() && text.front() == 0xFEFF) text.remove_prefix(1);
    lines.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'\n' && text[i] != U'\r') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
        start = i + 1;
    }
    // What follows the last break is a line even when empty: "a\n" gives "a" and "".
    lines.push_back(text.substr(start));
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
