#include "output/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <shx/output.h>

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits are stored straight where they belong, two at a time from the
// table: gathering them in a buffer first and copying it costs a call to
// memcpy, or a stall where a wide read meets the narrow writes before it.
void PutPair(char* at, std::uint32_t n) { std::memcpy(at, kDigitPairs + 2 * n, 2); }

// n below 10,000 as exactly four digits.
void PutFour(char* at, std::uint32_t n) {
    PutPair(at, n / 100);
    PutPair(at + 2, n % 100);
}

char* PutWhole(char* at, std::uint32_t n);

// n of five digits or more: its last four after what comes before them.
char* PutLongWhole(char* at, std::uint32_t n) {
    at = PutWhole(at, n / 10000);
    PutFour(at, n % 10000);
    return at + 4;
}

// n in decimal, without leading zeros; a branch a size, as printed numbers
// mostly repeat the sizes of the ones before. The short sizes are inline.
inline char* PutWhole(char* at, std::uint32_t n) {
    if (n < 10) {
        *at = static_cast<char>('0' + n);
        return at + 1;
    }
    if (n < 100) {
        PutPair(at, n);
        return at + 2;
    }
    if (n < 10000) {
        const std::uint32_t high = n / 100;
        if (high < 10) {
            *at = static_cast<char>('0' + high);
            PutPair(at + 1, n % 100);
            return at + 3;
        }
        PutFour(at, n);
        return at + 4;
    }
    return PutLongWhole(at, n);
}

// The decimals of a count of 10^-decimals units, n below 10^decimals and
// not 0: the point and the digits without trailing zeros.
char* PutDecimals(char* at, std::uint32_t n, int decimals) {
    *at++ = '.';
    if (decimals == 4) {
        PutFour(at, n);
        const std::uint32_t low = n % 100;
        return at + (low != 0 ? 4 - (low % 10 == 0) : 2 - (n / 100 % 10 == 0));
    }
    char* end = at + decimals;
    for (char* c = end; c > at; n /= 10) *--c = static_cast<char>('0' + n % 10);
    while (end[-1] == '0') --end;
    return end;
}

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
    static const std::uint32_t kCounts[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (decimals >= 0 && decimals <= 6 && std::fabs(v) < 1e9) {
        const double scaled = v * kPowers[decimals];
        // Rounded to the nearest count without a call into the maths
        // library: away from halfway that is the truncated count or the next
        // one out (halfway itself goes the exact way). Both differences are
        // exact, and the distance to the nearest count is |rest| or
        // 1 - |rest|, equally far from halfway: so the test can read rest.
        const std::int64_t whole = static_cast<std::int64_t>(scaled);
        const double rest = scaled - static_cast<double>(whole);
        if (std::fabs(std::fabs(rest) - 0.5) > 1e-6) {
            const std::int64_t count = whole + (rest > 0.5) - (rest < -0.5);
            // A count below zero prints a digit other than 0, so its sign stays.
            if (count < 0) *at++ = '-';
            const std::uint64_t n = static_cast<std::uint64_t>(count < 0 ? -count : count);
            // The whole part stays below 1e9 + 1 and the decimals below
            // 1e6: both fit 32 bits. Four decimals (the default) divide by a
            // constant, which the compiler turns into a multiplication.
            const std::uint32_t per = decimals == 4 ? 10000 : kCounts[decimals];
            const std::uint64_t units = decimals == 4 ? n / 10000 : n / per;
            const std::uint32_t fraction = static_cast<std::uint32_t>(n - units * per);
            at = PutWhole(at, static_cast<std::uint32_t>(units));
            return fraction == 0 ? at : PutDecimals(at, fraction, decimals);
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
    if (decimals < 0) decimals = 0;
    if (decimals > 6) decimals = 6;
    char buf[kMaxNumberChars];
    out.append(buf, static_cast<std::size_t>(PutNumber(buf, v, decimals) - buf));
}

std::string XmlEscape(std::string_view utf8) {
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

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
