#include "convert/move_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// The standard directions of vector commands (x and y per direction index).
const double kDirX[16] = {1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5, 0, 0.5, 1, 1};
const double kDirY[16] = {0, 0.5, 1, 1, 1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5};

}  // namespace

void AppendListMove(std::vector<int>& list, int dx, int dy) {
    while (dx != 0 || dy != 0) {
        const int steps = std::max(1, (std::max(std::abs(dx), std::abs(dy)) + 126) / 127);
        const int sx = dx / steps, sy = dy / steps;
        list.push_back(sx);
        list.push_back(sy);
        dx -= sx;
        dy -= sy;
    }
}

// A program opens by dividing the scale by the divisor and closes by
// multiplying it back, so that the next character starts at the scale it had.
int GridDivisor(int emUnits, double tolerance) {
    int k = 1;
    while (k < 128 && emUnits * k * tolerance / 2 < std::sqrt(0.5)) k *= 2;
    return k;
}

void AppendOp(Commands& out, FontModel::Op op) {
    FontModel::Command c;
    c.op = op;
    out.push_back(c);
}

void AppendMove(Commands& out, int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    for (int d = 0; d < 16; ++d) {
        // Length counts along the longer axis: (6, 3) is length 6 in direction 1. Halves are exact
        // in binary, so comparing with == is reliable.
        const double len = kDirX[d] != 0 ? dx / kDirX[d] : dy / kDirY[d];
        const int l = static_cast<int>(len);
        if (l >= 1 && l <= 15 && l == len && l * kDirX[d] == dx && l * kDirY[d] == dy) {
            out.push_back({FontModel::Op::Vector, {l, d}, 0, {}});
            return;
        }
    }
    while (dx != 0 || dy != 0) {
        // Each axis is clamped separately, so (200, 10) becomes (127, 10) and (73, 0): the end
        // point is exact, the path bends.
        const int sx = std::max(-127, std::min(127, dx));
        const int sy = std::max(-127, std::min(127, dy));
        out.push_back({FontModel::Op::Displacement, {sx, sy}, 0, {}});
        dx -= sx;
        dy -= sy;
    }
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
