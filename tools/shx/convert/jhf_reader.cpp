/*
 * Parses JHF text into glyphs with margins and pen-down polylines. The text is split into lines
 * first, so that a record can take as many of them as its count demands, and each record is
 * checked in full before its coordinates are decoded. The first malformed record ends the parse
 * with its starting line in the error, and the glyphs read before it stay in the output.
 */
#include "convert/jhf_reader.h"

#include "input/input_file.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// JHF fonts hold a few hundred glyphs of at most a few hundred points; these
// caps only stop a stray file from being taken for one.
constexpr int kMaxRecords = 100000;
constexpr int kMaxPairs = 999;

// Accepts leading spaces but no sign and no trailing space: "  8" is 8, while "8  " and a blank
// field fail. Callers pass at most five characters, so v cannot overflow.
bool ParseField(const std::string& s, int& value) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i == s.size()) return false;
    int v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    value = v;
    return true;
}

}  // namespace

bool ParseJhf(const std::string& text, const std::string& name, std::vector<JhfGlyph>& glyphs, std::string& error) {
    glyphs.clear();
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        std::string l;
        while (std::getline(in, l)) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
    }
    auto fail = [&](int line, const std::string& why) {
        error = name + ":" + std::to_string(line) + ": " + why;
        return false;
    };
    std::size_t i = 0;
    while (i < lines.size()) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::string& head = lines[i++];
        // Blank lines are skipped between records only; the loop that joins continuation lines
        // consumes them as empty data.
        if (head.find_first_not_of(' ') == std::string::npos) continue;
        if (head.size() < 8) return fail(lineNo, "a glyph record needs a number and a count");
        JhfGlyph g;
        g.line = lineNo;
        int pairs = 0;
        if (!ParseField(head.substr(0, 5), g.number)) return fail(lineNo, "the glyph number is not a number");
        if (!ParseField(head.substr(5, 3), pairs) || pairs < 1 || pairs > kMaxPairs) {
            return fail(lineNo, "the count of coordinate pairs is not a number from 1 to 999");
        }
        std::string data = head.substr(8);
        // Two characters per pair, the margin pair included: a count of 1 is a glyph without
        // strokes, such as a space.
        const std::size_t want = 2u * static_cast<std::size_t>(pairs);
        // Long records continue on the following lines.
        while (data.size() < want && i < lines.size()) data += lines[i++];
        if (data.size() < want) return fail(lineNo, "the glyph's coordinates end early");
        // Trailing spaces past the counted data are tolerated.
        if (data.find_first_not_of(' ', want) != std::string::npos) {
            return fail(lineNo, "the record holds more coordinates than its count says");
        }
        for (std::size_t k = 0; k < want; ++k) {
            if (data[k] < ' ' || data[k] > '~') return fail(lineNo, "a coordinate is not a printable character");
        }
        // The letter R is zero, so J is -8 and Z is 8.
        g.left = data[0] - 'R';
        g.right = data[1] - 'R';
        bool penDown = false;
        for (std::size_t k = 2; k < want; k += 2) {
            if (data[k] == ' ' && data[k + 1] == 'R') {
                penDown = false;
                continue;
            }
            // A stroke opens only when a point follows, so repeated or trailing pen lifts leave no
            // empty polylines.
            if (!penDown) g.strokes.emplace_back();
            g.strokes.back().emplace_back(data[k] - 'R', data[k + 1] - 'R');
            penDown = true;
        }
        glyphs.push_back(g);
        if (static_cast<int>(glyphs.size()) > kMaxRecords) return fail(lineNo, "too many glyph records");
    }
    if (glyphs.empty()) {
        error = name + ": no glyph records";
        return false;
    }
    return true;
}

bool ReadJhfFile(const std::string& path, std::vector<JhfGlyph>& glyphs, std::string& error) {
    std::string text;
    if (!ReadInputFile(path, "the Hershey font", kMaxJhfFileSize, false, text, error)) return false;
    return ParseJhf(text, path, glyphs, error);
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
