#include "inspect/font_file_info.h"

#include "output/number_format.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// Fonts larger than this are not SHX fonts the library could hold (its byte
// store stops at 4 MiB); the cap keeps a stray huge file from being read whole.
constexpr std::uint64_t kMaxFontFileSize = 64u * 1024u * 1024u;

const char kShapesSig[] = "Tessarn-86 shapes";
const char kBigFontSig[] = "Tessarn-86 bigfont";
const char kUnifontSig[] = "Tessarn-86 unifont";
const char kUnifontHeader[] = "Tessarn-86 unifont 1.0\r\n\x1A";

bool StartsWith(const Bytes& b, const char* sig) {
    const std::size_t n = std::strlen(sig);
    return b.size() >= n && std::memcmp(b.data(), sig, n) == 0;
}

std::string VersionText(const Bytes& b, std::size_t from) {
    std::string v;
    for (std::size_t i = from; i < b.size() && v.size() < 16; ++i) {
        const char c = static_cast<char>(b[i]);
        if (c == '\r' || c == '\n' || c == '\x1A' || c == ' ') break;
        v.push_back(c);
    }
    return v;
}

void ReadInfoBytes(FontFileInfo& info, const GlyphDefinition& g) {
    info.hasInfo = true;
    const std::size_t n = g.NameSize();
    info.infoName.assign(g.definition.begin(), g.definition.begin() + static_cast<long>(n));
    if (!info.infoName.empty() && info.infoName.back() == '\0') info.infoName.pop_back();
    auto at = [&](std::size_t k) { return n + k < g.definition.size() ? g.definition[n + k] : 0; };
    info.above = at(0);
    info.below = at(1);
    info.modes = at(2);
    if (info.kind == FontKind::kUnifont) {
        info.encoding = at(3);
        info.type = at(4);
    }
    if (info.kind == FontKind::kBigFont && g.definition.size() == n + 5 && at(3) != 0) {
        info.hasCharWidth = true;
        info.charWidth = static_cast<std::int8_t>(at(3));
    }
}

bool ParseShapes(const Bytes& b, std::size_t dataStart, FontFileInfo& info, std::string& error) {
    ByteReader r(b);
    r.Seek(dataStart);
    std::uint16_t first, last;
    std::int16_t count;
    if (!r.U16(first) || !r.U16(last) || !r.I16(count)) {
        error = "the shapes font ends inside its header";
        return false;
    }
    if (count <= 0) {
        error = "the shapes font holds no shapes";
        return false;
    }
    const int range = static_cast<int>(last) - static_cast<int>(first) + 1;
    if (range <= 0 || range >= 8192) {
        error = "the shapes font's code range " + std::to_string(first) + ".." + std::to_string(last) +
                " is not one the library loads";
        return false;
    }
    struct Entry {
        int code;
        int length;
    };
    std::vector<Entry> index;
    for (int i = 0; i < count; ++i) {
        std::int16_t code, length;
        if (!r.I16(code) || !r.I16(length)) {
            error = "the shapes font ends inside its index";
            return false;
        }
        index.push_back({static_cast<std::uint16_t>(code), length});
    }
    std::map<std::uint32_t, Bytes> defs;
    // Version 1.0 files get codes 256 to 258 copied from these symbols; the
    // later of two entries feeding the same code wins, as in the library.
    const bool v10 = info.version == "1.0";
    int copySource[3] = {-1, -1, -1};
    for (std::size_t i = 0; i < index.size(); ++i) {
        const Entry& e = index[i];
        if (e.code < first || e.code > last) {
            error = "shape " + std::to_string(e.code) + " lies outside the font's code range";
            return false;
        }
        if (defs.count(static_cast<std::uint32_t>(e.code)) != 0) {
            error = "shape " + std::to_string(e.code) + " is defined twice";
            return false;
        }
        Bytes d;
        if (e.length < 0 || !r.Take(static_cast<std::size_t>(e.length), d)) {
            error = "the definition of shape " + std::to_string(e.code) + " is cut short";
            return false;
        }
        defs[static_cast<std::uint32_t>(e.code)] = d;
        if (v10) {
            const int slot = (e.code == 127 || e.code == 248)   ? 0
                             : (e.code == 128 || e.code == 241) ? 1
                             : (e.code == 129 || e.code == 237) ? 2
                                                                : -1;
            if (slot >= 0) copySource[slot] = e.code;
        }
    }
    Bytes marker;
    if (!r.Take(3, marker) || std::memcmp(marker.data(), "EOF", 3) != 0) {
        error = "the shapes font lacks its \"EOF\" end marker";
        return false;
    }
    info.firstCode = first;
    info.lastCode = last;
    for (int slot = 0; slot < 3; ++slot) {
        if (copySource[slot] < 0) continue;
        const std::uint32_t code = 256u + static_cast<std::uint32_t>(slot);
        defs[code] = defs[static_cast<std::uint32_t>(copySource[slot])];
        info.lastCode = std::max(info.lastCode, code);
    }
    for (auto& kv : defs) {
        GlyphDefinition g;
        g.code = kv.first;
        g.definition = kv.second;
        info.glyphs.push_back(g);
    }
    return true;
}

