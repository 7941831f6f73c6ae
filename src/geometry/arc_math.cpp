#include "geometry/arc_math.h"

#include <cmath>
#include <cstdint>

namespace Vorn {
namespace SHX {

double NormaliseAngle(double a) {
    if (a - 1.0 == a) return 0.0;
    const double q = a / kTwoPi;
    if (q != q) return a;
    // Whole turns towards zero: floor or ceiling where a 32-bit truncation would overflow.
    double k;
    if (q > 100000000.0) k = std::floor(q);
    else if (q < -100000000.0) k = std::ceil(q);
    else k = static_cast<double>(static_cast<std::int32_t>(q));
    double r = (q - k) * kTwoPi;
    if (r < 0) r += kTwoPi;
    if (r >= kTwoPi) r -= kTwoPi;
    return r;
}

}  // namespace SHX
}  // namespace Vorn
