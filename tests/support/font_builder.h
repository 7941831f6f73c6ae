// Builds font files of all three kinds in memory for the tests, from glyph
// programs written with named commands, plus helpers to write them to disk.
// The bytes are written by the font model (shx/font_model.h).
#ifndef SHX_TESTS_SUPPORT_FONT_BUILDER_H
#define SHX_TESTS_SUPPORT_FONT_BUILDER_H

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace shxtest {

using Bytes = std::vector<std::uint8_t>;

/// A shape program written as commands: Program().Down().Vec(2, 4).End().
class Program {
public:
    Program& Raw(std::initializer_list<int> bytes);
    Program& End() { return Raw({0}); }
    Program& Down() { return Raw({1}); }
    Program& Up() { return Raw({2}); }
    Program& Div(int n) { return Raw({3, n}); }
    Program& Mul(int n) { return Raw({4, n}); }
    Program& Push() { return Raw({5}); }
    Program& Pop() { return Raw({6}); }
    Program& Sub(int code) { return Raw({7, code}); }
    /// Unicode-font sub-shape: two code bytes.
    Program& SubUC(int code) { return Raw({7, (code >> 8) & 0xFF, code & 0xFF}); }
    /// Big-font extended sub-shape: code 7, 0, hi, lo, x, y, w, h.
    Program& SubExt(int code, int x, int y, int w, int h);
    Program& Disp(int dx, int dy) { return Raw({8, dx & 0xFF, dy & 0xFF}); }
    /// Code 9 with the pairs given; the terminating (0, 0) is added.
    Program& Disps(std::initializer_list<std::pair<int, int>> pairs);
    Program& Octant(int radius, int octantByte) { return Raw({10, radius, octantByte}); }
    Program& Fraction(int startOff, int endOff, int radiusHi, int radiusLo, int octantByte) {
        return Raw({11, startOff, endOff, radiusHi, radiusLo, octantByte});
    }
    Program& Bulge(int dx, int dy, int b) { return Raw({12, dx & 0xFF, dy & 0xFF, b & 0xFF}); }
    /// Code 13 with the triples given; the terminating (0, 0) is added.
    Program& Bulges(std::initializer_list<std::initializer_list<int>> triples);
    Program& VerticalOnly() { return Raw({14}); }
    /// A vector byte: length 1 to 15 along direction 0 to 15.
    Program& Vec(int length, int direction) { return Raw({(length << 4) | direction}); }

    const Bytes& bytes() const { return bytes_; }
    operator Bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

/// One glyph: code, name and program (the program carries its own end byte).
struct Glyph {
    int code;
    std::string name;
    Bytes program;
    /// Overrides the definition length written in the index (-1: the real length).
    int lengthOverride = -1;
};

/// The definition bytes as stored in a font: name, zero byte, program.
Bytes Definition(const Glyph& g);

/// Font-information program of a shapes or big font: above, below, modes, end.
Bytes ShapesInfo(int above, int below, int modes = 0);
/// Font-information program of a Unicode font: above, below, modes, encoding, type, end.
Bytes UnifontInfo(int above, int below, int modes = 0, int encoding = 0, int type = 0);

struct ShapesFontRecipe {
    std::string version = "1.1";
    int firstCode = 0;
    int lastCode = 255;
    /// -1: the number of glyphs.
    int countOverride = -1;
    std::vector<Glyph> glyphs;
    bool endMarker = true;
};
Bytes BuildShapesFont(const ShapesFontRecipe& recipe);

struct BigFontRecipe {
    /// Slots of the hashed index; 0 picks twice the glyph count plus one.
    int indexSize = 0;
    std::vector<std::pair<int, int>> escapeRanges;
    std::vector<Glyph> glyphs;
};
/// Glyphs are placed in the index by the font's hash: key = the code with its
/// bytes swapped, slot = key mod size, then linear probing.
Bytes BuildBigFont(const BigFontRecipe& recipe);

struct UnifontRecipe {
    /// -1: the number of glyphs.
    int countOverride = -1;
    std::vector<Glyph> glyphs;
};
Bytes BuildUnifont(const UnifontRecipe& recipe);

/// A hostile shapes font: "B" draws about 200,000 arcs for the least work
/// the engine counts (250 calls of a shape of 1,000 half-circle bulges that
/// go back and forth, so the pen stays put); "A" is one stroke of 10 with an
/// advance of 6, the font's above is 10 and below 2.
Bytes HostileBulgeFont();

/// Little-endian helpers for hand-made variants.
void PutU16(Bytes& out, int v);
void PutU32(Bytes& out, std::uint32_t v);

/// A fresh directory under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// Writes bytes to name inside the directory; returns the full path.
    std::string Write(const std::string& name, const Bytes& bytes) const;
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    /// Makes the folder name (UTF-8, with its parents) inside the directory; returns its full path.
    std::string Folder(const std::string& name) const;
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

/// ASCII/UTF-8 path to the library's wide form (one 16-bit unit per element).
std::wstring Widen(const std::string& s);

}  // namespace shxtest

#endif
