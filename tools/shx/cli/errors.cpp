/*
 * Prints errors and warnings as single lines and pairs errors with exit statuses; the public
 * functions all end in PrintLine, which does the formatting.
 */
#include "cli/errors.h"

#include <cstdio>

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

void PrintLine(const char* kind, const std::string& message, const char* suffix) {
    std::string line = message;
    for (char& c : line) {
        // Each line-break character becomes one space, so "a\nb" prints as "a b" and the report
        // stays on one line.
        if (c == '\n' || c == '\r') c = ' ';
    }
    std::fprintf(stderr, "shx: %s: %s%s\n", kind, line.c_str(), suffix);
}

void PrintError(const std::string& message, const char* suffix) {
    PrintLine("error", message, suffix);
}

}  // namespace

int Fail(const std::string& message) {
    PrintError(message, "");
    return kExitFailure;
}

int FailUsage(const std::string& message) {
    PrintError(message, " (see shx --help)");
    return kExitUsage;
}

void Warn(const std::string& message) {
    PrintLine("warning", message, "");
}

int Report(int status, const std::string& message) {
    return status == kExitUsage ? FailUsage(message) : Fail(message);
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
