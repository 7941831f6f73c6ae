#include "text/line_run.h"

#include <cmath>

#include "text/glyph_cache.h"

namespace Vorn {
namespace SHX {
namespace Text {

ScoreLevels ScoreLevelsOf(const FontData& font) {
    // A fifth of the cap height clear of the capitals and of the descenders.
    const double units = FontUnitsOfHeight(font);
    const double gap = units / 5.0;
    return ScoreLevels{units + gap, -(static_cast<double>(font.descent > 0 ? font.descent : 0) + gap)};
}

namespace {

constexpr char32_t kTab = U'\t';
constexpr char32_t kOverscoreCode = 0x0305;
constexpr char32_t kUnderscoreCode = 0x0332;

std::uint32_t Count(std::size_t n) { return static_cast<std::uint32_t>(n); }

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
    g.firstSegment = Count(sink.segments.size());
    g.firstArc = Count(sink.arcs.size());
    g.firstCircle = Count(sink.circles.size());
    if (penX != s.startX) {
        sink.segments.push_back(RawSegment{s.startX, level, penX, level});
        sink.kinds.push_back(0);
        g.segmentCount = 1;
    }
    out.glyphs.push_back(g);
}

// Appends the copy of g placed from (x, y), and moves (x, y) on.
void AppendCopy(const GlyphCache& cache, const CachedGlyph& glyph, double& x, double& y, Recorder& sink) {
    const CachedGlyph* g = &glyph;
    for (std::uint32_t k = 0; k < g->segmentCount; ++k) {
        const RawSegment& q = cache.segments()[g->firstSegment + k];
        sink.segments.push_back(RawSegment{x + q.x0, y + q.y0, x + q.x1, y + q.y1});
    }
    for (std::uint32_t k = 0; k < g->arcCount; ++k) {
        const RawArc& q = cache.arcs()[g->firstArc + k];
        sink.arcs.push_back(RawArc{x + q.cx, y + q.cy, q.r, q.start, q.end});
    }
    for (std::uint32_t k = 0; k < g->circleCount; ++k) {
        const RawCircle& q = cache.circles()[g->firstCircle + k];
        sink.circles.push_back(RawCircle{x + q.cx, y + q.cy, q.r});
    }
    const auto kinds = cache.kinds().begin() + (g->firstSegment + g->firstArc + g->firstCircle);
    sink.kinds.insert(sink.kinds.end(), kinds, kinds + (g->segmentCount + g->arcCount + g->circleCount));
    x += g->advanceX;
    y += g->advanceY;
}

// Draws code from the pen (x, y) as a copy of its drawing alone from the
// origin, kept in the font's cache (made now if it was not there); moves the
// pen on. False, nothing drawn, when the code must be drawn by the engine.
bool DrawCopy(FontData& font, EngineRunner& runner, char32_t code, double& x, double& y, Recorder& sink,
              Recorder& alone, std::uint64_t& cost) {
    if (!gPlaceGlyphCopies || !runner.AtLineStartState()) return false;
    GlyphCache& cache = font.glyphCache;
    const CachedGlyph* g = nullptr;
    GlyphCache::Known known = cache.Find(code, &g);
    if (known == GlyphCache::Known::kNotYet) {
        double ax = 0.0, ay = 0.0;
        std::uint64_t spent = 0;
        if (runner.DrawAlone(code, alone, ax, ay, spent) && cache.Keep(code, alone, ax, ay, spent)) {
            known = cache.Find(code, &g);
        } else {
            cache.Refuse(code);
            return false;
        }
    }
    if (known != GlyphCache::Known::kKept) return false;
    AppendCopy(cache, *g, x, y, sink);
    runner.SetPen(x, y);
    cost = g->cost;
    return true;
}

// Places DrawLine's next character from the kept units: a tab moves to the
// next stop; otherwise DrawChar draws it from (x, y) and moves them on.
// Appends the character to out; false when the budget ran out.
template <class DrawChar>
bool PlaceUnit(char32_t code, double& x, double& y, Recorder& sink, RunBudget& budget, RawLine& out,
               DrawChar drawChar) {
    RawGlyph g;
    g.code = code;
    g.startX = x;
    g.startY = y;
    g.firstSegment = Count(sink.segments.size());
    g.firstArc = Count(sink.arcs.size());
    g.firstCircle = Count(sink.circles.size());
    if (code == kTab && budget.tabStop > 0.0) {
        // The next stop strictly beyond the pen.
        x = (std::floor(x / budget.tabStop + 1e-9) + 1.0) * budget.tabStop;
        budget.spent += 1;
        drawChar(g, true);
    } else {
        // At least one unit a character, so that the limit bounds texts of
        // characters that cost the engine nothing, too.
        const std::uint64_t cost = drawChar(g, false);
        budget.spent += cost > 0 ? cost : 1;
    }
    g.endX = x;
    g.endY = y;
    g.segmentCount = Count(sink.segments.size()) - g.firstSegment;
    g.arcCount = Count(sink.arcs.size()) - g.firstArc;
    g.circleCount = Count(sink.circles.size()) - g.firstCircle;
    out.glyphs.push_back(g);
    return !budget.Exceeded();
}

// The units of a line, the score lines' toggles handled here and each
// character by PlaceUnit; false when the budget ran out.
template <class DrawChar>
bool PlaceUnits(const FontData& font, const std::vector<TextUnit>& units, Recorder& sink, RunBudget& budget,
                RawLine& out, DrawChar drawChar) {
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
        if (!PlaceUnit(u.code, x, y, sink, budget, out, [&](RawGlyph& g, bool tab) { return drawChar(g, tab, x, y); }))
            return false;
    }
    CloseScore(over, levels.over, kOverscoreCode, x, y, sink, out);
    CloseScore(under, levels.under, kUnderscoreCode, x, y, sink, out);
    out.advance = x;
    return true;
}

}  // namespace

bool DrawLine(FontData& font, const std::vector<TextUnit>& units, Recorder& sink, RunBudget& budget,
              RawLine& out, bool& engineFailed) {
    engineFailed = false;
    EngineRunner runner(font, sink);
    if (!runner.ok()) {
        engineFailed = true;
        return false;
    }
    Recorder alone;
    return PlaceUnits(font, units, sink, budget, out, [&](RawGlyph& g, bool tab, double& x, double& y) -> std::uint64_t {
        if (tab) {
            runner.SetPen(x, y);
            return 0;
        }
        g.missing = !HasGlyphLocked(font, g.code);
        // A character without a glyph gets the engines' fallback drawn
        // directly, which also keeps codes they cannot take (0, beyond
        // 16 bits, the private-use block of big fonts) away from them.
        std::uint64_t cost = 0;
        if (g.missing || !DrawCopy(font, runner, g.code, x, y, sink, alone, cost)) {
            cost = g.missing ? runner.DrawFallback() : runner.Draw(g.code);
            runner.Pen(x, y);
        }
        return cost;
    });
}

CopiedLine DrawCopiedLine(const FontData& font, const std::vector<TextUnit>& units, Recorder& sink,
                          RunBudget& budget, RawLine& out) {
    // Every character kept (so not missing) or a tab, the engine then never
    // needed; and a line starts in the engine's line-start state, which the
    // kept characters leave as it is.
    const GlyphCache& cache = font.glyphCache;
    if (!gPlaceGlyphCopies) return CopiedLine::kNeedsEngine;
    for (const TextUnit& u : units) {
        const CachedGlyph* g = nullptr;
        if (u.kind == TextUnit::Kind::kChar && !(u.code == kTab && budget.tabStop > 0.0) &&
            cache.Find(u.code, &g) != GlyphCache::Known::kKept)
            return CopiedLine::kNeedsEngine;
    }
    const bool within = PlaceUnits(font, units, sink, budget, out,
                                   [&](RawGlyph& g, bool tab, double& x, double& y) -> std::uint64_t {
                                       if (tab) return 0;
                                       const CachedGlyph* kept = nullptr;
                                       cache.Find(g.code, &kept);
                                       AppendCopy(cache, *kept, x, y, sink);
                                       return kept->cost;
                                   });
    return within ? CopiedLine::kDrawn : CopiedLine::kWorkLimit;
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
