#include "text/paragraph_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "text/block_placement.h"
#include "text/held_drawing.h"
#include "text/unicode_text.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

constexpr double kMaxLength = 1e12;
constexpr char32_t kOverscoreCode = 0x0305;
constexpr char32_t kUnderscoreCode = 0x0332;

Error Invalid(const std::string& message) { return Error{ErrorCode::kInvalidArgument, message, -1}; }

bool Length(double v, double low) { return std::isfinite(v) && v >= low && v <= kMaxLength; }

std::uint32_t Count(std::size_t n) { return static_cast<std::uint32_t>(n); }

// Justified CJK text stretches the gaps between its characters, as it has
// no spaces: Hangul jamo and syllables, the CJK and kana blocks,
// compatibility ideographs and forms, full-width forms, the supplementary
// ideographic planes.
bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Every paragraph drawn once from its own pen 0, into the scratch's
// geometry, glyphs, fill glyphs and paragraphs.
bool DrawParagraphs(FontData& f, std::u32string_view text, const Options& o, RunBudget& budget, ParagraphScratch& w,
                    Error& error) {
    SplitLines(text, w.paragraphs);
    w.chars.clear();
    w.sources.clear();
    w.toggles.clear();
    // The whole text's geometry is held raw until its lines are known, so
    // the geometry limit bounds it, measured or not.
    w.geometry.Keep(o.geometry_limit == 0 ? UINT64_MAX : o.geometry_limit);
    w.drawn.glyphs.clear();
    w.fill.clear();
    w.drawnParagraphs.clear();
    const char32_t* base = w.paragraphs.empty() ? text.data() : w.paragraphs.front().data();
    for (std::u32string_view view : w.paragraphs) {
        DrawnParagraph p;
        p.source = Count(view.data() - base);
        p.first = Count(w.drawn.glyphs.size());
        p.firstToggle = Count(w.toggles.size());
        ReadUnits(view, o.escapes, w.units);
        w.chars.clear();
        w.codes.clear();
        for (const TextUnit& u : w.units) {
            if (u.kind != TextUnit::Kind::kChar) {
                w.toggles.push_back(ScoreToggle{p.first + Count(w.chars.size()), u.kind});
                continue;
            }
            w.chars.push_back(u);
            w.codes.push_back(u.code);
            w.sources.push_back(p.source + u.source);
        }
        if (!DrawUnitsHeld(f, w.chars, w.geometry, budget, true, o.geometry_limit, w.drawn, error)) return false;
        FindLineBreaks(w.codes, w.breaks);
        for (std::size_t k = 0; k < w.chars.size(); ++k) {
            const RawGlyph& g = w.drawn.glyphs[p.first + k];
            const LineBreakClass cls = LineBreakClassOf(g.code);
            FillGlyph fg;
            fg.start = g.startX;
            fg.end = g.endX;
            fg.space = cls == LineBreakClass::kSP;
            fg.joins = cls == LineBreakClass::kCM || cls == LineBreakClass::kZWJ;
            // A mandatory break inside a paragraph (a line or paragraph
            // separator, a form feed) only allows one: the text's lines end
            // at line feeds and carriage returns, as without paragraphs.
            fg.breakBefore = w.breaks[k] != BreakKind::kNone;
            w.fill.push_back(fg);
        }
        p.end = Count(w.drawn.glyphs.size());
        p.endToggle = Count(w.toggles.size());
        w.drawnParagraphs.push_back(p);
    }
    return true;
}

// The widths lines may take, in font units of the block.
struct Rooms {
    double left = 0.0;   // the indent of every line
    double first = 0.0;  // the extra indent of a first line
    double width = std::numeric_limits<double>::infinity();
};

Rooms RoomsOf(const Paragraph& p, double scaleX) {
    Rooms r;
    r.left = p.left_indent / scaleX;
    r.first = p.first_indent / scaleX;
    if (p.width > 0.0) r.width = p.width / scaleX;
    return r;
}

// Breaks every drawn paragraph into lines; false when a word had to break.
bool FillParagraphs(const Rooms& r, ParagraphScratch& w) {
    w.lines.clear();
    bool whole = true;
    for (DrawnParagraph& p : w.drawnParagraphs) {
        p.firstLine = Count(w.lines.size());
        if (p.end == p.first) {
            w.lines.push_back(FilledLine{p.first, p.first, p.first, false});
        } else {
            FillLines(w.fill.data() + p.first, p.end - p.first, r.width - r.left - r.first, r.width - r.left,
                      w.filled);
            for (FilledLine l : w.filled) {
                l.first += p.first;
                l.visibleEnd += p.first;
                l.end += p.first;
                whole = whole && !l.forced;
                w.lines.push_back(l);
            }
        }
        p.endLine = Count(w.lines.size());
    }
    return whole;
}

