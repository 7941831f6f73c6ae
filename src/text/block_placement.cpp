/*
 * Turns a style into one linear map for a whole block of text, derives a frame for each line from
 * it, and copies the line's recorded geometry through that frame into a Result. The map has to be
 * made first, and for aligned and fitted text it needs the widest advance, so the lines must be
 * measured before. Justification is worked out in font units and goes through the map together
 * with the line's offset; the insertion point is added afterwards in drawing coordinates. Plain
 * and shifted lines share one template, which also widens the result's boxes and collects its
 * missing characters.
 */
#include "text/block_placement.h"

#include <algorithm>
#include <cmath>

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegree = kPi / 180.0;

// These two modes take their direction from the second point instead of the style's rotation, and
// their lines start at x = 0 in LineOffset.
bool UsesSecondPoint(HAlign h) { return h == HAlign::kAligned || h == HAlign::kFit; }

// Where line `index` starts, in font units of the block (before the map).
Point LineOffset(const Style& s, const FontData& f, double unitsPerHeight, std::size_t index, std::size_t count,
                 double advance) {
    const double pitch = s.line_spacing * unitsPerHeight;
    const double descent = f.descent > 0 ? f.descent : 0.0;
    double x = 0.0;
    switch (s.halign) {
        case HAlign::kCenter:
        case HAlign::kMiddle: x = -advance / 2.0; break;
        case HAlign::kRight: x = -advance; break;
        default: break;
    }
    // The count must be at least 1: the subtraction is unsigned and would wrap at 0.
    const double lastBaseline = -pitch * static_cast<double>(count - 1);
    // With 20 units per height, spacing 1.5 and three lines, the pitch is 30 and the baselines lie
    // at 0, -30 and -60 before the vertical shift.
    return Point{x, -pitch * static_cast<double>(index) + VerticalShift(s, unitsPerHeight, descent, lastBaseline)};
}

}  // namespace

double VerticalShift(const Style& s, double unitsPerHeight, double descent, double lastBaseline) {
    // Horizontal kMiddle centres the block vertically too, whatever the style's valign says.
    const VAlign v = s.halign == HAlign::kMiddle ? VAlign::kMiddle : s.valign;
    switch (v) {
        // With a last baseline at -60 and a descent of 5 the shift is 65, which puts the lowest
        // edge of the block on the insertion point.
        case VAlign::kBottom: return -(lastBaseline - descent);
        // Halves the sum of the block's top and bottom edges: 20 and -65 give a shift of 22.5, so
        // the block reaches from 42.5 to -42.5.
        case VAlign::kMiddle: return -(unitsPerHeight + lastBaseline - descent) / 2.0;
        case VAlign::kTop: return -unitsPerHeight;
        default: return 0.0;
    }
}

LineFrame FrameOf(const BlockMap& m, const Point& position, const Point& offset) {
    LineFrame f;
    f.map = m.linear;
    // The offset goes through the map without slant; with the slant, each lower line would also
    // start further to one side.
    const Point moved = m.unslanted.Linear(offset.x, offset.y);
    f.map.tx = position.x + moved.x;
    f.map.ty = position.y + moved.y;
    f.round = m.round;
    f.scale = m.scaleX;
    f.turn = m.turn;
    f.mirrored = m.mirrored;
    return f;
}

