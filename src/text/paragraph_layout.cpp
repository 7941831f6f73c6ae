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

// Where a stack's parts and bar go, in font units of the text (cap height
// `units`): a fifth of the cap height around the parts, the bar (or the
// gap without one) at the middle of the capitals.
struct StackFrame {
    double width = 0.0;
    double upperX = 0.0, upperY = 0.0;
    double lowerX = 0.0, lowerY = 0.0;
    double barX0 = 0.0, barY0 = 0.0, barX1 = 0.0, barY1 = 0.0;
    bool bar = true;
};

StackFrame FrameOfStack(const Stack& stack, double units, double upperWidth, double lowerWidth) {
    const double k = kStackScale, pad = units / 10.0, middle = units / 2.0;
    StackFrame fr;
    const double up = upperWidth * k, low = lowerWidth * k;
    if (stack.kind == StackKind::kDiagonal) {
        // The upper part's cap line at the text's, the lower part's baseline
        // at the text's, a slanted bar from below the one to above the other.
        const double gap = units * 0.4;
        fr.upperX = pad;
        fr.upperY = units * (1.0 - k);
        fr.lowerX = pad + up + gap;
        fr.lowerY = 0.0;
        fr.barX0 = pad + up + gap * 0.1;
        fr.barY0 = -units * 0.1;
        fr.barX1 = pad + up + gap * 0.9;
        fr.barY1 = units * 1.1;
        fr.width = fr.lowerX + low + pad;
        return fr;
    }
    const double widest = std::max(up, low);
    fr.width = widest + 2.0 * pad;
    fr.upperX = pad + (widest - up) / 2.0;
    fr.lowerX = pad + (widest - low) / 2.0;
    fr.upperY = middle + pad;
    fr.lowerY = middle - pad - units * k;
    fr.bar = stack.kind == StackKind::kBar;
    fr.barX0 = pad / 2.0;
    fr.barX1 = fr.width - pad / 2.0;
    fr.barY0 = fr.barY1 = middle;
    return fr;
}

// The characters of a stack's part (checked as UTF-8 before), escapes read,
// score toggles left out.
void PartUnits(const std::string& part, bool escapes, std::vector<TextUnit>& out) {
    std::u32string cps;
    Error ignored;
    DecodeUtf8(part, cps, ignored);
    ReadUnits(cps, escapes, out);
    out.erase(std::remove_if(out.begin(), out.end(), [](const TextUnit& t) { return t.kind != TextUnit::Kind::kChar; }),
              out.end());
}

// Draws the drawn-so-far glyphs of one run or part, from pen 0, and gives
// them their place; a stack part's glyphs are moved by its place.
struct Drawer {
    FontData& f;
    const Options& o;
    RunBudget& budget;
    ParagraphScratch& w;
    Error& error;

    bool Draw(const std::vector<TextUnit>& units, const GlyphShift& place, std::uint32_t source,
              bool stackPart) {
        const std::size_t first = w.drawn.glyphs.size();
        if (!DrawUnitsHeld(f, units, w.geometry, budget, true, o.geometry_limit, w.drawn, error)) return false;
        for (std::size_t k = first; k < w.drawn.glyphs.size(); ++k) {
            RawGlyph& g = w.drawn.glyphs[k];
            g.startX = g.startX * place.scale + place.dx;
            g.endX = g.endX * place.scale + place.dx;
            g.startY = g.startY * place.scale + place.dy;
            g.endY = g.endY * place.scale + place.dy;
            w.places.push_back(place);
            w.sources.push_back(stackPart ? source : source + units[k - first].source);
            // A stack counts as a digit for breaking: it stays with its number.
            w.codes.push_back(stackPart ? U'0' : g.code);
        }
        return true;
    }
};

