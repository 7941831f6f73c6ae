/*
 * Builds three synthetic SHX fonts with the fixture builders and writes each into one shared
 * temporary directory. Each path function does its work in the initialiser of a function-local
 * static, so the first call pays for building and later calls return a reference to the same
 * string.
 */
#include "bench_fonts.h"

#include "support/font_builder.h"

namespace shxbench {

using shxtest::Glyph;
using shxtest::Program;

namespace {

// A glyph of typical size: a dozen strokes, a displacement list and an arc.
shxtest::Bytes TypicalProgram(int seed) {
    // The seed varies only the strokes: lengths stay within 1 to 6 and directions within 0 to 15.
    // Seed 32, for example, starts with length 3 in direction 0.
    Program p;
    p.Up().Vec(2, 0).Down();
    for (int i = 0; i < 12; ++i) p.Vec(1 + (seed + i) % 6, (seed * 3 + i * 5) % 16);
    p.Disps({{3, 2}, {-2, 4}, {1, -3}});
    p.Octant(2, 0x14);
    p.Up().Vec(6, 0).End();
    return p;
}

const shxtest::TempDir& Dir() {
    static shxtest::TempDir dir;
    return dir;
}

}  // namespace

const std::string& ShapesFontPath() {
    static const std::string path = [] {
        shxtest::ShapesFontRecipe recipe;
        recipe.glyphs.push_back({0, "bench", shxtest::ShapesInfo(10, 3)});
        for (int c = 32; c < 127; ++c) recipe.glyphs.push_back({c, "", TypicalProgram(c)});
        recipe.lastCode = 126;
        return Dir().Write("bench.shx", shxtest::BuildShapesFont(recipe));
    }();
    return path;
}

const std::string& BigFontPath() {
    static const std::string path = [] {
        shxtest::BigFontRecipe recipe;
        recipe.glyphs.push_back({0, "bench big", shxtest::ShapesInfo(10, 0)});
        // Shift_JIS lead bytes 0x88 to 0x9F, trail bytes 0x40 to 0x7E.
        for (int lead = 0x88; lead <= 0x9F; ++lead)
            for (int trail = 0x40; trail <= 0x7E; ++trail)
                recipe.glyphs.push_back({(lead << 8) | trail, "", TypicalProgram(lead + trail)});
        // 24 lead bytes times 63 trail bytes plus the info glyph make 1,513 entries, so the index
        // gets 3,027 slots and about half of them stay empty.
        recipe.indexSize = static_cast<int>(recipe.glyphs.size()) * 2 + 1;
        return Dir().Write("nippa1.shx", shxtest::BuildBigFont(recipe));
    }();
    return path;
}

const std::string& UnifontPath() {
    static const std::string path = [] {
        shxtest::UnifontRecipe recipe;
        recipe.glyphs.push_back({0, "bench uni", shxtest::UnifontInfo(10, 3)});
        for (int c = 32; c < 127; ++c) recipe.glyphs.push_back({c, "", TypicalProgram(c)});
        return Dir().Write("benchuni.shx", shxtest::BuildUnifont(recipe));
    }();
    return path;
}

}  // namespace shxbench
