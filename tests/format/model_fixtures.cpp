/*
 * Builds small fonts as bytes, one of each kind and a list of damaged ones, from recipes that a
 * builder turns into files. The damage comes from bending a recipe field or from editing the built
 * bytes, and each case carries the offset where its defect lies. These offsets are sums over the
 * file layout, so a change to a header, a name or a glyph list means counting again. DamageCases
 * reuses its recipes from case to case, so a bent field must be put back before the next one.
 */
#include "model_fixtures.h"

namespace shxformat {

using shxtest::Program;

shxtest::Bytes ShapesFixture() {
    shxtest::ShapesFontRecipe r;
    r.lastCode = 66;
    r.glyphs = {{0, "Fixture", shxtest::ShapesInfo(8, 2, 2)},
                {65, "", Program().Down().Vec(2, 4).End()},
                {66, "bee", Program().Octant(2, 0x14).Sub(65).End()}};
    return shxtest::BuildShapesFont(r);
}

shxtest::Bytes BigFixture() {
    shxtest::BigFontRecipe r;
    r.escapeRanges = {{0x81, 0x9F}, {0xE0, 0xFC}};
    r.glyphs = {{0, "Big", Program().Raw({10, 2, 0, 3, 0})},
                {0x8140, "", Program().Disp(3, -2).End()},
                // 0x8140 hashes to slot 0 of the 7-slot index, which code 0 holds.
                {0x4081, "", Program().SubExt(0x8140, 1, -1, 4, 4).End()}};
    return shxtest::BuildBigFont(r);
}

shxtest::Bytes UnifontFixture() {
    shxtest::UnifontRecipe r;
    // The glyphs are not in code order, and 0x4E2D calls 0x41, which comes after it.
    r.glyphs = {{0, "Uni", shxtest::UnifontInfo(9, 3, 0, 0, 1)},
                {0x4E2D, "zhong", Program().Down().Vec(4, 4).SubUC(0x41).End()},
                {0x41, "", Program().Bulges({{5, 0, 64}, {0, 3, -90}}).End()}};
    return shxtest::BuildUnifont(r);
}

const Fixture kFixtures[3] = {{"shapes", ShapesFixture, fm::Kind::Shapes},
                              {"bigfont", BigFixture, fm::Kind::BigFont},
                              {"unifont", UnifontFixture, fm::Kind::Unifont}};

shxtest::Bytes Header(const std::string& text) { return shxtest::Bytes(text.begin(), text.end()); }

std::vector<DamageCase> DamageCases() {
    const shxtest::Bytes shapesHead = Header("Tessarn-86 shapes 1.1\r\n\x1A");
    // 21 characters, CR LF and 0x1A make 24 bytes. Six more follow, the last two holding the
    // count, then four for each index entry.
    const std::size_t sh = shapesHead.size();
    std::vector<DamageCase> cases;
    {
        shxtest::ShapesFontRecipe r;
        r.glyphs = {{0, "", shxtest::ShapesInfo(1, 1)}, {65, "", Program().End()}};
        r.endMarker = false;
        // Two index entries take 8 bytes, code 0 takes 5 (the zero of its empty name and four of
        // information) and code 65 takes 2; the marker is looked for right after them.
        cases.push_back({"no end marker", shxtest::BuildShapesFont(r), sh + 6 + 8 + 5 + 2, "\"EOF\""});
        r.endMarker = true;
        r.countOverride = 0;
        cases.push_back({"count 0", shxtest::BuildShapesFont(r), sh + 4, "not above 0"});
        r.countOverride = 3;
        // The third index entry is read from the definitions: code 0x0100
        // (bytes 0, 1), length 0x0001 (bytes 1, 0); then the definitions run out.
        cases.push_back({"count beyond the index", shxtest::BuildShapesFont(r), sh + 6 + 12 + 5, "cut short"});
        // -1 turns the override off, so the count matches the two glyphs again and the bad length
        // is the one defect.
        r.countOverride = -1;
        r.glyphs[1].lengthOverride = 50;
        cases.push_back({"definition cut short", shxtest::BuildShapesFont(r), sh + 6 + 8 + 5, "cut short"});
        r.glyphs[1].lengthOverride = -1;
        r.lastCode = 60;
        cases.push_back({"code outside the range", shxtest::BuildShapesFont(r), sh + 6 + 4, "outside the code range"});
        r.lastCode = 255;
        r.glyphs.push_back({65, "", Program().End()});
        cases.push_back({"code indexed twice", shxtest::BuildShapesFont(r), sh + 6 + 8, "indexed twice"});
    }
    {
        shxtest::BigFontRecipe r;
        r.glyphs = {{65, "", Program().End()}};
        cases.push_back({"big font without information", shxtest::BuildBigFont(r), 25 + 6, "no font information"});
        r.glyphs = {{0, "", Program().Raw({1, 1, 0})}, {65, "", Program().End()}};
        r.glyphs[1].lengthOverride = 400;
        cases.push_back({"big definition outside the file", shxtest::BuildBigFont(r), 25 + 6 + 8, "outside the file"});
        r.glyphs[1].lengthOverride = -1;
        r.indexSize = 0;
        shxtest::Bytes b = shxtest::BuildBigFont(r);
        // Shape 65 hashes to slot 0, held by code 0, and sits in slot 1;
        // moved to slot 4 it lies past an empty slot, where probing stops.
        shxtest::Bytes moved = b;
        const std::size_t index = 25 + 6;
        const int home = 1;
        std::copy(b.begin() + static_cast<long>(index + 8 * home), b.begin() + static_cast<long>(index + 8 * home + 8),
                  moved.begin() + static_cast<long>(index + 8 * 4));
        // Without this clearing, slot 1 would still hold the shape and the lookup would find it
        // there.
        std::fill(moved.begin() + static_cast<long>(index + 8 * home),
                  moved.begin() + static_cast<long>(index + 8 * home + 8), 0);
        cases.push_back({"big shape its lookup does not reach", moved, index + 8 * 4, "does not find it"});
    }
    {
        shxtest::UnifontRecipe r;
        r.glyphs = {{0, "", shxtest::UnifontInfo(1, 1)}, {65, "", Program().End()}, {65, "", Program().End()}};
        // The first record starts at 27. Code 0 takes 4 + 7 bytes and the first 65 takes 4 + 2, so
        // the repeated record starts at 44.
        cases.push_back({"glyph twice", shxtest::BuildUnifont(r), 27 + 4 + 7 + 4 + 2, "occurs twice"});
        r.glyphs.pop_back();
        r.glyphs[1].lengthOverride = 9;
        cases.push_back({"glyph record cut short", shxtest::BuildUnifont(r), 27 + 4 + 7, "cut short"});
        r.glyphs[1].lengthOverride = -1;
        shxtest::Bytes b = shxtest::BuildUnifont(r);
        // The length stays the same, so nothing behind the header moves, and the defect is placed
        // at the start of the file.
        b[22] = '\n';  // "\r\n" becomes "\n\n"
        cases.push_back({"unifont header not exact", b, 0, "exactly"});
    }
    return cases;
}

}  // namespace shxformat
