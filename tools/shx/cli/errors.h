// Exit statuses and the one-line error report every command uses.
#ifndef SHX_TOOL_ERRORS_H
#define SHX_TOOL_ERRORS_H

#include <string>

namespace Vorn {
namespace SHX {
namespace Tool {

// One rule for every command: a command line the tool cannot use (an unknown
// option, a value that is no number, out of its range or not finite, options
// that exclude each other, no text) exits with kExitUsage before anything is
// read; whatever fails once the command runs (a font, a text file, an
// output, missing glyphs under --strict) exits with kExitFailure.

/// Exit status of a command that failed at run time (a bad font, an unwritable file).
constexpr int kExitFailure = 1;
/// Exit status of a command line that could not be used.
constexpr int kExitUsage = 2;

/// Prints "shx: error: message" as one line on standard error; returns kExitFailure.
int Fail(const std::string& message);
/// Prints "shx: error: message (see shx --help)" as one line; returns kExitUsage.
int FailUsage(const std::string& message);
/// Prints "shx: warning: message" as one line on standard error.
void Warn(const std::string& message);
/// Fail or FailUsage, by status.
int Report(int status, const std::string& message);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
