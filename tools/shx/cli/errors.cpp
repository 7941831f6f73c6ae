#include "cli/errors.h"

#include <cstdio>

namespace Vorn {
namespace SHX {
namespace Tool {

int Fail(const std::string& message) {
    std::string line = message;
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    std::fprintf(stderr, "shx: error: %s\n", line.c_str());
    return kExitFailure;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
