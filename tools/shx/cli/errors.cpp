#include "cli/errors.h"

#include <cstdio>

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

void PrintError(const std::string& message, const char* suffix) {
    std::string line = message;
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    std::fprintf(stderr, "shx: error: %s%s\n", line.c_str(), suffix);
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

int Report(int status, const std::string& message) {
    return status == kExitUsage ? FailUsage(message) : Fail(message);
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
