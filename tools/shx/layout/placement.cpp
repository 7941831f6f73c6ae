#include "layout/placement.h"

#include <cmath>

namespace Vorn {
namespace SHX {
namespace Tool {

void Placement::LineStart(std::size_t index, double& px, double& py) const {
    const double step = static_cast<double>(index) * lineSpacing * height;
    px = x + step * std::sin(rotation);
    py = y - step * std::cos(rotation);
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
