#include "output/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

char* PutNumber(char* at, double v, int decimals) {
    if (!std::isfinite(v)) {
        const char* word = v != v ? "nan" : (v > 0 ? "inf" : "-inf");
        while (*word != '\0') *at++ = *word++;
        return at;
    }
    // A large drawing prints tens of millions of numbers. The common case is
    // rounded to a whole count of the last decimal and printed by hand; a
    // value close to halfway between two counts, where the product's
    // rounding could tip it, goes the exact way below.
    static const double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    if (decimals >= 0 && decimals <= 6 && std::fabs(v) < 1e9) {
        const double scaled = v * kPowers[decimals];
        const double rounded = std::nearbyint(scaled);
        if (std::fabs(std::fabs(scaled - rounded) - 0.5) > 1e-6) {
            const bool negative = rounded < 0;
            unsigned long long n = static_cast<unsigned long long>(negative ? -rounded : rounded);
            // The count's digits, right to left two at a time, padded with
            // zeros to one more than the decimals; then the fraction's
            // trailing zeros are dropped.
            char digits[32];
            char* const end = digits + sizeof digits;
            char* first = end;
            while (n >= 100) {
                const unsigned pair = static_cast<unsigned>(n % 100) * 2;
                n /= 100;
                *--first = kDigitPairs[pair + 1];
                *--first = kDigitPairs[pair];
            }
            if (n >= 10) {
                *--first = kDigitPairs[n * 2 + 1];
                *--first = kDigitPairs[n * 2];
            } else {
                *--first = static_cast<char>('0' + n);
            }
            while (end - first < decimals + 1) *--first = '0';
            const char* const point = end - decimals;
            const char* last = end;
            while (last > point && last[-1] == '0') --last;
            if (negative && !(point - first == 1 && *first == '0' && last == point)) *at++ = '-';
            for (const char* c = first; c < point; ++c) *at++ = *c;
            if (last > point) {
                *at++ = '.';
                for (const char* c = point; c < last; ++c) *at++ = *c;
            }
            return at;
        }
    }
    char buf[kMaxNumberChars];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::size_t n = static_cast<std::size_t>(r.ptr - buf);
    if (std::memchr(buf, '.', n) != nullptr) {
        while (n > 0 && buf[n - 1] == '0') --n;
        if (n > 0 && buf[n - 1] == '.') --n;
    }
    if (n == 2 && buf[0] == '-' && buf[1] == '0') n = 1, buf[0] = '0';
    std::memcpy(at, buf, n);
    return at + n;
}

void AppendNumber(std::string& out, double v, int decimals) {
    char buf[kMaxNumberChars];
    out.append(buf, static_cast<std::size_t>(PutNumber(buf, v, decimals) - buf));
}

std::string FormatNumber(double v, int decimals) {
    std::string s;
    AppendNumber(s, v, decimals);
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
