#include "convert/composed_glyphs.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

using Point = std::pair<int, int>;
using Stroke = std::vector<Point>;

// A closed polygon around (cx, cy) from the points of its first quarter
// (angles 0 up to, not including, 90 degrees), turned through the other three.
// The points are whole units, as in every Hershey glyph, so they are written
// out rather than computed.
Stroke Circle(int cx, int cy, const std::vector<Point>& quarter) {
    Stroke s;
    for (int turn = 0; turn < 4; ++turn) {
        for (Point p : quarter) {
            for (int k = 0; k < turn; ++k) p = Point(-p.second, p.first);
            s.emplace_back(cx + p.first, cy + p.second);
        }
    }
    s.push_back(s.front());
    return s;
}

// A dot like the Hershey sets' complex full stop: a diamond one unit across.
Stroke Dot(int cx, int cy) { return {{cx, cy - 1}, {cx - 1, cy}, {cx, cy + 1}, {cx + 1, cy}, {cx, cy - 1}}; }

JhfGlyph Glyph(int left, int right, std::vector<Stroke> strokes) {
    JhfGlyph g;
    g.left = left;
    g.right = right;
    g.strokes = std::move(strokes);
    return g;
}

// The extent of a glyph's strokes in JHF coordinates (y grows downwards).
struct Bounds {
    int minX = 1000, maxX = -1000, top = 1000, bottom = -1000;
    bool empty = true;
};

Bounds BoundsOf(const JhfGlyph& g) {
    Bounds b;
    for (const Stroke& s : g.strokes) {
        for (const Point& p : s) {
            b.minX = std::min(b.minX, p.first);
            b.maxX = std::max(b.maxX, p.first);
            b.top = std::min(b.top, p.second);
            b.bottom = std::max(b.bottom, p.second);
            b.empty = false;
        }
    }
    return b;
}

}  // namespace

const char32_t kComposedCharacters[5] = {0x00B0, 0x00B1, 0x2205, 0x2300, 0x03C2};

JhfGlyph ComposedGlyph(char32_t cp) {
    switch (cp) {
        case 0x00B0:  // a ring at the height of the capitals' tops, radius 4
            return Glyph(-7, 7, {Circle(0, -8, {{4, 0}, {3, 2}, {2, 3}})});
        case 0x00B1:  // a plus over the capitals' middle, a bar on the baseline
            return Glyph(-11, 11, {{{0, -9}, {0, 5}}, {{-7, -2}, {7, -2}}, {{-7, 9}, {7, 9}}});
        case 0x2205:
        case 0x2300:  // a circle of radius 8 a unit above the baseline, crossed by a slash
            return Glyph(-12, 12,
                         {Circle(0, 0, {{8, 0}, {8, 2}, {7, 4}, {6, 6}, {4, 7}, {2, 8}}), {{-6, 9}, {6, -9}}});
        case 0x03C2:  // final sigma: the bowl of the sigma, whose foot turns down into a hook below the baseline
            return Glyph(-9, 8,
                         {{{5, -4}, {3, -5}, {0, -5}, {-3, -4}, {-5, -2}, {-6, 1}, {-6, 4}, {-5, 6}, {-3, 8},
                           {0, 9}, {3, 10}, {4, 12}, {3, 14}, {1, 15}},
                          {{-3, -4}, {-4, -2}, {-5, 1}, {-5, 4}, {-4, 6}}});
        default:
            return JhfGlyph();
    }
}

JhfGlyph WithDiaeresis(const JhfGlyph& base) {
    const Bounds b = BoundsOf(base);
    const int minX = b.minX, maxX = b.maxX, top = b.top;
    JhfGlyph g = base;
    if (b.empty) return g;
    const int centre = (minX + maxX) / 2;
    g.strokes.push_back(Dot(centre - 3, top - 3));
    g.strokes.push_back(Dot(centre + 3, top - 3));
    return g;
}

JhfGlyph WithStroke(const JhfGlyph& base) {
    const Bounds b = BoundsOf(base);
    JhfGlyph g = base;
    if (b.empty) return g;
    // A unit past the bowl on each side and two above and below, as the
    // slash of the diameter sign passes its circle.
    g.strokes.push_back({{b.minX - 1, b.bottom + 2}, {b.maxX + 1, b.top - 2}});
    return g;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