// The lines over and under the text on one line: open ones start at the
// line's start, and every one still open stops at the line's visible end.
struct Scores {
    bool open[2] = {false, false};
    double startX[2] = {0.0, 0.0};
};

void CloseScoreAt(int which, double x, const ScoreLevels& levels, Scores& s, Recorder& geometry, RawLine& line) {
    RawGlyph g;
    g.code = which == 0 ? kOverscoreCode : kUnderscoreCode;
    g.startX = g.endX = x;
    g.firstSegment = Count(geometry.segments.size());
    g.firstArc = Count(geometry.arcs.size());
    g.firstCircle = Count(geometry.circles.size());
    const double level = which == 0 ? levels.over : levels.under;
    if (x != s.startX[which]) {
        geometry.segments.push_back(RawSegment{s.startX[which], level, x, level});
        geometry.kinds.push_back(0);
        g.segmentCount = 1;
    }
    line.glyphs.push_back(g);
}

struct LinePlan {
    double indent = 0.0;   // from the frame's left edge
    double room = 0.0;     // from the indent to the frame's right edge
    double natural = 0.0;  // the visible glyphs' width
    double share = 0.0;    // added at each stretchable place when justified
    double advance = 0.0;  // as laid out
    double offset = 0.0;   // of the line's start from the indent
};

// Builds line l of paragraph p in the scratch's line and placed geometry.
void BuildLine(const FontData& f, const Paragraph& para, const DrawnParagraph& p, std::uint32_t l, const Rooms& r,
               double frameWidth, ParagraphScratch& w, Scores& scores, LinePlan& plan) {
    const FilledLine& line = w.lines[l];
    const bool first = l == p.firstLine, last = l + 1 == p.endLine;
    plan = LinePlan();
    plan.indent = r.left + (first ? r.first : 0.0);
    plan.room = frameWidth - plan.indent;
    plan.natural = VisibleWidth(w.fill.data(), line);
    const bool justify =
        para.align == ParagraphAlign::kJustifyAll || (para.align == ParagraphAlign::kJustify && !last);
    // The places that stretch: spaces inside the line, and the gaps between
    // characters where one of the two is CJK.
    const auto stretchesAfter = [&](std::uint32_t k, bool seenInk) {
        return w.fill[k].space && seenInk && k < line.visibleEnd;
    };
    const auto stretchesBefore = [&](std::uint32_t k) {
        if (k == line.first || k >= line.visibleEnd) return false;
        const FillGlyph &a = w.fill[k - 1], &b = w.fill[k];
        return !a.space && !b.space && !b.joins && (IsCjk(w.drawn.glyphs[k - 1].code) || IsCjk(w.drawn.glyphs[k].code));
    };
    if (justify && plan.room > plan.natural) {
        std::uint32_t places = 0;
        bool seenInk = false;
        for (std::uint32_t k = line.first; k < line.visibleEnd; ++k) {
            if (stretchesBefore(k)) ++places;
            if (!w.fill[k].space) seenInk = true;
            if (stretchesAfter(k, seenInk)) ++places;
        }
        if (places > 0) plan.share = (plan.room - plan.natural) / places;
    }
    plan.advance = plan.share > 0.0 ? plan.room : plan.natural;
    if (plan.share == 0.0 && para.align == ParagraphAlign::kCenter) plan.offset = (plan.room - plan.natural) / 2.0;
    if (plan.share == 0.0 && para.align == ParagraphAlign::kRight) plan.offset = plan.room - plan.natural;

    w.line.glyphs.clear();
    w.shifts.clear();
    w.starts.clear();
    const double origin = w.fill[line.first < p.end ? line.first : p.first].start;
    double added = 0.0;
    bool seenInk = false;
    for (std::uint32_t k = line.first; k < line.end; ++k) {
        if (stretchesBefore(k)) added += plan.share;
        const RawGlyph& g = w.drawn.glyphs[k];
        RawGlyph placed = g;
        const double dx = added - origin;
        placed.startX = g.startX + dx;
        placed.endX = g.endX + dx;
        if (!w.fill[k].space) seenInk = true;
        if (stretchesAfter(k, seenInk)) {
            added += plan.share;
            placed.endX += plan.share;
        }
        w.shifts.push_back(dx);
        w.starts.push_back(placed.startX);
        w.line.glyphs.push_back(placed);
    }
    const double visibleEndX =
        line.visibleEnd > line.first ? w.line.glyphs[line.visibleEnd - 1 - line.first].endX : 0.0;
    const auto penAt = [&](std::uint32_t at) {
        return at < line.visibleEnd ? w.starts[at - line.first] : visibleEndX;
    };
    const ScoreLevels levels = ScoreLevelsOf(f);
    for (int which = 0; which < 2; ++which) scores.startX[which] = 0.0;
    for (std::uint32_t t = p.firstToggle; t < p.endToggle; ++t) {
        const ScoreToggle& toggle = w.toggles[t];
        const bool inLine = (toggle.at >= line.first && toggle.at < line.end) || (last && toggle.at == line.end) ||
                            (first && toggle.at < line.first);
        if (!inLine) continue;
        const int which = toggle.kind == TextUnit::Kind::kOverscore ? 0 : 1;
        const double x = toggle.at <= line.first ? 0.0 : penAt(toggle.at);
        if (scores.open[which]) {
            CloseScoreAt(which, x, levels, scores, w.geometry, w.line);
            scores.open[which] = false;
        } else {
            scores.open[which] = true;
            scores.startX[which] = x;
        }
    }
    for (int which = 0; which < 2; ++which) {
        if (scores.open[which]) CloseScoreAt(which, visibleEndX, levels, scores, w.geometry, w.line);
        if (last) scores.open[which] = false;
    }
    // Score lines are drawn where they lie.
    w.shifts.resize(w.line.glyphs.size(), 0.0);
    w.line.advance = plan.advance;
}

}  // namespace

