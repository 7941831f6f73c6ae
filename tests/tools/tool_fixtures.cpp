/*
 * Builds complete font files in memory for the tests to write to disk. Each function fills a
 * recipe with glyphs, given as a code, a name and a stroke program, and hands it to the builder
 * for its kind of font. The entry at code 0 carries the font information instead of strokes. A
 * program moves a pen from (0,0), and where it ends gives the advance to the next glyph.
 */
#include "tool_fixtures.h"

namespace shxtool {

using shxtest::Glyph;
using shxtest::Program;

namespace {

// A square of side 2 drawn counter-clockwise, then the advance.
shxtest::Bytes Square() {
    // Vec takes a length and one of 16 directions counted counter-clockwise: 0 is right, 4 up, 8
    // left and 12 down. The pen goes (0,0), (2,0), (2,2), (0,2), (0,0), then moves to (4,0)
    // without drawing.
    return Program().Down().Vec(2, 0).Vec(2, 4).Vec(2, 8).Vec(2, 12).Up().Vec(4, 0).End();
}

}  // namespace

shxtest::Bytes ArcShapesFont() {
    shxtest::ShapesFontRecipe layout;
    layout.lastCode = 127;
    // Octant takes a radius and a byte whose high digit is the starting octant and low digit the
    // number of octants, so 0x64 starts at octant 6 and spans 4, a half circle. A count of 0 means
    // all eight. A bulge of 127 is a half circle, and its sign sets the direction.
    layout.glyphs = {
        {0, "arc fixture", shxtest::ShapesInfo(10, 3)},
        {' ', "", Program().Up().Vec(6, 0).End()},
        // (0,0) up-right to (5,10), down-right to (10,0), then advance to (12,0).
        {'?', "", Program().Down().Vec(8, 4).Up().Disp(4, -8).End()},
        {'A', "", Program().Down().Vec(10, 3).Vec(10, 13).Up().Vec(2, 0).End()},
        // Right 2, half circle of radius 3 counter-clockwise from octant 6 to
        // octant 2 (centre (2,3)), left 2, down 6, then advance to (8,0).
        {'D', "", Program().Down().Vec(2, 0).Octant(3, 0x64).Vec(2, 8).Vec(6, 12).Up().Vec(8, 0).End()},
        // Pen up to (6,3), a full circle of radius 3 around (3,3), back down and advance.
        {'O', "", Program().Up().Vec(6, 0).Vec(3, 4).Octant(3, 0x00).Vec(3, 12).Vec(2, 0).End()},
        // From (3,0) a counter-clockwise half circle to (3,6), then a clockwise one to (3,12).
        {'S', "", Program().Up().Vec(3, 0).Down().Bulges({{0, 6, 127}, {0, 6, -127}}).Up().Disp(5, -12).End()},
    };
    return shxtest::BuildShapesFont(layout);
}

shxtest::Bytes SmallUnifont() {
    shxtest::UnifontRecipe layout;
    layout.glyphs = {
        {0, "unifont fixture", shxtest::UnifontInfo(10, 3)},
        {' ', "", Program().Up().Vec(6, 0).End()},
        {'%', "", Program().Down().Vec(6, 2).Up().Disp(2, -6).End()},
        {'?', "", Program().Down().Vec(8, 4).Up().Disp(4, -8).End()},
        {'A', "", Program().Down().Vec(10, 3).Vec(10, 13).Up().Vec(2, 0).End()},
        {'B', "", Program().Down().Vec(8, 4).Vec(4, 0).Vec(8, 12).Up().Vec(4, 0).End()},
        {'D', "", Program().Down().Vec(2, 0).Octant(3, 0x64).Vec(2, 8).Vec(6, 12).Up().Vec(8, 0).End()},
        {'d', "", Program().Down().Vec(6, 4).Up().Disp(3, -6).End()},
        {0x00B0, "", Square()},
        {0x0416, "", Program().Down().Vec(10, 2).Up().Vec(2, 0).End()},
    };
    return shxtest::BuildUnifont(layout);
}

shxtest::Bytes SmallBigFont() {
    shxtest::BigFontRecipe layout;
    layout.glyphs = {
        {0, "big fixture", shxtest::ShapesInfo(10, 3)},
        {'?', "", Program().Down().Vec(8, 4).Up().Disp(4, -8).End()},
        {'A', "", Program().Down().Vec(10, 3).Vec(10, 13).Up().Vec(2, 0).End()},
        {0x82A0, "", Square()},
        {0x82A2, "", Program().Down().Vec(4, 0).Raw({15}).End()},
        {0x889F, "", Program().Down().Vec(8, 2).Up().Vec(2, 0).End()},
        {0x88A0, "", Program().Down().Vec(8, 4).Vec(4, 0).Vec(8, 12).Up().Vec(4, 0).End()},
    };
    return shxtest::BuildBigFont(layout);
}

shxtest::Bytes LargeBigFont(int count) {
    shxtest::BigFontRecipe layout;
    layout.glyphs.push_back({0, "large big fixture", shxtest::ShapesInfo(10, 3)});
    int lead = 0x88, trail = 0x9F;
    // Trail bytes run from 0x40 to 0xFC without 0x7F, which is 188 codes for each lead byte. The
    // first lead byte starts at 0x9F and so has 94: glyph 93 is 0x88FC and glyph 94 is 0x8940.
    for (int i = 0; i < count; ++i) {
        // The length stays within 1 to 15 and the direction within 0 to 15. As 15 and 16 share no
        // factor, a stroke repeats only after 240 glyphs.
        layout.glyphs.push_back({(lead << 8) | trail, "", Program().Down().Vec(1 + i % 15, i % 16).Up().End()});
        if (++trail == 0x7F) ++trail;
        if (trail > 0xFC) {
            trail = 0x40;
            ++lead;
        }
    }
    return shxtest::BuildBigFont(layout);
}

}  // namespace shxtool
