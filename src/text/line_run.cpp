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

// Appends the copy of a kept character placed from (x, y), piece by piece in
// the order they were drawn, and moves (x, y) on.
void AppendCopy(const GlyphCache& cache, const CachedGlyph& g, double& x, double& y, Recorder& sink) {
    const RawSegment* segment = cache.segments().data() + g.firstSegment;
    const RawArc* arc = cache.arcs().data() + g.firstArc;
    const RawCircle* circle = cache.circles().data() + g.firstCircle;
    const std::uint8_t* kind = cache.kinds().data() + (g.firstSegment + g.firstArc + g.firstCircle);
    const std::uint32_t pieces = g.segmentCount + g.arcCount + g.circleCount;
    for (std::uint32_t k = 0; k < pieces; ++k) {
        if (kind[k] == 0) {
            sink.Straight(x + segment->x0, y + segment->y0, x + segment->x1, y + segment->y1);
            ++segment;
        } else if (kind[k] == 1) {
            const shpoint3 centre(x + arc->cx, y + arc->cy, 0.0);
            sink.Arc(centre, shpoint3(centre.x + 1.0, centre.y, 0.0), shpoint3(0.0, 0.0, 1.0), arc->r, arc->start,
                     arc->end);
            ++arc;
        } else {
            sink.Circle(shpoint3(x + circle->cx, y + circle->cy, 0.0), circle->r, shpoint3(0.0, 0.0, 1.0));
            ++circle;
        }
    }
    x += g.advanceX;
    y += g.advanceY;
}

// Draws code from the pen (x, y) as its drawing alone from the origin: a
// copy kept in the font's cache, or that drawing made now; moves the pen on.
// False, nothing drawn, when the engine must draw the code where it stands
// (it is not in the state a line starts in).
bool DrawCopy(FontData& font, EngineRunner& runner, char32_t code, double& x, double& y, Recorder& sink,
              Recorder& alone, std::uint64_t& cost) {
    if (!gPlaceGlyphCopies || !runner.AtLineStartState()) return false;
    GlyphCache& cache = font.glyphCache;
    const CachedGlyph* g = nullptr;
    const GlyphCache::Known known = cache.Find(code, &g);
    if (known == GlyphCache::Known::kKept) {
        AppendCopy(cache, *g, x, y, sink);
        runner.SetPen(x, y);
        cost = g->cost;
        return true;
    }
    // Not kept: drawn from the origin all the same, so that every layout
    // draws it alike whatever was drawn before; kept now when it can be.
    const bool keep = known == GlyphCache::Known::kNotYet;
    double ax = 0.0, ay = 0.0;
    const EngineRunner::FromOrigin drawn =
        runner.DrawFromOrigin(code, x, y, alone, keep ? GlyphCache::kMaxPieces : 0, ax, ay, cost);
    if (drawn == EngineRunner::FromOrigin::kNotDrawn) return false;
    if (keep && (drawn != EngineRunner::FromOrigin::kKeepable || !cache.Keep(code, alone, ax, ay, cost)))
        cache.Refuse(code);
    return true;
}

// The units of a line drawn into sink and out, the score lines handled here
// and each character by drawChar(glyph, tab, x, y), which draws it from the
// pen (x, y), moves the pen on and returns its work.
template <class DrawChar>
LineEnd PlaceUnits(const FontData& font, const std::vector<TextUnit>& units, Recorder& sink, RunBudget& budget,
                   bool bounded, RawLine& out, DrawChar drawChar) {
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
            drawChar(g, true, x, y);
            budget.spent += 1;
        } else {
            const std::uint64_t cost = drawChar(g, false, x, y);
            // At least one unit a character, so that the limit bounds texts of
            // characters that cost the engine nothing, too.
            budget.spent += cost > 0 ? cost : 1;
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

}  // namespace

LineEnd DrawLine(FontData& font, const std::vector<TextUnit>& units, Recorder& sink, RunBudget& budget,
                 bool bounded, RawLine& out) {
    EngineRunner runner(font, sink);
    if (!runner.ok()) return LineEnd::kEngineFailed;
    Recorder alone;
    return PlaceUnits(font, units, sink, budget, bounded, out,
                      [&](RawGlyph& g, bool tab, double& x, double& y) -> std::uint64_t {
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

bool DrawCopiedLine(const FontData& font, const std::vector<TextUnit>& units, Recorder& sink, RunBudget& budget,
                    bool bounded, RawLine& out, LineEnd& end) {
    // Every character kept (so not missing) or a tab, the engine then never
    // needed; and a line starts in the engine's line-start state, which the
    // kept characters leave as it is.
    if (!gPlaceGlyphCopies) return false;
    const GlyphCache& cache = font.glyphCache;
    for (const TextUnit& u : units) {
        const CachedGlyph* g = nullptr;
        if (u.kind == TextUnit::Kind::kChar && !(u.code == kTab && budget.tabStop > 0.0) &&
            cache.Find(u.code, &g) != GlyphCache::Known::kKept)
            return false;
    }
    end = PlaceUnits(font, units, sink, budget, bounded, out,
                     [&](RawGlyph& g, bool tab, double& x, double& y) -> std::uint64_t {
                         if (tab) return 0;
                         const CachedGlyph* kept = nullptr;
                         cache.Find(g.code, &kept);
                         AppendCopy(cache, *kept, x, y, sink);
                         return kept->cost;
                     });
    return true;
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