bool ParseBigFont(const Bytes& b, FontFileInfo& info, std::string& error) {
    ByteReader r(b);
    std::uint8_t c = 0;
    do {
        if (!r.U8(c)) {
            error = "the big font has no end of header";
            return false;
        }
    } while (c != 0x1A);
    std::uint16_t reserved;
    std::int16_t size, ranges;
    if (!r.U16(reserved) || !r.I16(size) || !r.I16(ranges)) {
        error = "the big font ends inside its header";
        return false;
    }
    if (ranges > 0 && !r.Skip(4u * static_cast<std::size_t>(ranges))) {
        error = "the big font ends inside its escape ranges";
        return false;
    }
    if (size <= 0) {
        error = "the big font has no index";
        return false;
    }
    info.bigIndexSize = size;
    info.escapeRanges = ranges > 0 ? ranges : 0;
    std::map<std::uint32_t, GlyphDefinition> glyphs;
    for (int i = 0; i < size; ++i) {
        std::uint16_t code;
        std::int16_t length;
        std::uint32_t pos;
        if (!r.U16(code) || !r.I16(length) || !r.U32(pos)) {
            error = "the big font ends inside its index";
            return false;
        }
        if (pos == 0 || glyphs.count(code) != 0) continue;
        GlyphDefinition g;
        g.code = code;
        ByteReader d(b);
        if (length < 0 || !d.Seek(pos) || !d.Take(static_cast<std::size_t>(length), g.definition)) {
            g.damage = "its definition lies outside the file";
        }
        glyphs[code] = g;
    }
    auto info0 = glyphs.find(0);
    if (info0 == glyphs.end() || !info0->second.damage.empty()) {
        error = "the big font has no font information (code 0)";
        return false;
    }
    for (auto& kv : glyphs) info.glyphs.push_back(kv.second);
    return true;
}

bool ParseUnifont(const Bytes& b, FontFileInfo& info, std::string& error) {
    const std::size_t headerSize = sizeof kUnifontHeader - 1;
    if (b.size() < headerSize || std::memcmp(b.data(), kUnifontHeader, headerSize) != 0) {
        error = "the Unicode font's header is not the 25 bytes the library requires";
        return false;
    }
    ByteReader r(b);
    r.Seek(headerSize);
    std::uint16_t count;
    if (!r.U16(count)) {
        error = "the Unicode font ends before its glyph count";
        return false;
    }
    std::map<std::uint32_t, GlyphDefinition> glyphs;
    for (int i = 0; i < count; ++i) {
        std::uint16_t code, length;
        if (!r.U16(code) || !r.U16(length)) {
            error = "the Unicode font ends inside glyph record " + std::to_string(i + 1);
            return false;
        }
        // A code that occurs twice: the library does not take the record's
        // bytes, so the next record is read from inside them; so do we.
        if (glyphs.count(code) != 0) continue;
        GlyphDefinition g;
        g.code = code;
        if (!r.Take(length, g.definition)) {
            error = "the Unicode font ends inside the glyph of " + HexCode(code, 4);
            return false;
        }
        glyphs[code] = g;
    }
    for (auto& kv : glyphs) info.glyphs.push_back(kv.second);
    return true;
}

}  // namespace

std::size_t GlyphDefinition::NameSize() const {
    auto zero = std::find(definition.begin(), definition.end(), 0);
    return zero == definition.end() ? definition.size() : static_cast<std::size_t>(zero - definition.begin()) + 1;
}

