#include "support/font_builder.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <filesystem>
#include <random>

namespace shxtest {

Program& Program::Raw(std::initializer_list<int> bytes) {
    for (int b : bytes) bytes_.push_back(static_cast<std::uint8_t>(b & 0xFF));
    return *this;
}

Program& Program::SubExt(int code, int x, int y, int w, int h) {
    return Raw({7, 0, (code >> 8) & 0xFF, code & 0xFF, x & 0xFF, y & 0xFF, w & 0xFF, h & 0xFF});
}

Program& Program::Disps(std::initializer_list<std::pair<int, int>> pairs) {
    Raw({9});
    for (auto& p : pairs) Raw({p.first & 0xFF, p.second & 0xFF});
    return Raw({0, 0});
}

Program& Program::Bulges(std::initializer_list<std::initializer_list<int>> triples) {
    Raw({13});
    for (auto& t : triples) Raw(t);
    return Raw({0, 0});
}

void PutU16(Bytes& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void PutU32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

static void PutText(Bytes& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }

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

static int DefinitionLength(const Glyph& g) {
    return g.lengthOverride >= 0 ? g.lengthOverride : static_cast<int>(Definition(g).size());
}

Bytes BuildShapesFont(const ShapesFontRecipe& recipe) {
    Bytes out;
    PutText(out, "Tessarn-86 shapes " + recipe.version + "\r\n\x1A");
    PutU16(out, recipe.firstCode);
    PutU16(out, recipe.lastCode);
    PutU16(out, recipe.countOverride >= 0 ? recipe.countOverride : static_cast<int>(recipe.glyphs.size()));
    for (const Glyph& g : recipe.glyphs) {
        PutU16(out, g.code);
        PutU16(out, DefinitionLength(g));
    }
    for (const Glyph& g : recipe.glyphs) {
        Bytes d = Definition(g);
        out.insert(out.end(), d.begin(), d.end());
    }
    if (recipe.endMarker) PutText(out, "EOF");
    return out;
}

Bytes BuildBigFont(const BigFontRecipe& recipe) {
    const int size = recipe.indexSize > 0 ? recipe.indexSize : static_cast<int>(recipe.glyphs.size()) * 2 + 1;
    Bytes out;
    PutText(out, "Tessarn-86 bigfont 1.0\r\n\x1A");
    PutU16(out, 0);  // reserved
    PutU16(out, size);
    PutU16(out, static_cast<int>(recipe.escapeRanges.size()));
    for (auto& r : recipe.escapeRanges) {
        PutU16(out, r.first);
        PutU16(out, r.second);
    }
    const std::size_t indexAt = out.size();
    out.resize(out.size() + 8 * static_cast<std::size_t>(size), 0);
    std::uint32_t defAt = static_cast<std::uint32_t>(out.size());
    for (const Glyph& g : recipe.glyphs) {
        const int key = ((g.code & 0xFF) << 8) | ((g.code >> 8) & 0xFF);
        int slot = key % size;
        int probes = 0;
        auto slotPos = [&](int s) { return indexAt + 8 * static_cast<std::size_t>(s); };
        while (out[slotPos(slot) + 4] | out[slotPos(slot) + 5] | out[slotPos(slot) + 6] | out[slotPos(slot) + 7]) {
            slot = (slot + 1) % size;
            if (++probes > size) throw std::runtime_error("big font index is full");
        }
        Bytes slotBytes;
        PutU16(slotBytes, g.code);
        PutU16(slotBytes, DefinitionLength(g));
        PutU32(slotBytes, defAt);
        std::copy(slotBytes.begin(), slotBytes.end(), out.begin() + static_cast<long>(slotPos(slot)));
        Bytes d = Definition(g);
        defAt += static_cast<std::uint32_t>(d.size());
    }
    for (const Glyph& g : recipe.glyphs) {
        Bytes d = Definition(g);
        out.insert(out.end(), d.begin(), d.end());
    }
    return out;
}

Bytes BuildUnifont(const UnifontRecipe& recipe) {
    Bytes out;
    PutText(out, "Tessarn-86 unifont 1.0\r\n\x1A");
    PutU16(out, recipe.countOverride >= 0 ? recipe.countOverride : static_cast<int>(recipe.glyphs.size()));
    for (const Glyph& g : recipe.glyphs) {
        PutU16(out, g.code);
        PutU16(out, DefinitionLength(g));
        Bytes d = Definition(g);
        out.insert(out.end(), d.begin(), d.end());
    }
    return out;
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
        if (std::filesystem::create_directory(base / name, ec)) {
            dir_ = (base / name).string();
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary directory");
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string TempDir::Write(const std::string& name, const Bytes& bytes) const {
    std::string path = Path(name);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) throw std::runtime_error("cannot write " + path);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

std::wstring Widen(const std::string& s) {
    std::wstring w;
    for (unsigned char c : s) w.push_back(static_cast<wchar_t>(c));
    return w;
}

}  // namespace shxtest