bool IsPlain(const Paragraph& p) {
    return p.width == 0.0 && p.align == ParagraphAlign::kLeft && p.first_indent == 0.0 && p.left_indent == 0.0 &&
           p.space_before == 0.0 && p.space_after == 0.0 && p.exact_line_distance == 0.0;
}

Paragraph PlainAsParagraph(const Style& s) {
    Paragraph p;
    if (s.halign == HAlign::kCenter || s.halign == HAlign::kMiddle) p.align = ParagraphAlign::kCenter;
    if (s.halign == HAlign::kRight) p.align = ParagraphAlign::kRight;
    return p;
}

bool CheckParagraph(const Paragraph& p, const Style& s, Error& error) {
    if (!Length(p.width, 0.0)) {
        error = Invalid("the paragraph width must be a number of at least 0 (0: no wrapping)");
    } else if (!Length(p.left_indent, 0.0) || !Length(p.first_indent, -p.left_indent)) {
        error = Invalid("the indents must be numbers of at least 0 (the first line's down to -left_indent)");
    } else if (!Length(p.space_before, 0.0) || !Length(p.space_after, 0.0) || !Length(p.exact_line_distance, 0.0)) {
        error = Invalid("the paragraph spacing and line distance must be numbers of at least 0");
    } else if (static_cast<int>(p.align) < 0 || static_cast<int>(p.align) > static_cast<int>(ParagraphAlign::kJustifyAll)) {
        error = Invalid("unknown paragraph alignment");
    } else if (!IsPlain(p) && (s.halign == HAlign::kAligned || s.halign == HAlign::kFit)) {
        error = Invalid("aligned and fit text take no paragraph: their two points set the width");
    } else {
        return true;
    }
    return false;
}

