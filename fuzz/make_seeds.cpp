// Writes the seed corpora of the fuzz targets with the tests' fixture writer:
// fonts of all three kinds whose glyphs use every shape code, with pairs and
// texts for the targets that take them. Run it to refresh fuzz/corpus:
//   fuzz_make_seeds fuzz/corpus
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "input_layout.h"
#include "support/font_builder.h"

using namespace shxtest;

namespace {

// Set by main from the command line before any seed is written. WriteSeed builds its paths from
// it, so the seed functions must not run earlier.
std::filesystem::path gRoot;

// Writes one corpus file at gRoot/target/name, making the directories as needed; "wb" replaces an
// existing seed of the same name. A file that cannot be opened or is written short ends the
// program with status 1, leaving the seeds written before it in place.
void WriteSeed(const std::string& target, const std::string& name, const Bytes& bytes) {
    const std::filesystem::path dir = gRoot / target;
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    FILE* f = std::fopen(path.c_str(), "wb");
    // The empty check comes before fwrite, so an empty seed still yields an empty file without
    // handing a possibly null data() to fwrite.
    if (f == nullptr || (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    std::fclose(f);
}

// The general engine's fuzz targets give a character only a handful of
// commands (their inputs draw every 16-bit code), so each glyph here holds one
// command or two: together they use every shape code and its failures.
std::vector<Glyph> ShortGlyphs() {
    // The callers and callees among these glyphs depend on each other, so codes cannot be dropped
    // singly. U runs V, W, X and Y in turn. Z runs a twice, each a runs b twice and each b runs c
    // twice: 1 + 2 + 4 + 8 = 15 programs for one character.
    return {
        Glyph{'?', "", Program().Vec(2, 4).End()},
        Glyph{' ', "", Program().Up().Vec(6, 0).End()},
        Glyph{'A', "", Program().Down().Vec(2, 4).Vec(1, 1).End()},
        Glyph{'B', "", Program().Up().Vec(1, 0).Down().Vec(15, 12).End()},
        Glyph{'C', "", Program().Div(2).Vec(4, 0).End()},
        Glyph{'D', "", Program().Mul(3).Vec(1, 4).End()},
        Glyph{'E', "", Program().Push().Vec(3, 0).Pop().End()},
        Glyph{'F', "", Program().Push().Push().Push().Push().Push().End()},  // a fifth push fails
        Glyph{'G', "", Program().Pop().End()},                               // an empty stack fails
        Glyph{'H', "", Program().Sub('A').Vec(1, 0).End()},
        Glyph{'I', "", Program().Sub('I').End()},                            // calls itself: fails
        Glyph{'J', "", Program().Disp(3, -2).Disp(-2, -2).End()},
        Glyph{'K', "", Program().Disps({{1, 0}, {0, 1}, {-1, 2}}).End()},
        Glyph{'L', "", Program().Octant(3, 0x14).Octant(1, 0x94).End()},
        Glyph{'M', "", Program().Octant(2, 0x00).End()},
        Glyph{'N', "", Program().Fraction(40, 200, 1, 2, 0xC3).End()},
        Glyph{'O', "", Program().Bulge(4, 0, 127).Bulge(3, 2, -128).End()},
        Glyph{'P', "", Program().Bulges({{5, 0, 64}, {0, 3, -90}, {1, 1, 0}}).End()},
        Glyph{'Q', "", Program().VerticalOnly().Vec(1, 4).VerticalOnly().Disp(1, 1).End()},
        Glyph{'R', "", Program().VerticalOnly().Div(2).VerticalOnly().Sub('A').End()},
        Glyph{'S', "", Program().Vec(1, 0).Raw({15}).End()},                 // command byte 15 fails
        Glyph{'T', "", Program().Down().Raw({9, 1, 2})},                      // runs off the end
        Glyph{'U', "", Program().Sub('V').End()},                            // a chain to the depth bound
        Glyph{'V', "", Program().Sub('W').End()},
        Glyph{'W', "", Program().Sub('X').End()},
        Glyph{'X', "", Program().Sub('Y').End()},
        Glyph{'Y', "", Program().Vec(1, 2).End()},
        Glyph{'Z', "", Program().Sub('a').Sub('a').End()},                   // fans out past the budget
        Glyph{'a', "", Program().Sub('b').Sub('b').End()},
        Glyph{'b', "", Program().Sub('c').Sub('c').End()},
        Glyph{'c', "", Program().Vec(1, 0).End()},
        Glyph{'n', "named", Program().Vec(1, 6).End()},
        Glyph{'e', "", Program().VerticalOnly().End()},                      // the next character loses a command
    };
}

// Glyphs for the Unicode engine's own target, which affords long programs:
// every shape code in a few glyphs, sub-glyphs, and byte 15 ending a batch.
Bytes Strokes() { return Program().Down().Vec(2, 4).Vec(1, 1).Up().Vec(1, 0).Down().Vec(15, 12).End(); }
// Dividing by 2 and multiplying by 2 cancel out, so the second vector is back at the starting
// scale. The zero factors come last, where no vector of this glyph follows them.
Bytes Scales() { return Program().Div(2).Vec(4, 0).Mul(2).Vec(1, 4).Div(0).Mul(0).End(); }
// One balanced save and restore, then five nested saves, one more than the four the general engine
// allows, matched by five restores.
Bytes Stack() { return Program().Push().Vec(3, 0).Pop().Push().Push().Push().Push().Push().Pop().Pop().Pop().Pop().Pop().End(); }
// The closing displacement list has no pairs, so the list command is also met with nothing to move
// by.
Bytes Moves() { return Program().Disp(3, -2).Disp(-2, -2).Disps({{1, 0}, {0, 1}, {-1, 2}}).Disps({}).End(); }
// Covers the octant, fractional and bulge arcs, including a bulge of 0, both as a single command
// and inside a list.
Bytes Arcs() {
    // Octant bytes hold the direction in bit 7, the start in bits 6 to 4 and the count in bits 2
    // to 0. 0x00 is thus a full circle, 0x14 runs four octants from octant 1, 0x94 runs the same
    // span clockwise, and 0xC3 runs three octants clockwise from octant 4.
    return Program().Octant(2, 0x00).Octant(3, 0x14).Octant(1, 0x94).Fraction(0, 0, 0, 10, 0x02)
        .Fraction(40, 200, 1, 2, 0xC3).Bulge(4, 0, 127).Bulge(3, 2, -128).Bulge(2, 2, 0)
        .Bulges({{5, 0, 64}, {0, 3, -90}, {1, 1, 0}}).End();
}
// Puts a vertical-only command before commands with differing operand lengths. In horizontal text
// each skip must pass over exactly the operands of the next command, or the rest of the program is
// read out of step. Near the end one vertical-only command precedes another. SubUC writes a
// two-byte code, so this program suits Unicode fonts.
Bytes Skips() {
    return Program().VerticalOnly().Vec(1, 4).VerticalOnly().Down().VerticalOnly().Div(2).VerticalOnly().Push()
        .VerticalOnly().SubUC('B').VerticalOnly().Disp(1, 1).VerticalOnly().Disps({{1, 0}}).VerticalOnly()
        .Octant(1, 0x12).VerticalOnly().Fraction(1, 2, 0, 3, 0x11).VerticalOnly().Bulge(1, 1, 20).VerticalOnly()
        .Bulges({{1, 1, 1}}).VerticalOnly().VerticalOnly().Vec(1, 0).End();
}

// Builds a shapes font from the information glyph, the short glyphs and any extras. Extras should
// use codes that ShortGlyphs leaves free; its highest is 'n' (110), so the 127 to 129 passed by
// GeneralFontSeeds do not collide.
Bytes ShapesFont(const std::string& version, std::vector<Glyph> extra = {}) {
    ShapesFontRecipe recipe;
    recipe.version = version;
    // The range reaches 258 to leave room for the symbol codes 256 to 258 that version 1.0 fonts
    // fill.
    recipe.lastCode = 258;
    recipe.glyphs.push_back(Glyph{0, "seed font", ShapesInfo(10, 2)});
    for (Glyph& g : ShortGlyphs()) recipe.glyphs.push_back(g);
    for (Glyph& g : extra) recipe.glyphs.push_back(g);
    return BuildShapesFont(recipe);
}

// Double-byte codes of the characters U+3042, U+4E00 and U+AC00 in the code
// pages of the encoding classes, so the dispatch's conversion finds glyphs.
const int kDoubleByteCodes[] = {0x82A0, 0x889F, 0xA440, 0xB0A1, 0xD2BB, 0x8140};

// Builds a big font of twelve shapes: the information, '?', the six double-byte codes, 0x8141,
// 0x8142, 'A' and 'K'. A caller that passes an index size needs at least that many slots.
Bytes BigFont(int indexSize = 0) {
    BigFontRecipe recipe;
    recipe.indexSize = indexSize;
    recipe.escapeRanges = {{0x81, 0x9F}, {0xE0, 0xFC}};
    // Font information with the two extra bytes of a character width (-3).
    recipe.glyphs.push_back(Glyph{0, "seed big font", Bytes{1, 0, 0, static_cast<std::uint8_t>(-3), 0}});
    recipe.glyphs.push_back(Glyph{'?', "", Program().Vec(3, 4).End()});
    for (int code : kDoubleByteCodes) {
        // Each of these glyphs draws 0x8142 as an extended sub-shape at (2, 3) with size 8 by 8,
        // so 0x8142 has to stay defined below.
        recipe.glyphs.push_back(Glyph{code, "", Program().Vec(2, 0).SubExt(0x8142, 2, 3, 8, 8).End()});
    }
    recipe.glyphs.push_back(Glyph{0x8141, "", Program().SubExt(0x8141, 0, 0, 1, 1).End()});  // calls itself
    recipe.glyphs.push_back(Glyph{0x8142, "", Program().Vec(1, 2).Bulge(2, 2, 50).End()});
    // 'A' calls 'K' by its one-byte code, and 'K' calls 0x8142 in vertical text only, which makes
    // a chain through both forms of the sub-shape command.
    recipe.glyphs.push_back(Glyph{'A', "", Program().Octant(1, 0x12).Sub('K').End()});
    recipe.glyphs.push_back(Glyph{'K', "", Program().VerticalOnly().SubExt(0x8142, 1, 1, 2, 2).Vec(1, 0).End()});
    return BuildBigFont(recipe);
}

// The encoding goes into the information glyph and changes nothing else. 'G' draws two sub-glyphs
// before calling itself, 'H' has a vector after byte 15 that should not be reached, and 'J' stops
// without an end command.
std::vector<Glyph> UnifontGlyphs(int encoding) {
    std::vector<Glyph> glyphs = {
        Glyph{0, "seed unifont", UnifontInfo(10, 2, 0, encoding)},
        Glyph{'?', "", Program().Vec(2, 4).End()},
        Glyph{'%', "", Program().Vec(1, 1).Vec(1, 5).End()},
        Glyph{' ', "", Program().Up().Vec(5, 0).End()},
        Glyph{'A', "A", Strokes()},
        Glyph{'B', "", Scales()},
        Glyph{'C', "", Stack()},
        Glyph{'D', "", Moves()},
        Glyph{'E', "", Arcs()},
        Glyph{'F', "", Skips()},
        Glyph{'G', "", Program().Vec(1, 0).SubUC('A').SubUC(0x4E00).SubUC('G').End()},
        Glyph{'H', "", Program().Vec(1, 0).Raw({15}).Vec(1, 0).End()},
        Glyph{'J', "", Program().Down().Vec(1, 0).Raw({12, 1})},
        Glyph{0xB0, "degree", Program().Octant(1, 0x00).End()},
        Glyph{0xB1, "", Program().Vec(2, 0).End()},
        Glyph{0x2205, "", Program().Octant(2, 0x00).Vec(4, 2).End()},
        Glyph{0x4E00, "", Program().Vec(8, 0).End()},
        Glyph{0xE801, "", Program().Vec(1, 8).End()},
    };
    return glyphs;
}

// Encoding 2 marks a shape file; UnicodeFontSeeds uses it for its last seed.
Bytes Unifont(int encoding = 0) {
    UnifontRecipe recipe;
    recipe.glyphs = UnifontGlyphs(encoding);
    return BuildUnifont(recipe);
}

// A Unicode normal font for the general engine's targets: short glyphs.
Bytes ShortUnifont(int encoding = 0) {
    // 'C' saves five times, one beyond the general engine's limit of four, so its restore comes
    // after the point of failure. 'G' calls itself after a sub-glyph that works.
    UnifontRecipe recipe;
    recipe.glyphs = {
        Glyph{0, "", UnifontInfo(10, 2, 0, encoding)},
        Glyph{'?', "", Program().Vec(2, 4).End()},
        Glyph{'A', "", Program().Down().Vec(2, 4).Vec(1, 1).End()},
        Glyph{'B', "", Program().Div(2).Vec(1, 0).Mul(2).End()},
        Glyph{'C', "", Program().Push().Push().Push().Push().Push().Pop().End()},
        Glyph{'D', "", Program().Disps({{1, 0}}).Bulges({{2, 1, 30}}).End()},
        Glyph{'E', "", Program().Octant(2, 0x00).Fraction(0, 0, 0, 3, 0x02).End()},
        Glyph{'F', "", Program().VerticalOnly().Bulges({{1, 1, 1}}).Vec(1, 0).End()},
        Glyph{'G', "", Program().SubUC('A').SubUC('G').End()},
        Glyph{'H', "", Program().Vec(1, 0).Raw({15}).End()},
        Glyph{0xB0, "", Program().Octant(1, 0x00).End()},
        Glyph{0x2205, "", Program().Vec(4, 2).End()},
    };
    return BuildUnifont(recipe);
}

// Joins the parts in order with no separators or lengths, so any length a target needs to split
// its input must already be in one of the parts.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Packs the name index into the low three bits and the mode above them: index 5 with mode 2 gives
// 5 | 16 = 21. An index above 7 would spill into the mode bits.
Bytes PairInput(int nameIndex, int mode, const Bytes& normal, const Bytes& big) {
    Bytes out{static_cast<std::uint8_t>(nameIndex | (mode << shxfuzz::kPairModeShift))};
    // The normal font must fit in 65535 bytes, since this 16-bit length is where the target cuts.
    // The big font needs no length because it is the rest of the input.
    PutU16(out, static_cast<int>(normal.size()));
    return Cat({out, normal, big});
}

// Writes a five-byte head, the text and the font. The length counts 16-bit units, not bytes, and
// no terminator is stored because the target appends its own zero.
Bytes UnicodeInput(int flags, int count, const std::u16string& text, const Bytes& font) {
    Bytes out{static_cast<std::uint8_t>(flags)};
    // The mask keeps the low 16 bits, so -3 is stored as 0xFFFD and the target's cast to a signed
    // 16-bit value turns it back into -3.
    PutU16(out, count & 0xFFFF);
    PutU16(out, static_cast<int>(text.size()));
    for (char16_t u : text) PutU16(out, u);
    return Cat({out, font});
}

void GeneralFontSeeds() {
    const std::string t = "general_font";
    WriteSeed(t, "shapes_every_code", ShapesFont("1.1"));
    // Version 1.0 copies the symbols at 127 to 129 to codes 256 to 258.
    WriteSeed(t, "shapes_v10_symbols",
              ShapesFont("1.0", {Glyph{127, "", Program().Vec(1, 2).End()}, Glyph{128, "", Program().Vec(1, 6).End()},
                                 Glyph{129, "", Program().Octant(1, 0).End()}}));
    // A range starting at 1 leaves out code 0, so this font has no information glyph. Of codes 1
    // to 80 only 1 and 63, which is '?', are defined.
    ShapesFontRecipe shapeFile;
    shapeFile.firstCode = 1;
    shapeFile.lastCode = 80;
    shapeFile.glyphs = {Glyph{1, "", Program().Down().Vec(1, 0).End()}, Glyph{63, "", Program().Octant(1, 0).End()}};
    WriteSeed(t, "shapes_shape_file", BuildShapesFont(shapeFile));
    // Fonts of the other two kinds take the normal font's place from here on.
    WriteSeed(t, "big_as_normal", BigFont());
    WriteSeed(t, "unifont_as_normal", ShortUnifont());
    WriteSeed(t, "unifont_other_encoding", ShortUnifont(1));
    WriteSeed(t, "unifont_shape_collection", ShortUnifont(2));
}

void FontPairSeeds() {
    const std::string t = "font_pair";
    const Bytes shapes = ShapesFont("1.1");
    const Bytes big = BigFont();
    // The bound matches the eight entries of kPairBigFontNames. The remainder cycles through modes
    // 0, 1 and 2, so name 1 gives selector 9 and name 2 gives 18.
    for (int name = 0; name < 8; ++name) {
        WriteSeed(t, "shapes_big_" + std::to_string(name), PairInput(name, name % 3, shapes, big));
    }
    WriteSeed(t, "unifont_big", PairInput(0, 0, ShortUnifont(), big));
    // Thirty slots for twelve shapes leave 18 empty. Name 5 is outside the five that pick an
    // encoding class.
    WriteSeed(t, "unifont_big_measured", PairInput(5, 2, ShortUnifont(), BigFont(3 * 10)));
    WriteSeed(t, "big_big", PairInput(1, 1, big, big));
}

void UnicodeFontSeeds() {
    const std::string t = "unicode_font";
    using F = shxfuzz::UnicodeFlags;
    const Bytes font = Unifont();
    // The count matters only with kUseDrawText, as DrawUCText takes none; the other entries carry
    // -1.
    struct TextSeed {
        const char* name;
        int flags;
        int count;
        std::u16string text;
    };
    // In the digits text, 065 is decimal for 'A' and 19968 is 0x4E00, both of which have glyphs.
    // Mode values are shifted into bits 4 and 5, so measured_all_vertical becomes 0x01 | 0x08 |
    // 0x20 = 0x29.
    const TextSeed seeds[] = {
        {"plain", F::kDrawEscapes, -1, u"ABCDEFGHJ ?"},
        {"escapes", F::kDrawEscapes, -1, u"A%%dB%%p%%c%%%50%x%%z"},
        {"digits", F::kDrawEscapes, -1, u"%%065%%1234%%19968%%"},
        {"overscore_underscore", F::kDrawEscapes | F::kEachUnit, -1, u"%%oAB%%o%%uCD%%oE"},
        {"measured_space", F::kDrawEscapes | (1 << F::kModeShift), -1, u"%%dA B G"},
        {"measured_all_vertical", F::kDrawEscapes | F::kVertical | (2 << F::kModeShift), -1, u"AF%%uF"},
        {"raw", F::kDrawEscapes | F::kRaw, -1, u"%%d%%oA"},
        {"counted", F::kDrawEscapes | F::kUseDrawText, -3, u"ABC%%dE"},
        {"counted_positive", F::kDrawEscapes | F::kUseDrawText | F::kEachUnit, 2, u"A%%d\u4E00\uE801"},
        {"escapes_not_drawn", F::kUseDrawText, 0, u"AB%%dC"},
        {"copy", F::kDrawEscapes | F::kUseCopy | F::kEachUnit, -1, u"GAE\u00B0\u00B1\u2205"},
    };
    for (const TextSeed& s : seeds) WriteSeed(t, s.name, UnicodeInput(s.flags, s.count, s.text, font));
    // 'Z' has no glyph in this font, so the text also exercises a missing character.
    WriteSeed(t, "shape_collection", UnicodeInput(F::kDrawEscapes | F::kEachUnit, -1, u"AZ?G", Unifont(2)));
}

// Four seeds are binary fonts, covering the three kinds, and the last is the text form of a font.
void FontModelSeeds() {
    const std::string t = "font_model";
    WriteSeed(t, "shapes", ShapesFont("1.1"));
    WriteSeed(t, "shapes_v10", ShapesFont("1.0"));
    WriteSeed(t, "big", BigFont());
    WriteSeed(t, "unifont", Unifont());
    // The adjacent literals join into one string. It describes two shapes in five slots, and the
    // sub-ext line names 0x8141, which the source does not define.
    const std::string source =
        "font bigfont\nindex-size 5\nescape 0x81 0x9F\nshape 0 \"info\"\n  data 10 2 0\n"
        "shape 0x8140 \"\"\n  div 2\n  moves 1 2   -3 4\n  arc 3 1 4 ccw spare\n  arc-part 1 2 300 0 0 cw\n"
        "  bulges 1 1 20\n  sub-ext 0x8141 1 -1 4 4\n  raw 0x0F\n  mul 2\n  end\ntrailing 1 2\n";
    WriteSeed(t, "source", Bytes(source.begin(), source.end()));
}

}  // namespace

// Returns 2 for a wrong argument count, before anything is written; a failed write exits with 1
// from WriteSeed. The four seed functions write to separate directories, so their order does not
// matter.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
        return 2;
    }
    gRoot = argv[1];
    GeneralFontSeeds();
    FontPairSeeds();
    UnicodeFontSeeds();
    FontModelSeeds();
    return 0;
}
