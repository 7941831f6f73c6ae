/*
 * Makes the fonts and texts that the ratio rows draw. Glyphs are written as shape programs from
 * integer moves, gathered into recipes and saved in one temporary directory. The Hershey strokes
 * go into both a shapes font and a Unicode font, while the big fonts and the large Unicode font
 * get generated ideographs. Built fonts, texts and the code set are made on first use and kept, so
 * later calls return the same object. Random choices start from fixed seeds, so every run draws
 * the same material.
 */
#include "ratios/ratio_fonts.h"

extern "C" {
#include <hersheyfont.h>
}
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

#include "support/font_builder.h"

namespace shxratios {

using shxtest::Bytes;
using shxtest::Glyph;

namespace {

const shxtest::TempDir& Dir() {
    static shxtest::TempDir dir;
    return dir;
}

// A splitmix64 step: it advances the caller's state and returns a scrambled copy, so successive
// calls on one variable give a repeatable sequence.
std::uint64_t Mix(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Indexed by the low four bits of a vector byte, counter-clockwise from +x. The larger component
// is 1 and the other 0, 0.5 or 1, which doubles hold exactly, so the equality tests in AppendMove
// need no tolerance.
const double kDirX[16] = {1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5, 0, 0.5, 1, 1};
const double kDirY[16] = {0, 0.5, 1, 1, 1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5};

// The shortest command for a move by (dx, dy): a vector byte when the move is
// one of the sixteen directions (the larger component gives the length, 1 to
// 15), else displacements of at most 127 units per axis.
void AppendMove(Bytes& p, int dx, int dy) {
    // For example (6, 3) has length 6 and matches direction 1, giving the byte 0x61. (5, 3)
    // matches none and becomes 8, 5, 3.
    const int len = std::max(std::abs(dx), std::abs(dy));
    // A zero move writes no byte at all, so a caller that wants a segment must pass a real move.
    if (len == 0) return;
    for (int d = 0; len <= 15 && d < 16; ++d) {
        if (kDirX[d] * len == dx && kDirY[d] * len == dy) {
            p.push_back(static_cast<std::uint8_t>((len << 4) | d));
            return;
        }
    }
    // (200, -10) goes out as (127, -10) and then (73, 0). The end point is exact, but the pieces
    // do not keep the slope. Negative values are stored as two's complement bytes, -10 as 0xF6.
    for (int left = dx, down = dy; left != 0 || down != 0;) {
        const int sx = std::clamp(left, -127, 127), sy = std::clamp(down, -127, 127);
        p.insert(p.end(), {8, static_cast<std::uint8_t>(sx & 0xFF), static_cast<std::uint8_t>(sy & 0xFF)});
        left -= sx;
        down -= sy;
    }
}

// The glyph of ASCII c as a shape program drawing exactly the peer's segments
// (Hershey's y axis points down; ours up).
Bytes HersheyProgram(const hershey_glyph& g) {
    Bytes p;
    // The pen's position after the moves written so far; moves are relative, so it has to follow
    // each one.
    int x = 0, y = 0;
    for (const hershey_path* path = g.paths; path != nullptr; path = path->next) {
        if (path->nverts == 0) continue;
        // In these programs 2 lifts the pen, 1 lowers it and 0 ends the shape.
        p.push_back(2);
        AppendMove(p, path->verts[0].x - x, -path->verts[0].y - y);
        x = path->verts[0].x;
        y = -path->verts[0].y;
        p.push_back(1);
        for (int i = 1; i < path->nverts; ++i) {
            const int nx = path->verts[i].x, ny = -path->verts[i].y;
            AppendMove(p, nx - x, ny - y);
            x = nx;
            y = ny;
        }
    }
    p.push_back(2);
    // The closing pen-up move ends at (width, 0), which makes it the advance: from (14, 5) with
    // width 18 it is (4, -5).
    AppendMove(p, g.width - x, -y);
    p.push_back(0);
    return p;
}

std::vector<Glyph> HersheyGlyphs() {
    std::vector<Glyph> glyphs;
    hershey_font* hf = HersheySimplex();
    if (hf == nullptr) throw std::runtime_error("Hershey simplex (rowmans) is not installed");
    for (int c = 32; c < 127; ++c) {
        const hershey_glyph* g = hershey_font_glyph(hf, static_cast<unsigned char>(c));
        // A glyph without width is left out of the fonts altogether.
        if (g == nullptr || g->width == 0) continue;
        glyphs.push_back(Glyph{c, "", HersheyProgram(*g)});
    }
    return glyphs;
}

// A realistic ideograph: eight strokes of three to five segments each, about
// 50 primitives, within a 20 by 20 box.
Bytes IdeographProgram(std::uint64_t seed) {
    // The seed is a copy, so the same seed always gives the same program and the caller's value
    // stays as it was.
    Bytes p;
    int x = 0, y = 0;
    for (int stroke = 0; stroke < 8; ++stroke) {
        // Separate declarators fix the order of the two Mix calls. As arguments of one call their
        // order would be unspecified and the glyphs could differ between compilers. Strokes start
        // at 2 to 17 on each axis.
        const int sx = static_cast<int>(Mix(seed) % 16) + 2, sy = static_cast<int>(Mix(seed) % 16) + 2;
        p.push_back(2);
        AppendMove(p, sx - x, sy - y);
        x = sx;
        y = sy;
        p.push_back(1);
        for (int seg = static_cast<int>(Mix(seed) % 3) + 3; seg > 0; --seg) {
            // Steps of -4 to 4 per axis, then clamped to the box.
            int nx = x + static_cast<int>(Mix(seed) % 9) - 4, ny = y + static_cast<int>(Mix(seed) % 9) - 4;
            nx = nx < 0 ? 0 : (nx > 20 ? 20 : nx);
            ny = ny < 0 ? 0 : (ny > 20 ? 20 : ny);
            // A step of zero, drawn or left by the clamping, would write nothing; moving x by one
            // keeps the segment count as chosen.
            if (nx == x && ny == y) nx = x == 20 ? 19 : x + 1;
            AppendMove(p, nx - x, ny - y);
            x = nx;
            y = ny;
        }
    }
    p.push_back(2);
    AppendMove(p, 22 - x, -y);
    p.push_back(0);
    return p;
}

}  // namespace

const std::wstring& LatinParagraph() {
    static const std::wstring text = [] {
        static const char* const kWords[] = {
            "the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "drawing", "vector", "text", "of",
            "a", "plotter", "Pack", "my", "box", "with", "five", "dozen", "liquor", "jugs", "and", "THE",
            "Sphinx", "quartz", "judge", "vow", "0123", "456", "789", "Zephyr", "wakes", "exquisite", "by",
            "night", "in", "CAD", "layers", "(scale", "1:50)", "width=3.5,", "height;", "angle", "45deg", "EOF."};
        std::uint64_t s = 42;
        std::wstring t;
        while (t.size() < 4000) {
            if (!t.empty()) t.push_back(L' ');
            for (const char* w = kWords[Mix(s) % (sizeof kWords / sizeof kWords[0])]; *w; ++w)
                t.push_back(static_cast<wchar_t>(*w));
        }
        // The loop stops only after a whole word, so the text is cut to exactly 4000 characters,
        // possibly inside the last word.
        t.resize(4000);
        return t;
    }();
    return text;
}

// The load is tried once and its result kept, a null included. The font stays owned here, so
// callers must not free it.
hershey_font* HersheySimplex() {
    static hershey_font* hf = hershey_font_load("rowmans");
    return hf;
}

const std::string& HersheyShapesFontPath() {
    static const std::string path = [] {
        shxtest::ShapesFontRecipe recipe;
        // Matches the last code HersheyGlyphs can produce.
        recipe.lastCode = 126;
        recipe.glyphs.push_back(Glyph{0, "simplex", shxtest::ShapesInfo(21, 7)});
        for (Glyph& g : HersheyGlyphs()) recipe.glyphs.push_back(g);
        return Dir().Write("simplex.shx", shxtest::BuildShapesFont(recipe));
    }();
    return path;
}

// Takes the same glyph programs as the shapes font, so the two differ in their container and not
// in their strokes.
const std::string& HersheyUnifontPath() {
    static const std::string path = [] {
        shxtest::UnifontRecipe recipe;
        recipe.glyphs.push_back(Glyph{0, "simplex", shxtest::UnifontInfo(21, 7)});
        for (Glyph& g : HersheyGlyphs()) recipe.glyphs.push_back(g);
        return Dir().Write("usimplex.shx", shxtest::BuildUnifont(recipe));
    }();
    return path;
}

const KanjiSet& Kanji() {
    static const KanjiSet set = [] {
        KanjiSet k;
        // Naming the byte order keeps a byte order mark out of the output and lets the bytes be
        // joined the same way on any host.
        iconv_t cd = iconv_open("UTF-32LE", "CP932");
        if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 converter");
        auto add = [&](int lead, int trail) {
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            unsigned char out[8] = {};
            char* ip = in;
            char* op = reinterpret_cast<char*>(out);
            std::size_t il = 2, ol = sizeof out;
            // Of the 8 bytes of room, 4 left means exactly one code point was written; pairs that
            // are not valid characters drop out here. 0x88 0x9F, for instance, gives U+4E9C and
            // the code 0x889F.
            if (iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || ol != 4) return;
            const unsigned u = out[0] | out[1] << 8 | out[2] << 16 | static_cast<unsigned>(out[3]) << 24;
            // Ordinary kana and ideographs only: their conversion is the same everywhere.
            const bool ordinary = (u >= 0x3041 && u <= 0x30F6) || (u >= 0x4E00 && u <= 0x9FA0);
            if (!ordinary) return;
            k.unicode.push_back(u);
            k.codes.push_back(lead << 8 | trail);
        };
        for (int lead : {0x82, 0x83})
            for (int trail = 0x40; trail <= 0xFC; ++trail) add(lead, trail);
        for (int lead = 0x88; lead <= 0x9F; ++lead)
            for (int trail = 0x40; trail <= 0xFC; ++trail) add(lead, trail);
        for (int lead = 0xE0; lead <= 0xEA; ++lead)
            for (int trail = 0x40; trail <= 0xFC; ++trail) add(lead, trail);
        iconv_close(cd);
        // Both vectors are cut together, because the same index must name the same character in
        // each. Codes were added in rising order, so the highest ones go.
        if (k.codes.size() > 7000) {
            k.codes.resize(7000);
            k.unicode.resize(7000);
        }
        return k;
    }();
    return set;
}

const std::wstring& JapaneseText() {
    static const std::wstring text = [] {
        std::uint64_t s = 7;
        std::wstring t;
        const std::size_t n = Kanji().unicode.size();
        // Drawn with replacement, so characters recur, unlike in DistinctKanjiText.
        for (int i = 0; i < 4000; ++i) t.push_back(static_cast<wchar_t>(Kanji().unicode[Mix(s) % n]));
        return t;
    }();
    return text;
}

std::string BundledFontPath(const char* file) { return std::string(SHX_FONTS_DIR) + "/" + file; }

const std::wstring& DistinctKanjiText() {
    static const std::wstring text = [] {
        // Shuffles a copy, since Kanji() is shared and its order decides which codes BigFontPath
        // keeps.
        std::vector<unsigned> all = Kanji().unicode;
        std::uint64_t s = 11;
        // A Fisher-Yates shuffle: each place from the end swaps with one at or before it, so no
        // character is lost or repeated.
        for (std::size_t i = all.size() - 1; i > 0; --i) std::swap(all[i], all[Mix(s) % (i + 1)]);
        all.resize(std::min<std::size_t>(all.size(), 4000));
        return std::wstring(all.begin(), all.end());
    }();
    return text;
}

const std::string& BigFontPath(int shapes, IndexLayout layout) {
    // Map entries do not move when others are added, so the references returned earlier stay
    // valid.
    static std::map<std::pair<int, int>, std::string> paths;
    const auto key = std::make_pair(shapes, static_cast<int>(layout));
    auto it = paths.find(key);
    if (it != paths.end()) return it->second;
    shxtest::BigFontRecipe recipe;
    recipe.glyphs.push_back(Glyph{0, "bench big", shxtest::ShapesInfo(1, 0)});
    std::vector<int> codes = Kanji().codes;
    const std::set<int> known(codes.begin(), codes.end());
    // Further shapes fill the index with other double-byte codes.
    for (int lead = 0x21; lead <= 0xFE && static_cast<int>(codes.size()) < shapes; ++lead)
        for (int trail = 0x21; trail <= 0xFE && static_cast<int>(codes.size()) < shapes; ++trail) {
            const int c = lead << 8 | trail;
            if (known.count(c) == 0) codes.push_back(c);
        }
    // Cuts the list when fewer shapes are asked for than the set holds. The count must not exceed
    // what the loops above can supply, or this would pad with code 0.
    codes.resize(static_cast<std::size_t>(shapes));
    // Seeding with the code gives a character the same strokes in every big font, whatever its
    // size or layout.
    for (int c : codes) recipe.glyphs.push_back(Glyph{c, "", IdeographProgram(static_cast<std::uint64_t>(c))});
    const int n = static_cast<int>(recipe.glyphs.size());
    // Sparse leaves about half the index empty, the other layout about 2 percent: 7001 entries get
    // 14003 or 7142 slots.
    const int size = layout == IndexLayout::kSparse ? 2 * n + 1 : n + n / 50 + 1;
    // Sparse fonts of more than 16,383 entries reach this cap and end up fuller than half.
    recipe.indexSize = size > 32767 ? 32767 : size;
    // Every variant has the same file name, so the directory has to tell them apart by count and
    // layout.
    const std::string dir = "big" + std::to_string(shapes) + (layout == IndexLayout::kSparse ? "s" : "c");
    std::filesystem::create_directory(Dir().Path(dir));
    std::string path = Dir().Write(dir + "/nippa1.shx", shxtest::BuildBigFont(recipe));
    return paths.emplace(key, path).first->second;
}

const std::string& LargeUnifontPath(int glyphs) {
    static std::map<int, std::string> paths;
    auto it = paths.find(glyphs);
    if (it != paths.end()) return it->second;
    shxtest::UnifontRecipe recipe;
    recipe.glyphs.push_back(Glyph{0, "large", shxtest::UnifontInfo(20, 2)});
    for (int i = 0; i < glyphs; ++i) {
        // Codes run on without gaps from 0x4E00, so 20,000 glyphs end at 0x9C1F; beyond 45,568
        // they would pass 0xFFFF.
        const int code = 0x4E00 + i;
        recipe.glyphs.push_back(Glyph{code, "", IdeographProgram(static_cast<std::uint64_t>(code))});
    }
    std::string path = Dir().Write("large" + std::to_string(glyphs) + ".shx", shxtest::BuildUnifont(recipe));
    return paths.emplace(glyphs, path).first->second;
}

}  // namespace shxratios
