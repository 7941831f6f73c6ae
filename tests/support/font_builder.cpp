/*
 * Turns glyph programs and recipes into font files for the tests. Program collects command bytes,
 * which become the program of a Glyph; the Build functions copy a recipe's glyphs into a
 * font-model value, set what is special to the kind, and pass it to Written(), which returns the
 * bytes or throws. TempDir then puts such bytes on disk and removes them when it is destroyed.
 * Failures while building or writing are thrown as exceptions.
 */
#include "support/font_builder.h"

#include <shx/font_model.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <random>

namespace shxtest {

namespace fm = Vorn::SHX::FontModel;

// Keeps the low eight bits of each value, so negative steps are stored in two's complement: -3
// becomes 0xFD.
Program& Program::Raw(std::initializer_list<int> bytes) {
    for (int b : bytes) bytes_.push_back(static_cast<std::uint8_t>(b & 0xFF));
    return *this;
}

// The code goes high byte first, unlike PutU16, which writes the low byte first.
Program& Program::SubExt(int code, int x, int y, int w, int h) {
    return Raw({7, 0, (code >> 8) & 0xFF, code & 0xFF, x & 0xFF, y & 0xFF, w & 0xFF, h & 0xFF});
}

Program& Program::Disps(std::initializer_list<std::pair<int, int>> pairs) {
    Raw({9});
    for (auto& p : pairs) Raw({p.first & 0xFF, p.second & 0xFF});
    return Raw({0, 0});
}

// Each inner list is copied as it stands, without a check that it has three values. The end mark
// is two bytes, not a triple.
Program& Program::Bulges(std::initializer_list<std::initializer_list<int>> triples) {
    Raw({13});
    for (auto& t : triples) Raw(t);
    return Raw({0, 0});
}

// Low byte first: 0x1234 gives 34 12. Higher bits are dropped.
void PutU16(Bytes& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutU32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}


// An empty name still leaves its zero byte. Name "A" with program 1, 0 gives 41 00 01 00.
Bytes Definition(const Glyph& g) {
    Bytes d(g.name.begin(), g.name.end());
    d.push_back(0);
    d.insert(d.end(), g.program.begin(), g.program.end());
    return d;
}

Bytes ShapesInfo(int above, int below, int modes) {
    return Bytes{static_cast<std::uint8_t>(above), static_cast<std::uint8_t>(below),
                 static_cast<std::uint8_t>(modes), 0};
}

Bytes UnifontInfo(int above, int below, int modes, int encoding, int type) {
    return Bytes{static_cast<std::uint8_t>(above), static_cast<std::uint8_t>(below),
                 static_cast<std::uint8_t>(modes), static_cast<std::uint8_t>(encoding),
                 static_cast<std::uint8_t>(type), 0};
}

namespace {

// Recipes become font-model values; the model writes the bytes. Overridden
// counts and lengths go into the stored fields, which the model writes as given.
fm::Shape ModelShape(const Glyph& g) {
    fm::Shape s;
    s.code = static_cast<std::uint16_t>(g.code);
    s.name = g.name;
    s.program = g.program;
    // Zero is a real override; only a negative value leaves the stored length unset. The count in
    // ModelFont follows the same rule.
    if (g.lengthOverride >= 0) s.storedLength = g.lengthOverride;
    return s;
}

fm::Font ModelFont(fm::Kind kind, const std::string& header, const std::vector<Glyph>& glyphs, int countOverride) {
    fm::Font f;
    f.kind = kind;
    f.header = header;
    for (const Glyph& g : glyphs) f.shapes.push_back(ModelShape(g));
    if (countOverride >= 0) f.storedCount = countOverride;
    return f;
}

Bytes Written(const fm::Font& f) {
    const fm::BytesResult w = fm::WriteFont(f);
    if (!w.ok()) throw std::runtime_error("fixture font: " + w.error);
    return w.bytes;
}

}  // namespace

Bytes HostileBulgeFont() {
    Program bulges;
    bulges.Down().Raw({13});
    // Each round goes 2 right and 2 back (0xFE is -2), so 500 rounds make 1,000 bulges with no net
    // movement. The loop needs Raw, as Bulges() takes only a list fixed in the source.
    for (int i = 0; i < 500; ++i) bulges.Raw({2, 0, 127}).Raw({0xFE, 0, 127});
    bulges.Raw({0, 0}).End();
    Program b;
    // Calls shape 1, so the bulge glyph below must keep that code.
    for (int i = 0; i < 250; ++i) b.Sub(1);
    b.Up().Vec(4, 0).End();
    ShapesFontRecipe recipe;
    recipe.glyphs = {
        {0, "", ShapesInfo(10, 2)},
        {1, "", bulges},
        {'A', "", Program().Down().Vec(10, 4).Up().Vec(10, 12).Vec(6, 0).End()},
        {'B', "", b},
    };
    return BuildShapesFont(recipe);
}

Bytes BuildShapesFont(const ShapesFontRecipe& recipe) {
    fm::Font f = ModelFont(fm::Kind::Shapes, "Tessarn-86 shapes " + recipe.version + "\r\n", recipe.glyphs,
                           recipe.countOverride);
    // The code range comes from the recipe, not from the glyphs, so a test can state one that does
    // not match them.
    f.firstCode = static_cast<std::uint16_t>(recipe.firstCode);
    f.lastCode = static_cast<std::uint16_t>(recipe.lastCode);
    f.endMarker = recipe.endMarker;
    return Written(f);
}

Bytes BuildBigFont(const BigFontRecipe& recipe) {
    fm::Font f = ModelFont(fm::Kind::BigFont, fm::DefaultHeader(fm::Kind::BigFont), recipe.glyphs, -1);
    // With 0 the model's own indexSize is left untouched.
    if (recipe.indexSize > 0) f.indexSize = recipe.indexSize;
    for (auto& r : recipe.escapeRanges) {
        f.escapeRanges.push_back({static_cast<std::uint16_t>(r.first), static_cast<std::uint16_t>(r.second)});
    }
    return Written(f);
}

Bytes BuildUnifont(const UnifontRecipe& recipe) {
    return Written(ModelFont(fm::Kind::Unifont, fm::DefaultHeader(fm::Kind::Unifont), recipe.glyphs,
                             recipe.countOverride));
}

TempDir::TempDir() {
    // A fresh directory of a random name; create_directory refuses one that
    // exists, so parallel tests never share one.
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "shxtest-%08x", static_cast<unsigned>(random()));
        std::error_code ec;
        // The result is also false on an error, so any failure leads to another name until the 100
        // attempts are used up.
        if (std::filesystem::create_directory(base / name, ec)) {
            dir_ = (base / name).string();
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary directory");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor; whatever
    // could not be removed stays behind.
    std::filesystem::remove_all(dir_, ec);
}

std::string TempDir::Write(const std::string& name, const Bytes& bytes) const {
    std::string path = Path(name);
    // A UTF-8 name, which each platform's file system takes in its own form
    // (on POSIX any bytes, as given).
    std::ofstream out(std::filesystem::u8path(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened also fails here, since writing to it sets the stream's error
    // state. A name within a subfolder needs Folder() first, as opening a file creates no
    // directories.
    if (!out.good()) throw std::runtime_error("cannot write " + path);
    return path;
}

std::string TempDir::Folder(const std::string& name) const {
    std::string path = Path(name);
    std::filesystem::create_directories(std::filesystem::u8path(path));
    return path;
}

std::wstring Widen(const std::string& s) {
    std::wstring w;
    // Going through unsigned char keeps bytes from 0x80 up from turning negative. Nothing is
    // decoded: the UTF-8 bytes C3 A9 become two elements, 0x00C3 and 0x00A9.
    for (unsigned char c : s) w.push_back(static_cast<wchar_t>(c));
    return w;
}

}  // namespace shxtest
