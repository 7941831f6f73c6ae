#include "convert/outline_convert.h"

#include <algorithm>
#include <cmath>
#include <shx/text.h>

#include "convert/move_commands.h"
#include "convert/outline_face.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// Glyphs are drawn on a grid finer than the font's units by a power of two:
// a program opens by dividing the scale by it and closes by multiplying it
// back, so that the next character starts at the scale it had. The grid is
// fine enough that snapping to it costs at most half the tolerance.
int GridDivisor(int emUnits, double tolerance) {
    int k = 1;
    while (k < 128 && emUnits * k * tolerance / 2 < std::sqrt(0.5)) k *= 2;
    return k;
}
// A shapes or big font stores a definition's length as a signed 16-bit number.
constexpr std::size_t kMaxGeneralDefinition = 32767;
constexpr std::size_t kMaxUnicodeDefinition = 65535;

struct CodePageSet {
    int codePage;
    int encodingClass;
    std::vector<std::string> names;
    std::vector<FontModel::EscapeRange> escapes;
    // The character set written by default: lead-byte ranges and trail-byte
    // ranges of the double-byte codes.
    std::vector<std::pair<int, int>> leads;
    std::vector<std::pair<int, int>> trails;
};

// 932: JIS X 0208 (its symbols and both kanji levels); 936: GB2312; 949: the
// symbols and the hangul of KS X 1001; 950: the symbols and the frequent
// characters of Big5.
const CodePageSet kSets[] = {
    {932, 1, {"nippa1.shx", "nippa2.shx", "nippa3.shx", "@nippa3.shx"}, {{0x81, 0x9F}, {0xE0, 0xFC}},
     {{0x81, 0x84}, {0x88, 0x9F}, {0xE0, 0xEA}}, {{0x40, 0x7E}, {0x80, 0xFC}}},
    {936, 5, {"hanzs1.shx"}, {{0x81, 0xFE}}, {{0xA1, 0xA9}, {0xB0, 0xF7}}, {{0xA1, 0xFE}}},
    {949, 3, {"korea1.shx", "korea2.shx", "korea3.shx", "korea4.shx"}, {{0x81, 0xFE}},
     {{0xA1, 0xAC}, {0xB0, 0xC8}}, {{0xA1, 0xFE}}},
    {950, 2, {"hanzt1.shx"}, {{0x81, 0xFE}}, {{0xA1, 0xA3}, {0xA4, 0xC6}}, {{0x40, 0x7E}, {0xA1, 0xFE}}},
};

const CodePageSet* FindSet(int codePage) {
    for (const CodePageSet& s : kSets) {
        if (s.codePage == codePage) return &s;
    }
    return nullptr;
}

struct Target {
    std::uint16_t code;
    char32_t character;
};

std::vector<Target> BigFontTargets(const CodePageSet& set) {
    std::vector<Target> out;
    for (const auto& lead : set.leads) {
        for (int l = lead.first; l <= lead.second; ++l) {
            for (const auto& trail : set.trails) {
                for (int t = trail.first; t <= trail.second; ++t) {
                    const unsigned code = static_cast<unsigned>(l << 8 | t);
                    // The character the library's dispatch turns into the code:
                    // a code no character reaches gets no glyph.
                    const char32_t c = Text::BigFontCharacter(set.encodingClass, code);
                    if (c > 0x7F) {
                        out.push_back({static_cast<std::uint16_t>(code), c});
                    }
                }
            }
        }
    }
    return out;
}

