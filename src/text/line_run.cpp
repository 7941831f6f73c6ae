#include "text/line_run.h"

#include <cmath>

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

constexpr char32_t kTab = U'\t';
constexpr char32_t kOverscoreCode = 0x0305;
constexpr char32_t kUnderscoreCode = 0x0332;

// An open line over or under the text, from where it started to the pen.
struct ScoreLine {
    bool open = false;
    double startX = 0.0;
};

void CloseScore(ScoreLine& s, double level, char32_t code, double penX, double penY, Recorder& sink,
                RawLine& out) {
    if (!s.open) return;
    s.open = false;
    RawGlyph g;
    g.code = code;
    g.startX = g.endX = penX;
    g.startY = g.endY = penY;
    g.firstSegment = sink.SegmentsSeen();
    g.firstArc = sink.ArcsSeen();
    g.firstCircle = sink.CirclesSeen();
    sink.ink = Box();
    if (penX != s.startX) {
        sink.Straight(s.startX, level, penX, level);
        g.segmentCount = 1;
    }
    g.ink = sink.ink;
    out.glyphs.push_back(g);
}

}  // namespace

ScoreLevels ScoreLevelsOf(const FontData& font) {
    // A fifth of the cap height clear of the capitals and of the descenders.
    const double units = FontUnitsOfHeight(font);
    const double gap = units / 5.0;
    return ScoreLevels{units + gap, -(static_cast<double>(font.descent > 0 ? font.descent : 0) + gap)};
}

LineEnd DrawLine(FontData& font, const std::vector<TextUnit>& units, Recorder& sink, RunBudget& budget,
                 bool bounded, RawLine& out) {
    EngineRunner runner(font, sink);
    if (!runner.ok()) return LineEnd::kEngineFailed;
    const ScoreLevels levels = ScoreLevelsOf(font);
    ScoreLine over, under;
    double x = 0.0, y = 0.0;
    for (const TextUnit& u : units) {
        if (u.kind != TextUnit::Kind::kChar) {
            ScoreLine& s = u.kind == TextUnit::Kind::kOverscore ? over : under;
            if (s.open) {
                CloseScore(s, u.kind == TextUnit::Kind::kOverscore ? levels.over : levels.under,
                           u.kind == TextUnit::Kind::kOverscore ? kOverscoreCode : kUnderscoreCode, x, y, sink,
                           out);
            } else {
                s.open = true;
                s.startX = x;
            }
            continue;
        }
        RawGlyph g;
        g.code = u.code;
        g.startX = x;
        g.startY = y;
        g.firstSegment = sink.SegmentsSeen();
        g.firstArc = sink.ArcsSeen();
        g.firstCircle = sink.CirclesSeen();
        sink.ink = Box();
        if (u.code == kTab && budget.tabStop > 0.0) {
            // The next stop strictly beyond the pen.
            x = (std::floor(x / budget.tabStop + 1e-9) + 1.0) * budget.tabStop;
            runner.SetPen(x, y);
            budget.spent += 1;
        } else {
            g.missing = !HasGlyphLocked(font, u.code);
            // A character without a glyph gets the engines' fallback drawn
            // directly, which also keeps codes they cannot take (0, beyond
            // 16 bits, the private-use block of big fonts) away from them.
            const std::uint64_t cost = g.missing ? runner.DrawFallback() : runner.Draw(u.code);
            // At least one unit a character, so that the limit bounds texts of
            // characters that cost the engine nothing, too.
            budget.spent += cost > 0 ? cost : 1;
            runner.Pen(x, y);
        }
        g.endX = x;
        g.endY = y;
        g.segmentCount = sink.SegmentsSeen() - g.firstSegment;
        g.arcCount = sink.ArcsSeen() - g.firstArc;
        g.circleCount = sink.CirclesSeen() - g.firstCircle;
        g.ink = sink.ink;
        out.glyphs.push_back(g);
        if (budget.Exceeded()) return LineEnd::kWorkLimit;
        if (bounded && sink.overflowed()) return LineEnd::kGeometryLimit;
        if (sink.not_finite() || !std::isfinite(x) || !std::isfinite(y)) return LineEnd::kNotFinite;
    }
    CloseScore(over, levels.over, kOverscoreCode, x, y, sink, out);
    CloseScore(under, levels.under, kUnderscoreCode, x, y, sink, out);
    out.advance = x;
    return LineEnd::kDone;
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