// The height in font units must not be zero, nor the width factor for kAligned, as both are
// divisors.
BlockMap MakeBlockMap(const Style& s, double unitsPerHeight, double widest) {
    double scaleY = s.height / unitsPerHeight;
    double scaleX = scaleY * s.width_factor;
    double rotation = s.rotation * kDegree;
    if (UsesSecondPoint(s.halign)) {
        const double dx = s.second.x - s.position.x, dy = s.second.y - s.position.y;
        const double length = std::hypot(dx, dy);
        rotation = std::atan2(dy, dx);
        // A text without width keeps the scales from the style's height, but still turns towards
        // the second point.
        if (widest > 0.0) {
            const double fitted = length / widest;  // drawing units per font unit along the baseline
            // kAligned keeps the letters' proportions and lets the height follow; kFit keeps the
            // height and changes only the width. For a length of 100, a widest line of 50 and a
            // width factor of 0.8, both get scaleX 2, and kAligned gets scaleY 2.5.
            if (s.halign == HAlign::kAligned) {
                scaleY = fitted / s.width_factor;
                scaleX = fitted;
            } else {
                scaleX = fitted;
            }
        }
    }
    const double slant = std::tan(s.oblique * kDegree);
    // Scale, then slant, then mirror about the insertion point, then turn.
    const double a00 = scaleX, a01 = slant * scaleY, a11 = scaleY;
    const double mx = s.backward ? -1.0 : 1.0, my = s.upside_down ? -1.0 : 1.0;
    // The lower left element is zero up to here, so the rotation below has no term for it.
    const double b00 = mx * a00, b01 = mx * a01, b11 = my * a11;
    const double c = std::cos(rotation), sn = std::sin(rotation);
    BlockMap m;
    m.linear.m00 = c * b00;
    m.linear.m01 = c * b01 - sn * b11;
    m.linear.m10 = sn * b00;
    m.linear.m11 = sn * b01 + c * b11;
    m.unslanted = m.linear;
    // The slant enters only through b01, so leaving that term out of the second column removes it
    // and the first column stays the same.
    m.unslanted.m01 = -sn * b11;
    m.unslanted.m11 = c * b11;
    m.scaleX = scaleX;
    m.scaleY = scaleY;
    // The comparison is exact on purpose of equality: a width factor of 1 gives scaleX the very
    // same double as scaleY.
    m.round = scaleX == scaleY && slant == 0.0;
    // An arc's angle t becomes rotation + t, mirrored: rotation + pi - t
    // (backward), rotation - t (upside down), rotation + pi + t (both).
    m.mirrored = s.backward != s.upside_down;
    // Upside down adds no half turn, as the mirrored flag alone reverses the angle. With rotation
    // 0, a backward arc angle of 30 degrees lands at 180 - 30 = 150.
    m.turn = rotation + (s.backward ? kPi : 0.0);
    return m;
}

LineFrame LineFrameOf(const BlockMap& m, const Style& s, const FontData& f, std::size_t index, std::size_t count,
                      double advance) {
    return FrameOf(m, s.position, LineOffset(s, f, FontUnitsOfHeight(f), index, count, advance));
}

void MergeMissing(std::vector<char32_t>& into, const std::vector<char32_t>& from) {
    for (char32_t c : from) {
        if (std::find(into.begin(), into.end(), c) == into.end()) into.push_back(c);
    }
}

