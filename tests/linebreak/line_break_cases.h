// The cases of the Unicode line-breaking test file: each a text and, for
// every place between two of its characters, whether a line may end there.
#ifndef SHX_TESTS_LINE_BREAK_CASES_H
#define SHX_TESTS_LINE_BREAK_CASES_H

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct LineBreakCase {
    int lineNumber = 0;
    std::u32string text;
    std::vector<bool> breakBefore;  // [i]: a break between text[i - 1] and text[i]; [0] unused
};

// Empty when the file is missing (Debian's unicode-data installs it).
inline std::vector<LineBreakCase> ReadLineBreakCases(const std::string& path) {
    std::vector<LineBreakCase> cases;
    std::ifstream in(path);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        LineBreakCase c;
        c.lineNumber = number;
        std::string word;
        bool pending = false;
        while (words >> word) {
            if (word == "\xC3\xB7" || word == "\xC3\x97") {  // the division and multiplication signs
                pending = word == "\xC3\xB7";
                continue;
            }
            c.text.push_back(static_cast<char32_t>(std::strtoul(word.c_str(), nullptr, 16)));
            c.breakBefore.push_back(pending);
        }
        if (!c.text.empty()) cases.push_back(std::move(c));
    }
    return cases;
}

#endif
