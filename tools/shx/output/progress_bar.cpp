#include "output/progress_bar.h"

#include <cstdio>

#include "output/terminal.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

constexpr int kBarWidth = 40;

}  // namespace

ProgressBar::ProgressBar(std::string label) : label_(std::move(label)), shown_(IsTerminal(stderr)) {}

ProgressBar::~ProgressBar() {
    if (shown_ && lastPercent_ >= 0) std::fputs("\r\033[K", stderr);
}

void ProgressBar::Update(std::size_t done, std::size_t total) {
    if (!shown_ || total == 0) return;
    const int percent = static_cast<int>(done * 100 / total);
    // Redrawn only when the figure changes, so a fast run costs a hundred lines at most.
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    const int filled = percent * kBarWidth / 100;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kBarWidth, '.');
    std::fprintf(stderr, "\r%s [%s] %3d%% %zu/%zu", label_.c_str(), bar.c_str(), percent, done, total);
    std::fflush(stderr);
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