std::vector<Target> UnicodeTargets(const OutlineFace& face, const OutlineSettings& s) {
    std::vector<std::pair<char32_t, char32_t>> ranges = s.ranges;
    if (ranges.empty()) ranges.push_back({0x20, 0xFFFF});
    std::vector<Target> out;
    for (const auto& r : ranges) {
        for (char32_t c = r.first; c <= r.second && c <= 0xFFFF; ++c) {
            // Control characters and surrogates are no glyphs. The space is
            // one: without it the engine draws its question mark.
            if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) continue;
            if (face.HasChar(c)) out.push_back({static_cast<std::uint16_t>(c), c});
        }
    }
    std::sort(out.begin(), out.end(), [](const Target& a, const Target& b) { return a.code < b.code; });
    out.erase(std::unique(out.begin(), out.end(), [](const Target& a, const Target& b) { return a.code == b.code; }),
              out.end());
    return out;
}

struct GridPoint {
    int x, y;
    bool operator==(const GridPoint& o) const { return x == o.x && y == o.y; }
};

// Appends a list entry by (dx, dy), cut into steps that fit a signed byte.
void AppendListMove(std::vector<int>& list, int dx, int dy) {
    while (dx != 0 || dy != 0) {
        const int steps = std::max(1, (std::max(std::abs(dx), std::abs(dy)) + 126) / 127);
        const int sx = dx / steps, sy = dy / steps;
        list.push_back(sx);
        list.push_back(sy);
        dx -= sx;
        dy -= sy;
    }
}

// The program of one glyph, its contours in grid units; the largest snapping
// error (grid units) goes to snap.
FontModel::Bytes GlyphProgram(const GlyphOutline& g, double scale, int divisor, FontModel::Dialect dialect,
                              double& snap) {
    Commands p;
    p.push_back({FontModel::Op::DivideScale, {divisor}, 0, {}});
    AppendOp(p, FontModel::Op::PenUp);
    GridPoint at{0, 0};
    for (const Contour& contour : g.contours) {
        std::vector<GridPoint> pts;
        for (const OutlinePoint& q : contour) {
            const GridPoint s{static_cast<int>(std::lround(q.x * scale)), static_cast<int>(std::lround(q.y * scale))};
            snap = std::max(snap, std::hypot(s.x - q.x * scale, s.y - q.y * scale));
            if (pts.empty() || !(pts.back() == s)) pts.push_back(s);
        }
        while (pts.size() > 1 && pts.back() == pts.front()) pts.pop_back();
        // Points on the straight line between their neighbours add nothing.
        std::vector<GridPoint> kept;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const GridPoint& a = kept.empty() ? pts.back() : kept.back();
            const GridPoint& b = pts[i];
            const GridPoint& c = pts[(i + 1) % pts.size()];
            const long cross = static_cast<long>(b.x - a.x) * (c.y - a.y) - static_cast<long>(b.y - a.y) * (c.x - a.x);
            const bool between = (b.x - a.x) * (c.x - b.x) >= 0 && (b.y - a.y) * (c.y - b.y) >= 0;
            if (pts.size() > 2 && cross == 0 && between) continue;
            kept.push_back(b);
        }
        if (kept.size() < 2) continue;
        AppendMove(p, kept[0].x - at.x, kept[0].y - at.y);
        AppendOp(p, FontModel::Op::PenDown);
        FontModel::Command list{FontModel::Op::DisplacementList, {}, 0, {}};
        for (std::size_t i = 1; i <= kept.size(); ++i) {
            const GridPoint& a = kept[i - 1];
            const GridPoint& b = kept[i % kept.size()];
            AppendListMove(list.operands, b.x - a.x, b.y - a.y);
        }
        p.push_back(list);
        AppendOp(p, FontModel::Op::PenUp);
        at = kept[0];
    }
    AppendMove(p, static_cast<int>(std::lround(g.advance * scale)) - at.x, -at.y);
    p.push_back({FontModel::Op::MultiplyScale, {divisor}, 0, {}});
    AppendOp(p, FontModel::Op::End);
    return FontModel::Assemble(p, dialect).bytes;
}

}  // namespace

std::vector<std::string> BigFontFileNames(int codePage) {
    const CodePageSet* set = FindSet(codePage);
    return set != nullptr ? set->names : std::vector<std::string>();
}

