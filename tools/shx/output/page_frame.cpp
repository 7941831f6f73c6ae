/*
 * Works out a page's extent and its unit's size in inches from the PageFrame's fields, and names a
 * unit.
 */
#include "output/page_frame.h"

#include <cmath>

namespace Vorn {
namespace SHX {
namespace Tool {


double PageFrame::Width() const {
    return view.empty ? 0.0 : view.maxX - view.minX;
}

double PageFrame::Height() const {
    return view.empty ? 0.0 : view.maxY - view.minY;
}

double PageFrame::InchesPerUnit() const {
    switch (unit) {
        case PageUnit::kMillimetre: return 1.0 / 25.4;
        case PageUnit::kInch: return 1.0;
        // Pixels share the return below with any value outside the enum: 96 px make one inch.
        case PageUnit::kPixel: break;
    }
    return 1.0 / 96.0;
}

const char* PageUnitName(PageUnit unit) {
    switch (unit) {
        case PageUnit::kMillimetre: return "mm";
        case PageUnit::kInch: return "in";
        case PageUnit::kPixel: break;
    }
    return "px";
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