namespace {

// Room for n more elements, growing geometrically over many lines.
template <class T>
void MakeRoom(std::vector<T>& v, std::size_t n) {
    const std::size_t need = v.size() + n;
    // Reserving just the need would reallocate for nearly every line. With size 90, capacity 100
    // and 20 more elements, 200 are reserved rather than 110.
    if (need > v.capacity()) v.reserve(std::max(need, 2 * v.capacity()));
}

// With kShifted each glyph's geometry first moves by shifts[glyph] along the
// baseline; without, the geometry is placed as recorded.
template <bool kShifted>
bool AppendPlaced(const FontData& f, const BlockMap& m, const LineFrame& frame, const RawLine& raw,
                  const Recorder& geometry, const GlyphShift* shifts, std::uint32_t index, bool keepGeometry, Result& r,
                  char32_t& notFinite) {
    const double units = FontUnitsOfHeight(f);
    // A negative descent counts as 0, as in LineOffset, so the advance box agrees with the
    // vertical placement.
    const double descent = f.descent > 0 ? f.descent : 0.0;
    Line line;
    line.origin = frame.map.Apply(0.0, 0.0);
    line.advance = std::fabs(raw.advance) * m.scaleX;
    line.first_glyph = static_cast<std::uint32_t>(r.glyphs.size());
    // All four corners are mapped because a turned or slanted line can have its extremes at any of
    // them.
    for (const Point& corner :
         {Point{0.0, -descent}, Point{raw.advance, -descent}, Point{0.0, units}, Point{raw.advance, units}}) {
        const Point p = frame.map.Apply(corner.x, corner.y);
        AddPoint(line.advance_box, p.x, p.y);
    }
    if (keepGeometry && !geometry.folded()) {
        // Room for the line's geometry at once, rather than growing towards it.
        MakeRoom(r.segments, geometry.segments.size());
        MakeRoom(r.arcs, geometry.arcs.size());
        MakeRoom(r.circles, geometry.circles.size());
    }
    MakeRoom(r.glyphs, raw.glyphs.size());
    for (std::size_t n = 0; n < raw.glyphs.size(); ++n) {
        const RawGlyph& rg = raw.glyphs[n];
        // Without kShifted the shifts pointer may be null and is not read.
        const GlyphShift shift = kShifted ? shifts[n] : GlyphShift();
        const double sc = shift.scale, dx = shift.dx, dy = shift.dy;
        Glyph g;
        g.code = rg.code;
        g.line = index;
        g.missing = rg.missing ? 1 : 0;
        g.origin = frame.map.Apply(rg.startX, rg.startY);
        g.advance = (rg.endX - rg.startX) * m.scaleX;
        // The indexes are taken before the glyph's own pieces are appended, so they point at its
        // first piece in the result.
        if (keepGeometry) {
            g.first_segment = static_cast<std::uint32_t>(r.segments.size());
            g.first_arc = static_cast<std::uint32_t>(r.arcs.size());
            g.first_circle = static_cast<std::uint32_t>(r.circles.size());
        }
        // The pen and advance are checked even for a glyph that draws nothing.
        bool finite = IsFinite(g.origin) && std::isfinite(g.advance);
        if (geometry.folded()) {
            g.ink = rg.ink;
        } else {
            for (std::uint32_t k = 0; k < rg.segmentCount; ++k) {
                const RawSegment& q = geometry.segments[rg.firstSegment + k];
                // Scaling comes before the move: x = 10 with scale 0.5 and dx 3 goes to 8. Arcs
                // and circles below scale their radius as well; arc angles stay, since the scale
                // is the same in both directions.
                const Segment seg = kShifted
                                        ? Segment{frame.map.Apply(q.x0 * sc + dx, q.y0 * sc + dy),
                                                  frame.map.Apply(q.x1 * sc + dx, q.y1 * sc + dy)}
                                        : Segment{frame.map.Apply(q.x0, q.y0), frame.map.Apply(q.x1, q.y1)};
                finite = finite && IsFinite(seg);
                AddSegment(g.ink, seg);
                if (keepGeometry) r.segments.push_back(seg);
            }
            for (std::uint32_t k = 0; k < rg.arcCount; ++k) {
                const RawArc& q = geometry.arcs[rg.firstArc + k];
                const Arc a = kShifted ? PlaceArc(frame, q.cx * sc + dx, q.cy * sc + dy, q.r * sc, q.start, q.end)
                                       : PlaceArc(frame, q.cx, q.cy, q.r, q.start, q.end);
                finite = finite && IsFinite(a);
                AddArc(g.ink, a);
                if (keepGeometry) r.arcs.push_back(a);
            }
            for (std::uint32_t k = 0; k < rg.circleCount; ++k) {
                const RawCircle& q = geometry.circles[rg.firstCircle + k];
                const Circle c = kShifted ? PlaceCircle(frame, q.cx * sc + dx, q.cy * sc + dy, q.r * sc)
                                          : PlaceCircle(frame, q.cx, q.cy, q.r);
                finite = finite && IsFinite(c);
                AddCircle(g.ink, c);
                if (keepGeometry) r.circles.push_back(c);
            }
        }
        // Neither this glyph nor its line is pushed, but pieces already appended stay in r, so the
        // caller gets an incomplete result.
        if (!finite) {
            notFinite = rg.code;
            return false;
        }
        if (keepGeometry) {
            // The glyph's pieces follow those of the glyphs recorded before it.
            const auto first = geometry.kinds.begin() + (rg.firstSegment + rg.firstArc + rg.firstCircle);
            // The kinds list has one entry per piece of whatever type, so a glyph's start is the
            // sum of its three first indexes: after 4 segments and 1 arc it is 5.
            r.drawing_order.insert(r.drawing_order.end(), first,
                                   first + (rg.segmentCount + rg.arcCount + rg.circleCount));
        }
        g.segment_count = rg.segmentCount;
        g.arc_count = rg.arcCount;
        g.circle_count = rg.circleCount;
        AddBox(line.ink, g.ink);
        if (rg.missing) MergeMissing(r.missing, {rg.code});
        r.glyphs.push_back(g);
    }
    // The glyph list is shared by all lines of the result, hence the subtraction.
    line.glyph_count = static_cast<std::uint32_t>(r.glyphs.size()) - line.first_glyph;
    AddBox(r.ink, line.ink);
    AddBox(r.advance_box, line.advance_box);
    // The advance of the result is that of its longest line, not a sum.
    r.advance = std::max(r.advance, line.advance);
    r.lines.push_back(line);
    return true;
}

}  // namespace

bool AppendPlacedLine(const FontData& f, const BlockMap& m, const LineFrame& frame, const RawLine& raw,
                      const Recorder& geometry, std::uint32_t index, bool keepGeometry, Result& r,
                      char32_t& notFinite) {
    return AppendPlaced<false>(f, m, frame, raw, geometry, nullptr, index, keepGeometry, r, notFinite);
}

bool AppendShiftedLine(const FontData& f, const BlockMap& m, const LineFrame& frame, const RawLine& raw,
                       const Recorder& geometry, const GlyphShift* shifts, std::uint32_t index, bool keepGeometry,
                       Result& r, char32_t& notFinite) {
    // There must be one shift for each glyph of raw; pen positions, advances and the advance box
    // ignore the shifts.
    return AppendPlaced<true>(f, m, frame, raw, geometry, shifts, index, keepGeometry, r, notFinite);
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
