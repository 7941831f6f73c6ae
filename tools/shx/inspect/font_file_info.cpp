/*
 * Builds the tool's description of a font from the model that FontModel::ReadFont returns.
 * ReadFontFile loads the bytes and ParseFontBytes does the work: it refuses what RefusedBecause
 * rejects, picks one definition per code, adds the copies a version 1.0 font implies, and then
 * derives the font information and the code range. The glyph list comes out in ascending code
 * order without duplicates. StoredName and BigFontEncodingClass work on names alone and belong
 * together, the first giving the form the second compares.
 */
#include "inspect/font_file_info.h"

#include "input/input_file.h"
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


FontKind KindOf(FontModel::Kind kind) {
    switch (kind) {
        case FontModel::Kind::Shapes:
            return FontKind::kShapes;
        case FontModel::Kind::BigFont:
            return FontKind::kBigFont;
        case FontModel::Kind::Unifont:
            break;
    }
    return FontKind::kUnifont;
}

// Why the library's loader refuses a font the model read, or empty. A shapes
// font loads only without defects; a Unicode font needs its exact header and
// whole records; a big font needs its index and a readable font information.
// The other big-font and Unicode-font defects cost the glyphs concerned, not
// the font.
std::string RefusedBecause(const FontModel::ReadResult& r) {
    const FontModel::Font& f = *r.font;
    // The first defect serves as the reason wherever a defect causes the refusal.
    const std::string first = r.defects.empty() ? std::string() : r.defects.front().reason;
    switch (f.kind) {
        case FontModel::Kind::Shapes:
            return first;
        case FontModel::Kind::Unifont:
            if (f.header != FontModel::DefaultHeader(FontModel::Kind::Unifont)) {
                return "the Unicode font's header is not the 25 bytes the library requires";
            }
            // A defect alone does not refuse a Unicode font; preserved has to be set as well.
            return f.preserved && !first.empty() ? first : std::string();
        case FontModel::Kind::BigFont:
            break;
    }
    // A missing index size counts as zero. ParseFontBytes depends on this test when it reads
    // indexSize later without checking it.
    if (f.indexSize.value_or(0) <= 0 || f.shapes.empty()) return first.empty() ? "the big font has no index" : first;
    for (const FontModel::Shape& s : f.shapes) {
        // A code 0 entry with a storedLength does not count, since its definition was not read
        // from the file.
        if (s.code == 0 && !s.storedLength) return std::string();
    }
    return "the big font has no font information (code 0)";
}

// The code a version 1.0 shapes font copies a symbol to (256 to 258), or 0.
std::uint32_t OldVersionCopy(std::uint32_t code) {
    if (code == 127 || code == 248) return 256;
    if (code == 128 || code == 241) return 257;
    if (code == 129 || code == 237) return 258;
    return 0;
}

// The code is passed separately because a version 1.0 copy is filed under another code than its
// source shape. A damaged shape gets a reason in damage and an empty definition.
GlyphDefinition Glyph(std::uint32_t code, const FontModel::Shape& s) {
    GlyphDefinition g;
    g.code = code;
    g.shape = s;
    g.shape.code = static_cast<std::uint16_t>(code);
    // A big-font shape the reader could not take from the file keeps only
    // the length its slot gives.
    if (s.storedLength && s.name.empty() && s.program.empty()) {
        g.damage = "its definition lies outside the file";
    } else {
        g.definition = s.Definition();
    }
    return g;
}

// ReadInfo takes a whole font, so the shape is wrapped in a temporary one. Its result is used
// without a check, so s must be the code 0 shape, the only one ParseFontBytes passes.
void ReadInfoFields(FontFileInfo& info, FontModel::Kind kind, const FontModel::Shape& s) {
    FontModel::Font one;
    one.kind = kind;
    one.shapes = {s};
    const FontModel::FontInfo fi = *FontModel::ReadInfo(one);
    info.hasInfo = true;
    info.infoName = fi.name;
    info.above = fi.above;
    info.below = fi.below;
    info.modes = fi.modes;
    info.encoding = fi.encoding;
    info.type = fi.type;
    // Keeps a font that gives no width apart from one that gives 0.
    info.hasCharWidth = fi.width.has_value();
    info.charWidth = fi.width.value_or(0);
}

}  // namespace

// Counts the closing zero, so "AB" followed by a zero gives 3. Without a zero the whole definition
// counts as name, and an empty definition gives 0.
std::size_t GlyphDefinition::NameSize() const {
    auto zero = std::find(definition.begin(), definition.end(), 0);
    return zero == definition.end() ? definition.size() : static_cast<std::size_t>(zero - definition.begin()) + 1;
}

std::size_t FontFileInfo::CharacterCount() const {
    std::size_t n = 0;
    // Code 0 holds the font information and is not a character.
    for (const GlyphDefinition& g : glyphs) n += g.code != 0 ? 1 : 0;
    return n;
}

// The pointer refers into glyphs, so it holds only until that vector changes; null means the code
// is absent.
const GlyphDefinition* FontFileInfo::Find(std::uint32_t code) const {
    for (const GlyphDefinition& g : glyphs) {
        if (g.code == code) return &g;
    }
    return nullptr;
}

