/*
 * Splits a line into characters and line toggles in one pass from left to right. ReadUnits counts
 * the percent signs it has read but not yet settled, and the next character decides what they
 * stood for. Where a unit began is kept apart from the loop index, so an escape is recorded at its
 * first "%", not at its last character.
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
    // Where the unit being read starts: its first "%", or the character.
    std::size_t start = 0;
    auto at = [](std::size_t i) { return static_cast<std::uint32_t>(i); };
    // Captures start by reference, so a unit gets the value start has when it is emitted.
    auto emit = [&](char32_t c) { units.push_back(TextUnit{TextUnit::Kind::kChar, c, at(start)}); };
    if (!escapes) {
        for (; start < line.size(); ++start) emit(line[start]);
        return;
    }
    int percents = 0;  // "%" just read: 0, 1 or 2
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (percents == 0) start = i;
        const char32_t c = line[i];
        if (percents == 1 && c != U'%') {
            emit(U'%');  // a single "%" is an ordinary character
            percents = 0;
            // c is still handled below as a unit of its own: "%x" gives "%" from index 0 and "x"
            // from index 1.
            start = i;
        }
        if (c == U'%') {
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
            case U'o': units.push_back(TextUnit{TextUnit::Kind::kOverscore, 0, at(start)}); continue;
            case U'u': units.push_back(TextUnit{TextUnit::Kind::kUnderscore, 0, at(start)}); continue;
            default: break;
        }
        if (IsDigit(c)) {
            char32_t code = 0;
            std::size_t k = i;
            // "%%0655" gives code 65 and then an ordinary "5".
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
