// A one-line progress bar on standard error, drawn only when standard error
// is a terminal: a redirected or piped run gets no control characters.
#ifndef SHX_TOOL_PROGRESS_BAR_H
#define SHX_TOOL_PROGRESS_BAR_H

#include <cstddef>
#include <string>

namespace Vorn {
namespace SHX {
namespace Tool {

class ProgressBar {
public:
    explicit ProgressBar(std::string label);
    /// Clears the bar's line.
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void Update(std::size_t done, std::size_t total);

private:
    std::string label_;
    bool shown_;
    int lastPercent_ = -1;
};

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
