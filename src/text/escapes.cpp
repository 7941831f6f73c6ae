/*
 * Splits a line into characters to draw and overscore or underscore toggles, in one forward pass
 * where the count of percent signs just read decides whether a character stands for itself or
 * completes an escape.
 */
#include "text/escapes.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

char32_t Lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; }

}  // namespace

void ReadUnits(std::u32string_view line, bool escapes, std::vector<TextUnit>& units) {
    units.clear();
    units.reserve(line.size());
    auto emit = [&](char32_t c) { units.push_back(TextUnit{TextUnit::Kind::kChar, c}); };
    if (!escapes) {
        for (char32_t c : line) emit(c);
        return;
    }
    int percents = 0;  // "%" just read: 0, 1 or 2
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char32_t c = line[i];
        // The held sign goes out before c, which is then read as an ordinary character because the
        // count is back at 0.
        if (percents == 1 && c != U'%') {
            emit(U'%');  // a single "%" is an ordinary character
            percents = 0;
        }
        if (c == U'%') {
            // A third sign ends the escape, so "%%%%" gives one "%" here and a second from the
            // check after the loop.
            if (percents == 2) {
                emit(U'%');
                percents = 0;
            } else {
                ++percents;
            }
            continue;
        }
        if (percents < 2) {
            emit(c);
            continue;
        }
        percents = 0;
        switch (Lower(c)) {
            case U'c': emit(0x2205); continue;
            case U'd': emit(0x00B0); continue;
            case U'p': emit(0x00B1); continue;
            case U'o': units.push_back(TextUnit{TextUnit::Kind::kOverscore, 0}); continue;
            case U'u': units.push_back(TextUnit{TextUnit::Kind::kUnderscore, 0}); continue;
            default: break;
        }
        if (IsDigit(c)) {
            char32_t code = 0;
            std::size_t k = i;
            // Three digits at most: "%%0651" gives code 65 and then the character "1".
            for (int n = 0; n < 3 && k < line.size() && IsDigit(line[k]); ++n, ++k) code = code * 10 + (line[k] - U'0');
            emit(code);
            // The loop's own ++i then lands on the first character after the digits.
            i = k - 1;
            continue;
        }
        emit(c);  // "%%" before any other character is dropped
    }
    if (percents == 1) emit(U'%');
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
