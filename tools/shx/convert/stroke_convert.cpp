#include "convert/stroke_convert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "convert/code_page_sets.h"
#include "convert/converted_font.h"
#include "convert/move_commands.h"
#include "convert/stroke_sources.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

constexpr char32_t kIdeographicSpace = 0x3000;

struct GridPoint {
    int x, y;
    bool operator==(const GridPoint& o) const { return x == o.x && y == o.y; }
};

// The character to ask a font for in place of c: a full-width form is drawn
// as its ASCII letter, centred in the cell, where the font has no glyph of
// its own for it.
char32_t FontFallback(char32_t c) { return c >= 0xFF01 && c <= 0xFF5E ? c - 0xFEE0 : 0; }

// The longest move of a displacement list entry is 127 units; source
// segments are cut into pieces a little shorter, so that snapping their ends
// never makes a longer one.
constexpr double kMaxPiece = 120;

// The points of a stroke on the grid, without repeats and without the points
// that lie on the straight line between their neighbours. Long segments are
// cut at points of the source line before snapping, so that every move fits
// one list entry and the pen stays within the snapping of the line.
std::vector<GridPoint> GridStroke(const Stroke& stroke, double scale, double shift, double& snap) {
    std::vector<StrokePoint> dense;
    for (std::size_t i = 0; i < stroke.size(); ++i) {
        const StrokePoint q{(stroke[i].x + shift) * scale, stroke[i].y * scale};
        if (!dense.empty()) {
            const StrokePoint a = dense.back();
            const int pieces = static_cast<int>(std::ceil(std::max(std::fabs(q.x - a.x), std::fabs(q.y - a.y)) / kMaxPiece));
            for (int k = 1; k < pieces; ++k) {
                dense.push_back({a.x + (q.x - a.x) * k / pieces, a.y + (q.y - a.y) * k / pieces});
            }
        }
        dense.push_back(q);
    }
    std::vector<GridPoint> pts;
    for (const StrokePoint& q : dense) {
        const GridPoint s{static_cast<int>(std::lround(q.x)), static_cast<int>(std::lround(q.y))};
        snap = std::max(snap, std::hypot(s.x - q.x, s.y - q.y));
        if (pts.empty() || !(pts.back() == s)) pts.push_back(s);
    }
    std::vector<GridPoint> kept;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        if (!kept.empty() && i + 1 < pts.size()) {
            const GridPoint& a = kept.back();
            const GridPoint& b = pts[i];
            const GridPoint& c = pts[i + 1];
            const long cross = static_cast<long>(b.x - a.x) * (c.y - a.y) - static_cast<long>(b.y - a.y) * (c.x - a.x);
            const bool between = (b.x - a.x) * (c.x - b.x) >= 0 && (b.y - a.y) * (c.y - b.y) >= 0;
            const bool fits = std::max(std::abs(c.x - a.x), std::abs(c.y - a.y)) <= 127;
            if (cross == 0 && between && fits) continue;
        }
        kept.push_back(pts[i]);
    }
    return kept;
}

// The program of one glyph: each stroke one pen-down run in order, then the
// pen to the advance on the baseline. shift moves the strokes right (ems).
FontModel::Bytes StrokeProgram(const StrokeGlyph& g, double shift, double advance, double scale, int divisor,
                               FontModel::Dialect dialect, double& snap) {
    Commands p;
    p.push_back({FontModel::Op::DivideScale, {divisor}, 0, {}});
    AppendOp(p, FontModel::Op::PenUp);
    GridPoint at{0, 0};
    for (const Stroke& stroke : g.strokes) {
        std::vector<GridPoint> pts = GridStroke(stroke, scale, shift, snap);
        if (pts.empty()) continue;
        // A stroke shorter than the grid still draws, as a dot one grid unit
        // long (a deliberate lengthening, not counted as a deviation).
        if (pts.size() == 1) pts.push_back({pts[0].x + 1, pts[0].y});
        AppendMove(p, pts[0].x - at.x, pts[0].y - at.y);
        AppendOp(p, FontModel::Op::PenDown);
        FontModel::Command list{FontModel::Op::DisplacementList, {}, 0, {}};
        for (std::size_t i = 1; i < pts.size(); ++i) AppendListMove(list.operands, pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
        p.push_back(list);
        AppendOp(p, FontModel::Op::PenUp);
        at = pts.back();
    }
    AppendMove(p, static_cast<int>(std::lround(advance * scale)) - at.x, -at.y);
    p.push_back({FontModel::Op::MultiplyScale, {divisor}, 0, {}});
    AppendOp(p, FontModel::Op::End);
    return FontModel::Assemble(p, dialect).bytes;
}

std::vector<CodeTarget> UnicodeTargets(const StrokeSource& first, const StrokeSettings& s) {
    std::vector<CodeTarget> out;
    auto add = [&out](char32_t c) {
        // Control characters and surrogates are no glyphs.
        if (c >= 0x20 && c <= 0xFFFF && (c < 0xD800 || c > 0xDFFF)) out.push_back({static_cast<std::uint16_t>(c), c});
    };
    // The space is one: without it the engine draws its question mark.
    add(0x20);
    if (s.ranges.empty()) {
        for (char32_t c : first.Characters()) add(c);
    }
    for (const auto& r : s.ranges) {
        for (char32_t c = r.first; c <= r.second && c <= 0xFFFF; ++c) add(c);
    }
    std::sort(out.begin(), out.end(), [](const CodeTarget& a, const CodeTarget& b) { return a.code < b.code; });
    out.erase(std::unique(out.begin(), out.end(), [](const CodeTarget& a, const CodeTarget& b) { return a.code == b.code; }),
              out.end());
    return out;
}

}  // namespace