bool DriveParagraphs(FontData& f, std::u32string_view text, const Style& s, const Paragraph& para, const Options& o,
                     std::uint64_t workLimit, ParagraphScratch& w, bool keepGeometry, Result& out,
                     std::vector<MeasuredLine>* measured, Error& error) {
    const double units = FontUnitsOfHeight(f);
    RunBudget budget;
    budget.limit = workLimit;
    budget.tabStop = o.tab_width * units;
    if (!DrawParagraphs(f, text, o, budget, w, error)) return false;
    const BlockMap map = MakeBlockMap(s, units, 0.0);
    const Rooms rooms = RoomsOf(para, map.scaleX);
    FillParagraphs(rooms, w);

    double frameWidth = rooms.width;
    if (para.width == 0.0) {
        frameWidth = 0.0;
        for (const DrawnParagraph& p : w.drawnParagraphs) {
            for (std::uint32_t l = p.firstLine; l < p.endLine; ++l) {
                const double indent = rooms.left + (l == p.firstLine ? rooms.first : 0.0);
                frameWidth = std::max(frameWidth, indent + VisibleWidth(w.fill.data(), w.lines[l]));
            }
        }
    }
    // Baselines down from the first, in font units of the block.
    const double pitch = para.exact_line_distance > 0.0 ? para.exact_line_distance / map.scaleY : s.line_spacing * units;
    const double between = (para.space_after + para.space_before) / map.scaleY;
    const std::size_t lineCount = w.lines.size();
    const double lastBaseline =
        -(pitch * static_cast<double>(lineCount - 1) + between * static_cast<double>(w.drawnParagraphs.size() - 1));
    const double descent = f.descent > 0 ? f.descent : 0.0;
    const double shift = VerticalShift(s, units, descent, lastBaseline);
    double frameX = 0.0;
    if (s.halign == HAlign::kCenter || s.halign == HAlign::kMiddle) frameX = -frameWidth / 2.0;
    if (s.halign == HAlign::kRight) frameX = -frameWidth;

    if (measured) measured->clear();
    double baseline = 0.0;
    LinePlan plan;
    for (std::size_t pi = 0; pi < w.drawnParagraphs.size(); ++pi) {
        const DrawnParagraph& p = w.drawnParagraphs[pi];
        if (pi > 0) baseline -= between;
        Scores scores;
        for (std::uint32_t l = p.firstLine; l < p.endLine; ++l) {
            if (l > 0) baseline -= pitch;
            BuildLine(f, para, p, l, rooms, frameWidth, w, scores, plan);
            const Point offset{frameX + plan.indent + plan.offset, baseline + shift};
            char32_t notFinite = 0;
            if (!AppendShiftedLine(f, map, FrameOf(map, s.position, offset), w.line, w.geometry, w.shifts.data(), l,
                                   keepGeometry, out, notFinite)) {
                error = NotFinite(notFinite);
                return false;
            }
            if (!measured) continue;
            const FilledLine& line = w.lines[l];
            const std::uint32_t paragraphEnd = p.source + Count(w.paragraphs[pi].size());
            MeasuredLine m;
            m.paragraph = Count(pi);
            m.first_char = l == p.firstLine ? p.source : w.sources[line.first];
            m.char_count = (l + 1 < p.endLine ? w.sources[w.lines[l + 1].first] : paragraphEnd) - m.first_char;
            m.paragraph_end = l + 1 == p.endLine;
            m.forced = line.forced;
            m.advance = out.lines.back().advance;
            m.advance_box = out.lines.back().advance_box;
            measured->push_back(m);
        }
    }
    return true;
}

bool FitParagraphHeight(FontData& f, std::u32string_view text, const Style& s, const Paragraph& para,
                        const Options& o, std::uint64_t workLimit, std::uint32_t maxLines, ParagraphScratch& w,
                        double& height, Error& error) {
    if (!(para.width > 0.0) || maxLines == 0) {
        error = Invalid("fitting needs a paragraph width and at least one line");
        return false;
    }
    const double units = FontUnitsOfHeight(f);
    RunBudget budget;
    budget.limit = workLimit;
    budget.tabStop = o.tab_width * units;
    if (!DrawParagraphs(f, text, o, budget, w, error)) return false;
    // Wrapping scales with the height: at height h a font unit is
    // h / units * width_factor drawing units along the baseline.
    const auto fits = [&](double h) {
        const Rooms rooms = RoomsOf(para, h / units * s.width_factor);
        if (!(rooms.width - rooms.left - std::max(rooms.first, 0.0) > 0.0)) return false;
        return FillParagraphs(rooms, w) && w.lines.size() <= maxLines;
    };
    double lo = para.width, hi = para.width;
    if (fits(lo)) {
        while (hi < kMaxLength && fits(hi)) hi *= 2.0;
        if (hi >= kMaxLength) {
            height = kMaxLength;
            return true;
        }
        lo = hi / 2.0;
    } else {
        while (lo > para.width * 1e-12 && !fits(lo)) lo /= 2.0;
        if (!fits(lo)) {
            error = Invalid("the text cannot fit: its indents leave no room, or it needs more lines at any height");
            return false;
        }
        hi = lo * 2.0;
    }
    while ((hi - lo) > lo * 1e-12) {
        const double mid = (lo + hi) / 2.0;
        (fits(mid) ? lo : hi) = mid;
    }
    height = lo;
    return true;
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
