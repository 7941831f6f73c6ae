// An axis-aligned box in drawing coordinates that may be empty.
#ifndef SHX_TOOL_EXTENTS_H
#define SHX_TOOL_EXTENTS_H

#include <algorithm>

namespace Vorn {
namespace SHX {
namespace Tool {

struct Extents {
    bool empty = true;
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;

    void Add(double x, double y) {
        if (empty) {
            minX = maxX = x;
            minY = maxY = y;
            empty = false;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    void Add(const Extents& o) {
        if (o.empty) return;
        Add(o.minX, o.minY);
        Add(o.maxX, o.maxY);
    }
};

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
