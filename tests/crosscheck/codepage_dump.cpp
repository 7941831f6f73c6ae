// Writes what this build's platform layer answers for the character dispatch:
// for each code page, the conversion of every UTF-16 unit and the big-font
// code the dispatch forms from it, and the lead-byte answer for every byte.
// Given a file another build wrote, it compares instead and reports the
// differences per code page, so two platform layers can be held against
// each other (exit status 1 when they differ).
//   codepage_dump > answers.txt
//   codepage_dump --compare answers.txt
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "engine/codepage_platform.h"

namespace {

constexpr unsigned kCodePages[] = {932, 936, 949, 950, 1361, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

// One line per answer: "<code page> u <unit> <count> <bytes> <code>" and
// "<code page> b <byte> <lead>", all in hexadecimal.
void WriteAnswers(std::ostream& out) {
    char line[64];
    for (unsigned cp : kCodePages) {
        for (unsigned b = 0; b < 256; ++b) {
            const bool lead = Vorn::SHX::PlatformIsLeadByte(cp, static_cast<unsigned char>(b));
            std::snprintf(line, sizeof line, "%u b %02X %d\n", cp, b, lead ? 1 : 0);
            out << line;
        }
        for (unsigned u = 0; u <= 0xFFFF; ++u) {
            unsigned char bytes[2] = {0, 0};
            int n = Vorn::SHX::PlatformWideToMultiByte(cp, static_cast<std::uint16_t>(u), bytes);
            if (n < 1) n = 0;
            // The code as the dispatch forms it: none for "?", the byte for
            // ASCII and single bytes, the pair after a lead byte.
            long code = -1;
            if (n >= 1 && !(bytes[0] == '?' && u != '?')) {
                code = (bytes[0] >= 0x80 && Vorn::SHX::PlatformIsLeadByte(cp, bytes[0])) ? bytes[0] * 256 + bytes[1]
                                                                                        : bytes[0];
            }
            std::snprintf(line, sizeof line, "%u u %04X %d %02X%02X %ld\n", cp, u, n, bytes[0], n > 1 ? bytes[1] : 0,
                          code);
            out << line;
        }
    }
}

int Compare(const char* path) {
    std::ifstream theirs(path);
    if (!theirs) {
        std::cerr << "codepage_dump: cannot read " << path << "\n";
        return 2;
    }
    std::stringstream ours;
    WriteAnswers(ours);
    std::map<unsigned, long> differences;
    for (unsigned cp : kCodePages) differences[cp] = 0;
    std::string mine, other;
    long shown = 0, lines = 0;
    while (std::getline(ours, mine)) {
        ++lines;
        if (!std::getline(theirs, other)) {
            std::cerr << "codepage_dump: " << path << " ends after " << lines - 1 << " lines\n";
            return 1;
        }
        if (!other.empty() && other.back() == '\r') other.pop_back();
        if (mine == other) continue;
        const unsigned cp = static_cast<unsigned>(std::stoul(mine));
        ++differences[cp];
        if (shown++ < 20) std::cout << "differs: here \"" << mine << "\", there \"" << other << "\"\n";
    }
    long total = 0;
    for (const auto& d : differences) {
        std::cout << "code page " << d.first << ": " << d.second << " differences\n";
        total += d.second;
    }
    return total == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--compare") == 0) return Compare(argv[2]);
    if (argc != 1) {
        std::cerr << "usage: codepage_dump [--compare FILE]\n";
        return 2;
    }
    std::ios::sync_with_stdio(false);
    std::ostringstream text;
    WriteAnswers(text);
    // Binary output, so a Windows runtime writes the same line ends.
    std::fwrite(text.str().data(), 1, text.str().size(), stdout);
    return 0;
}
