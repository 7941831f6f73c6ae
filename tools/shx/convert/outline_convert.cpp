#include "convert/outline_convert.h"

#include <algorithm>
#include <cmath>

#include "convert/code_page_sets.h"
#include "convert/converted_font.h"
#include "convert/move_commands.h"
#include "convert/outline_face.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {


std::vector<CodeTarget> UnicodeTargets(const OutlineFace& face, const OutlineSettings& s) {
    std::vector<std::pair<char32_t, char32_t>> ranges = s.ranges;
    if (ranges.empty()) ranges.push_back({0x20, 0xFFFF});
    std::vector<CodeTarget> out;
    for (const auto& r : ranges) {
        for (char32_t c = r.first; c <= r.second && c <= 0xFFFF; ++c) {
            // Control characters and surrogates are no glyphs. The space is
            // one: without it the engine draws its question mark.
            if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) continue;
            if (face.HasChar(c)) out.push_back({static_cast<std::uint16_t>(c), c});
        }
    }
    std::sort(out.begin(), out.end(), [](const CodeTarget& a, const CodeTarget& b) { return a.code < b.code; });
    out.erase(std::unique(out.begin(), out.end(), [](const CodeTarget& a, const CodeTarget& b) { return a.code == b.code; }),
              out.end());
    return out;
}

struct GridPoint {
    int x, y;
    bool operator==(const GridPoint& o) const { return x == o.x && y == o.y; }
};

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

bool ConvertOutline(const OutlineSettings& s, const OutlineProgress& progress, FontModel::Bytes& font,
                    OutlineSummary& summary, std::string& error) {
    summary = OutlineSummary();
    const CodePageSet* set = nullptr;
    if (!CheckConversion(s.codePage, s.emUnits, s.tolerance, set, error)) return false;
    OutlineFace face;
    if (!face.Open(s.path, s.faceIndex, error)) return false;

    FontModel::Font out = NewConvertedFont(set);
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

    const std::vector<CodeTarget> targets = set != nullptr ? BigFontTargets(*set) : UnicodeTargets(face, s);
    const std::size_t maxDefinition = MaxDefinitionSize(out.kind);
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
    if (!WriteConvertedFont(out, font, error)) return false;
    summary.deviation = deviation;
    summary.fileSize = font.size();
    return true;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