bool ConvertStrokes(const StrokeSettings& s, const StrokeProgress& progress, FontModel::Bytes& font,
                    StrokeSummary& summary, std::string& error) {
    summary = StrokeSummary();
    const CodePageSet* set = nullptr;
    if (!CheckConversion(s.codePage, s.emUnits, s.tolerance, set, error)) return false;
    if (s.sources.empty()) {
        error = "no source given";
        return false;
    }
    std::vector<std::unique_ptr<StrokeSource>> sources;
    for (const std::string& path : s.sources) {
        sources.push_back(OpenStrokeSource(path, error));
        if (!sources.back()) return false;
        summary.sourceKinds.push_back(sources.back()->Kind());
    }
    summary.perSource.assign(sources.size(), 0);

    FontModel::Font out = NewConvertedFont(set);
    const FontModel::Dialect dialect = FontModel::DialectOf(out.kind);
    const int divisor = GridDivisor(s.emUnits, s.tolerance);
    const double gridScale = static_cast<double>(s.emUnits) * divisor;  // grid units per em
    FontModel::FontInfo info;
    info.name = s.name;
    // Above: the capitals' height, as the bundled Latin fonts give their
    // ascent, so that a height asked of a Unicode font made here means what
    // it means for them; below: the ideographic box's bottom.
    info.above = static_cast<int>(std::lround(kCapHeight * s.emUnits));
    info.below = static_cast<int>(std::lround((1 - kIdeographTop) * s.emUnits));
    out.shapes.push_back(FontModel::MakeInfoShape(out.kind, info));

    const std::vector<CodeTarget> targets = set != nullptr ? BigFontTargets(*set, true) : UnicodeTargets(*sources[0], s);
    const std::size_t maxDefinition = MaxDefinitionSize(out.kind);
    // Half the tolerance for the curves, the rest for the grid.
    const double flatTolerance = s.tolerance / 2;
    double deviation = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (progress && (i % 64 == 0)) progress(i, targets.size());
        StrokeOrigin origin{targets[i].code, targets[i].character, -1, 0};
        StrokeGlyph g;
        double shift = 0;
        double advance = 1;
        // Spaces are empty cells: the ideographic one an em wide, the other half that.
        if (targets[i].character == kIdeographicSpace || targets[i].character == 0x20) {
            origin.source = -2;
            if (targets[i].character == 0x20) advance = 0.5;
        }
        for (std::size_t k = 0; k < sources.size() && origin.source == -1; ++k) {
            char32_t c = targets[i].character;
            if (!sources[k]->Has(c)) {
                c = sources[k]->Proportional() ? FontFallback(c) : 0;
                if (c == 0 || !sources[k]->Has(c)) continue;
            }
            std::string why;
            if (!sources[k]->Glyph(c, flatTolerance, g, why)) {
                if (summary.unreadable++ == 0) summary.firstUnreadable = why;
                continue;
            }
            if (sources[k]->Proportional()) {
                // A font's glyph: centred in the cell of a big font, where every
                // double-byte character is full width, and of a full-width form;
                // elsewhere on its own advance.
                if (set != nullptr || c != targets[i].character) {
                    shift = (1 - g.advance) / 2;
                } else {
                    advance = g.advance;
                }
            }
            origin.source = static_cast<int>(k);
        }
        if (origin.source == -1) {
            ++summary.missing;
            summary.origins.push_back(origin);
            continue;
        }
        double snap = 0;
        FontModel::Shape shape;
        shape.code = targets[i].code;
        shape.program = StrokeProgram(g, shift, advance, gridScale, divisor, dialect, snap);
        if (shape.program.size() + 1 > maxDefinition) {
            ++summary.tooLarge;
            origin.source = -1;
            summary.origins.push_back(origin);
            continue;
        }
        origin.strokes = g.strokes.size();
        deviation = std::max(deviation, g.flatness + snap / gridScale);
        out.shapes.push_back(std::move(shape));
        if (origin.source >= 0) ++summary.perSource[static_cast<std::size_t>(origin.source)];
        summary.origins.push_back(origin);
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