// Every paragraph drawn once from its own pen 0, into the scratch's
// geometry, glyphs, fill glyphs and paragraphs; a stack's parts drawn each
// on its own and placed in the stack.
bool DrawParagraphs(FontData& f, std::u32string_view text, const Options& o, const std::vector<Stack>& stacks,
                    RunBudget& budget, ParagraphScratch& w, Error& error) {
    SplitLines(text, w.paragraphs);
    w.sources.clear();
    w.toggles.clear();
    w.places.clear();
    w.stackSpans.clear();
    // The whole text's geometry is held raw until its lines are known, so
    // the geometry limit bounds it, measured or not.
    w.geometry.Keep(o.geometry_limit == 0 ? UINT64_MAX : o.geometry_limit);
    w.drawn.glyphs.clear();
    w.fill.clear();
    w.drawnParagraphs.clear();
    const double units = FontUnitsOfHeight(f);
    std::size_t nextStack = 0;
    Drawer drawer{f, o, budget, w, error};
    const char32_t* base = w.paragraphs.empty() ? text.data() : w.paragraphs.front().data();
    for (std::u32string_view view : w.paragraphs) {
        DrawnParagraph p;
        p.source = Count(view.data() - base);
        p.first = Count(w.drawn.glyphs.size());
        p.firstToggle = Count(w.toggles.size());
        ReadUnits(view, o.escapes, w.units);
        w.chars.clear();
        w.codes.clear();
        std::vector<bool> stackPart;  // per glyph of the paragraph: whether a part of a stack
        double pen = 0.0;             // where the next run starts
        const auto flush = [&]() {
            const std::size_t first = w.drawn.glyphs.size();
            if (!drawer.Draw(w.chars, GlyphShift{1.0, pen, 0.0}, p.source, false)) return false;
            if (w.drawn.glyphs.size() > first) pen = w.drawn.glyphs.back().endX;
            w.chars.clear();
            stackPart.resize(w.drawn.glyphs.size() - p.first, false);
            return true;
        };
        for (const TextUnit& u : w.units) {
            if (u.kind != TextUnit::Kind::kChar) {
                w.toggles.push_back(ScoreToggle{Count(w.drawn.glyphs.size() + w.chars.size()), u.kind});
                continue;
            }
            if (u.code != kStackPlace || nextStack >= stacks.size()) {
                w.chars.push_back(u);
                continue;
            }
            if (!flush()) return false;
            const Stack& stack = stacks[nextStack++];
            // Each part is drawn at the stack's scale, then placed by the widths it drew.
            std::vector<TextUnit> upperUnits, lowerUnits;
            PartUnits(stack.upper, o.escapes, upperUnits);
            PartUnits(stack.lower, o.escapes, lowerUnits);
            const std::size_t a = w.drawn.glyphs.size();
            if (!drawer.Draw(upperUnits, GlyphShift{kStackScale, 0.0, 0.0}, p.source + u.source, true)) return false;
            const std::size_t b = w.drawn.glyphs.size();
            if (!drawer.Draw(lowerUnits, GlyphShift{kStackScale, 0.0, 0.0}, p.source + u.source, true)) return false;
            const std::size_t c = w.drawn.glyphs.size();
            const double upperWidth = b > a ? w.drawn.glyphs[b - 1].endX / kStackScale : 0.0;
            const double lowerWidth = c > b ? w.drawn.glyphs[c - 1].endX / kStackScale : 0.0;
            const StackFrame fr = FrameOfStack(stack, units, upperWidth, lowerWidth);
            const auto move = [&](std::size_t from, std::size_t to, double x, double y) {
                for (std::size_t k = from; k < to; ++k) {
                    RawGlyph& g = w.drawn.glyphs[k];
                    g.startX += pen + x;
                    g.endX += pen + x;
                    g.startY += y;
                    g.endY += y;
                    w.places[k].dx += pen + x;
                    w.places[k].dy += y;
                }
            };
            move(a, b, fr.upperX, fr.upperY);
            move(b, c, fr.lowerX, fr.lowerY);
            if (fr.bar) {
                RawGlyph bar;
                bar.code = stack.kind == StackKind::kDiagonal ? 0x2044 : 0x2015;
                bar.startX = pen;
                bar.endX = pen + fr.width;
                bar.firstSegment = w.geometry.SegmentsSeen();
                bar.firstArc = w.geometry.ArcsSeen();
                bar.firstCircle = w.geometry.CirclesSeen();
                w.geometry.Straight(pen + fr.barX0, fr.barY0, pen + fr.barX1, fr.barY1);
                if (w.geometry.overflowed()) {
                    error = GeometryLimitReached(o.geometry_limit);
                    return false;
                }
                bar.segmentCount = 1;
                w.drawn.glyphs.push_back(bar);
                w.places.push_back(GlyphShift());
                w.sources.push_back(p.source + u.source);
                w.codes.push_back(U'0');
            }
            stackPart.resize(w.drawn.glyphs.size() - p.first, true);
            // Every glyph of the stack spans the whole stack, so that lines
            // measure it as one piece.
            for (std::size_t k = a; k < w.drawn.glyphs.size(); ++k) stackPart[k - p.first] = true;
            w.stackSpans.resize(w.drawn.glyphs.size(), {0.0, 0.0});
            for (std::size_t k = a; k < w.drawn.glyphs.size(); ++k) w.stackSpans[k] = {pen, pen + fr.width};
            pen += fr.width;
        }
        if (!flush()) return false;
        w.stackSpans.resize(w.drawn.glyphs.size(), {0.0, 0.0});
        FindLineBreaks(w.codes, w.breaks);
        for (std::size_t k = 0; k < w.codes.size(); ++k) {
            const std::size_t gi = p.first + k;
            const RawGlyph& g = w.drawn.glyphs[gi];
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
            if (stackPart[k]) {
                fg.space = false;
                fg.start = w.stackSpans[gi].first;
                fg.end = w.stackSpans[gi].second;
                // Only before its first glyph may a line break.
                if (k > 0 && stackPart[k - 1] && w.stackSpans[gi - 1] == w.stackSpans[gi]) {
                    fg.joins = true;
                    fg.breakBefore = false;
                }
            }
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
        GlyphShift shift = w.places[k];
        shift.dx += dx;
        if (!w.fill[k].space) seenInk = true;
        if (stretchesAfter(k, seenInk)) {
            added += plan.share;
            placed.endX += plan.share;
        }
        w.shifts.push_back(shift);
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
    w.shifts.resize(w.line.glyphs.size(), GlyphShift());
    w.line.advance = plan.advance;
}

}  // namespace

bool CheckStacks(const std::vector<Stack>& stacks, Error& error) {
    std::u32string cps;
    for (const Stack& stack : stacks) {
        const int kind = static_cast<int>(stack.kind);
        if (kind < 0 || kind > static_cast<int>(StackKind::kTolerance)) {
            error = Invalid("unknown stack kind");
            return false;
        }
        for (const std::string* part : {&stack.upper, &stack.lower}) {
            if (!DecodeUtf8(*part, cps, error)) {
                error.message = "a stack's part: " + error.message;
                return false;
            }
        }
    }
    return true;
}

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

bool DriveParagraphs(FontData& f, std::u32string_view text, const Style& s, const Paragraph& para,
                     const std::vector<Stack>& stacks, const Options& o, std::uint64_t workLimit,
                     ParagraphScratch& w, bool keepGeometry, Result& out, std::vector<MeasuredLine>* measured,
                     Error& error) {
    const double units = FontUnitsOfHeight(f);
    RunBudget budget;
    budget.limit = workLimit;
    budget.tabStop = o.tab_width * units;
    if (!DrawParagraphs(f, text, o, stacks, budget, w, error)) return false;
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
    if (!DrawParagraphs(f, text, o, std::vector<Stack>(), budget, w, error)) return false;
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
