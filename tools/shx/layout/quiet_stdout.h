// Keeps the library's own short messages ("reading error" and the like, which
// it prints on standard output while a font loads) out of the tool's output:
// the tool reports its own, clearer, one-line message on standard error.
#ifndef SHX_TOOL_QUIET_STDOUT_H
#define SHX_TOOL_QUIET_STDOUT_H

namespace Vorn {
namespace SHX {
namespace Tool {

/// While it lives, whatever is printed on standard output is discarded.
class QuietStdout {
public:
    QuietStdout();
    ~QuietStdout();
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int saved_ = -1;
};

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