bool ParseFontBytes(const std::string& path, const Bytes& b, FontFileInfo& info, std::string& error) {
    // Clears what an earlier call left. After a failure info holds no more than the path and the
    // size.
    info = FontFileInfo();
    info.path = path;
    info.fileSize = b.size();
    if (b.size() < 19) {
        error = "too short to be an SHX font";
        return false;
    }
    const FontModel::ReadResult r = FontModel::ReadFont(b);
    if (!r.font) {
        error = r.defects.empty() ? "not an SHX font" : r.defects.front().reason;
        return false;
    }
    // An empty reason means the font is accepted, so error is also empty after success.
    error = RefusedBecause(r);
    if (!error.empty()) return false;
    const FontModel::Font& f = *r.font;
    info.kind = KindOf(f.kind);
    info.version = FontModel::HeaderVersion(f.header);

    // The first definition of a code is the one the tool describes: the
    // lowest slot of a big font's index, the first record of a Unicode font.
    std::vector<const FontModel::Shape*> order;
    // Pointers spare copying the shapes; they stay valid because r lives until the function
    // returns.
    for (const FontModel::Shape& s : f.shapes) order.push_back(&s);
    if (f.kind == FontModel::Kind::BigFont) {
        // The stable sort keeps shapes of equal slot in their original order, and a shape without
        // a slot counts as slot 0.
        std::stable_sort(order.begin(), order.end(), [](const FontModel::Shape* a, const FontModel::Shape* c) {
            return a->slot.value_or(0) < c->slot.value_or(0);
        });
    }
    std::map<std::uint32_t, GlyphDefinition> glyphs;
    // emplace leaves an existing entry alone, which is what makes the first definition win. The
    // map also sorts the glyphs by code.
    for (const FontModel::Shape* s : order) glyphs.emplace(s->code, Glyph(s->code, *s));
    if (f.kind == FontModel::Kind::Shapes) {
        info.firstCode = FontModel::FirstCode(f);
        info.lastCode = FontModel::LastCode(f);
        // Version 1.0 files get codes 256 to 258 copied from these symbols;
        // the later of two entries feeding the same code wins, as in the library.
        if (info.version == "1.0") {
            for (const FontModel::Shape& s : f.shapes) {
                const std::uint32_t copy = OldVersionCopy(s.code);
                if (copy == 0) continue;
                // Assignment replaces an existing entry, unlike the emplace above. If 127 and 248
                // are both present, the one later in f.shapes ends up as 256, even over a 256 of
                // the file's own. A lastCode of 130 then rises to 256.
                glyphs[copy] = Glyph(copy, s);
                info.lastCode = std::max(info.lastCode, copy);
            }
        }
    }
    if (f.kind == FontModel::Kind::BigFont) {
        info.bigIndexSize = *f.indexSize;
        info.escapeRanges = static_cast<int>(f.escapeRanges.size());
    }
    for (auto& kv : glyphs) info.glyphs.push_back(kv.second);
    // Without a code 0 glyph the information fields keep their defaults.
    if (const GlyphDefinition* g0 = info.Find(0)) ReadInfoFields(info, f.kind, g0->shape);
    bool any = false;
    for (const GlyphDefinition& g : info.glyphs) {
        if (g.code == 0) continue;
        // The first character sets both bounds, and later ones widen them. Codes 0, 65 and 90 give
        // 65 to 90; with code 0 alone the defaults stay.
        info.lowestCode = any ? std::min(info.lowestCode, g.code) : g.code;
        info.highestCode = any ? std::max(info.highestCode, g.code) : g.code;
        any = true;
    }
    return true;
}

bool ReadFontFile(const std::string& path, FontFileInfo& info, std::string& error) {
    std::string raw;
    if (!ReadInputFile(path, "the font", kMaxFontFileSize, false, raw, error)) return false;
    const Bytes bytes(raw.begin(), raw.end());
    if (!ParseFontBytes(path, bytes, info, error)) {
        // Only parse errors get the path in front, since the messages of ReadInputFile already
        // name it.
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

// Adds ".shx" unless a dot stands four characters from the end of a name of at least five:
// "korea1" gains it, "a.shx" and "a.abc" do not, and an empty path stays empty. Shapes fonts keep
// their folder, while for the other kinds "fonts/korea1" becomes "korea1.shx".
std::string StoredName(const std::string& path, FontKind kind) {
    std::string name = path;
    const std::size_t n = name.size();
    if (n != 0 && (n < 5 || name[n - 4] != '.')) name += ".shx";
    if (kind == FontKind::kShapes) return name;
    const std::size_t slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Compares the whole name without regard to case, so "HANZS1.SHX" gives 5. A name with a folder or
// without its extension matches nothing and gives 0, so pass the result of StoredName.
int BigFontEncodingClass(const std::string& storedName) {
    static const struct {
        const char* name;
        int cls;
    } kTable[] = {{"nippa1.shx", 1}, {"nippa2.shx", 1}, {"nippa3.shx", 1}, {"@nippa3.shx", 1}, {"hanzs1.shx", 5},
                  {"hanzt1.shx", 2}, {"korea1.shx", 3}, {"korea2.shx", 3}, {"korea3.shx", 3},  {"korea4.shx", 3}};
    std::string lower;
    // The cast matters because tolower is undefined for negative values, which a plain char above
    // 0x7F can have.
    for (char c : storedName) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (const auto& e : kTable) {
        if (lower == e.name) return e.cls;
    }
    return 0;
}

// Uses the class numbers of BigFontEncodingClass; its 0 for an unknown font reads as "none".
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
