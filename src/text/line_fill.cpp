#include "text/line_fill.h"

#include <cmath>

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

// A line that fits to within rounding still fits: widths are sums of pen
// moves and may miss an exact fit by the last bit.
bool Fits(double used, double width) { return used <= width + std::fabs(width) * 1e-12 + 1e-12; }

}  // namespace

void FillLines(const FillGlyph* g, std::uint32_t n, double firstWidth, double width, std::vector<FilledLine>& out) {
    out.clear();
    std::uint32_t s = 0;
    while (s < n) {
        const double room = out.empty() ? firstWidth : width;
        // Walk to the first break that no longer fits, remembering the last that does.
        std::uint32_t fit = 0, fitVisible = s;
        std::uint32_t visible = s;  // one past the last non-space glyph so far
        std::uint32_t i = s + 1;
        for (; i <= n; ++i) {
            if (!g[i - 1].space) visible = i;
            if (i < n && !g[i].breakBefore) continue;
            const double used = visible > s ? g[visible - 1].end - g[s].start : 0.0;
            if (!Fits(used, room)) break;
            fit = i;
            fitVisible = visible;
        }
        FilledLine line;
        line.first = s;
        if (fit > s) {
            line.end = fit;
            line.visibleEnd = fitVisible;
        } else {
            // The word is wider than the line: take what fits of it, at least
            // one glyph, and never a mark without the glyph it sits on.
            std::uint32_t e = s + 1;
            while (e < n && (g[e].joins || Fits(g[e].end - g[s].start, room)) && !g[e].breakBefore) ++e;
            line.end = e;
            line.visibleEnd = e;
            while (line.visibleEnd > s && g[line.visibleEnd - 1].space) --line.visibleEnd;
            line.forced = e < n && !g[e].breakBefore;
        }
        out.push_back(line);
        s = line.end;
    }
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