bool ConvertOutline(const OutlineSettings& s, const OutlineProgress& progress, FontModel::Bytes& font,
                    OutlineSummary& summary, std::string& error) {
    summary = OutlineSummary();
    const CodePageSet* set = nullptr;
    if (s.codePage != 0 && (set = FindSet(s.codePage)) == nullptr) {
        error = "no big font for code page " + std::to_string(s.codePage) + " (use 932, 936, 949 or 950)";
        return false;
    }
    if (s.emUnits < 1 || s.emUnits > 255 || !(s.tolerance > 0 && s.tolerance < 1)) {
        error = "the em takes 1 to 255 units and the tolerance lies between 0 and 1";
        return false;
    }
    OutlineFace face;
    if (!face.Open(s.path, s.faceIndex, error)) return false;

    FontModel::Font out;
    out.kind = set != nullptr ? FontModel::Kind::BigFont : FontModel::Kind::Unifont;
    out.header = FontModel::DefaultHeader(out.kind);
    if (set != nullptr) out.escapeRanges = set->escapes;
    const FontModel::Dialect dialect = FontModel::DialectOf(out.kind);
    const double em = face.UnitsPerEm();
    const double unitScale = s.emUnits / em;  // font units of the result per outline unit
    const int divisor = GridDivisor(s.emUnits, s.tolerance);
    const double gridScale = unitScale * divisor;
    FontModel::FontInfo info;
    info.name = s.name;
    // The library sizes text by the font's ascent, and users give the height
    // of the capitals: a Unicode font stores its cap height there, as the
    // bundled fonts do. A big font keeps the outline's ascent, which its
    // ideographs fill.
    const int above = set != nullptr ? face.Ascender() : face.CapHeight();
    info.above = std::max(1, std::min(255, static_cast<int>(std::lround(above * unitScale))));
    info.below = std::min(255, static_cast<int>(std::lround(face.Descender() * unitScale)));
    out.shapes.push_back(FontModel::MakeInfoShape(out.kind, info));

    const std::vector<Target> targets = set != nullptr ? BigFontTargets(*set) : UnicodeTargets(face, s);
    const std::size_t maxDefinition = set != nullptr ? kMaxGeneralDefinition : kMaxUnicodeDefinition;
    const double flatTolerance = s.tolerance * em / 2;  // half for the curves, the rest for the grid
    double deviation = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (progress && (i % 64 == 0)) progress(i, targets.size());
        GlyphOutline g;
        if (!face.Outline(targets[i].character, flatTolerance, g)) {
            ++summary.missing;
            continue;
        }
        double snap = 0;
        FontModel::Shape shape;
        shape.code = targets[i].code;
        shape.program = GlyphProgram(g, gridScale, divisor, dialect, snap);
        if (shape.program.size() + 1 > maxDefinition) {
            ++summary.tooLarge;
            continue;
        }
        // Grid units are 1 / (emUnits * divisor) of the em.
        deviation = std::max(deviation, g.flatness / em + snap / (s.emUnits * divisor));
        out.shapes.push_back(shape);
        ++summary.converted;
    }
    if (progress) progress(targets.size(), targets.size());
    if (out.kind == FontModel::Kind::Unifont && out.shapes.size() > 65535) {
        error = "more glyphs than a Unicode font holds (65535); choose fewer with --range";
        return false;
    }
    FontModel::BytesResult written = FontModel::WriteFont(out);
    if (!written.ok()) {
        error = written.error;
        return false;
    }
    if (out.kind == FontModel::Kind::BigFont && written.bytes.size() > FontModel::kStoreLimit) {
        error = "the big font would take " + std::to_string(written.bytes.size()) +
                " bytes, more than the library's store of " + std::to_string(FontModel::kStoreLimit) +
                "; choose a larger --tolerance";
        return false;
    }
    summary.deviation = deviation;
    summary.fileSize = written.bytes.size();
    font = std::move(written.bytes);
    return true;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
