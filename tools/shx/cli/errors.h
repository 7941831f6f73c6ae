// Exit statuses and the one-line error report every command uses.
#ifndef SHX_TOOL_ERRORS_H
#define SHX_TOOL_ERRORS_H

#include <string>

namespace Vorn {
namespace SHX {
namespace Tool {

/// Exit status of a command that failed at run time (a bad font, an unwritable file).
constexpr int kExitFailure = 1;
/// Exit status of a command line that could not be understood.
constexpr int kExitUsage = 2;

/// Prints "shx: error: message" as one line on standard error; returns kExitFailure.
int Fail(const std::string& message);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