std::size_t FontFileInfo::CharacterCount() const {
    std::size_t n = 0;
    for (const GlyphDefinition& g : glyphs) n += g.code != 0 ? 1 : 0;
    return n;
}

const GlyphDefinition* FontFileInfo::Find(std::uint32_t code) const {
    for (const GlyphDefinition& g : glyphs) {
        if (g.code == code) return &g;
    }
    return nullptr;
}

bool ParseFontBytes(const std::string& path, const Bytes& b, FontFileInfo& info, std::string& error) {
    info = FontFileInfo();
    info.path = path;
    info.fileSize = b.size();
    if (b.size() < 19) {
        error = "too short to be an SHX font";
        return false;
    }
    bool ok;
    if (StartsWith(b, kShapesSig)) {
        info.kind = FontKind::kShapes;
        info.version = VersionText(b, 18);
        auto end = std::find(b.begin() + 19, b.end(), 0x1A);
        if (end == b.end()) {
            error = "the shapes font has no end of header";
            return false;
        }
        ok = ParseShapes(b, static_cast<std::size_t>(end - b.begin()) + 1, info, error);
    } else if (StartsWith(b, kBigFontSig)) {
        info.kind = FontKind::kBigFont;
        info.version = VersionText(b, 19);
        ok = ParseBigFont(b, info, error);
    } else if (StartsWith(b, kUnifontSig)) {
        info.kind = FontKind::kUnifont;
        info.version = VersionText(b, 19);
        ok = ParseUnifont(b, info, error);
    } else {
        error = "not an SHX font (no shapes, bigfont or unifont signature)";
        return false;
    }
    if (!ok) return false;
    if (const GlyphDefinition* g0 = info.Find(0)) ReadInfoBytes(info, *g0);
    bool any = false;
    for (const GlyphDefinition& g : info.glyphs) {
        if (g.code == 0) continue;
        info.lowestCode = any ? std::min(info.lowestCode, g.code) : g.code;
        info.highestCode = any ? std::max(info.highestCode, g.code) : g.code;
        any = true;
    }
    return true;
}

bool ReadFontFile(const std::string& path, FontFileInfo& info, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    Bytes bytes;
    unsigned char buf[65536];
    std::size_t n;
    bool tooLarge = false;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        bytes.insert(bytes.end(), buf, buf + n);
        if (bytes.size() > kMaxFontFileSize) {
            tooLarge = true;
            break;
        }
    }
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError) {
        error = "cannot read " + path;
        return false;
    }
    if (tooLarge) {
        error = path + " is too large to be an SHX font";
        return false;
    }
    if (!ParseFontBytes(path, bytes, info, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

const char* KindName(FontKind kind) {
    switch (kind) {
        case FontKind::kShapes:
            return "shapes font";
        case FontKind::kBigFont:
            return "big font";
        case FontKind::kUnifont:
            return "Unicode font";
    }
    return "";
}

std::string StoredName(const std::string& path, FontKind kind) {
    std::string name = path;
    const std::size_t n = name.size();
    if (n != 0 && (n < 5 || name[n - 4] != '.')) name += ".shx";
    if (kind == FontKind::kShapes) return name;
    const std::size_t slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

int BigFontEncodingClass(const std::string& storedName) {
    static const struct {
        const char* name;
        int cls;
    } kTable[] = {{"nippa1.shx", 1}, {"nippa2.shx", 1}, {"nippa3.shx", 1}, {"@nippa3.shx", 1}, {"hanzs1.shx", 5},
                  {"hanzt1.shx", 2}, {"korea1.shx", 3}, {"korea2.shx", 3}, {"korea3.shx", 3},  {"korea4.shx", 3}};
    std::string lower;
    for (char c : storedName) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (const auto& e : kTable) {
        if (lower == e.name) return e.cls;
    }
    return 0;
}

const char* EncodingClassName(int cls) {
    switch (cls) {
        case 1:
            return "Japanese";
        case 2:
            return "traditional Chinese";
        case 3:
            return "Korean";
        case 4:
            return "Korean (Johab)";
        case 5:
            return "simplified Chinese";
        default:
            return "none";
    }
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
