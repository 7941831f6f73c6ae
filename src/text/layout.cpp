// Layout: the text as lines of units, each line drawn by the engine in font
// units, then every line placed by the style's justification and transform.
#include <cmath>
#include <new>

#include <shx/text.h>

#include "text/escapes.h"
#include "text/font_data.h"
#include "text/line_run.h"
#include "text/placement.h"
#include "text/unicode_text.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegree = kPi / 180.0;
constexpr double kMaxOblique = 85.0;
// Beyond this a coordinate stops being a place on a drawing; keeping well
// below the largest double also keeps every product of the placement finite.
constexpr double kMaxCoordinate = 1e12;

Error Invalid(const std::string& message) { return Error{ErrorCode::kInvalidArgument, message, -1}; }

bool Finite(double v) { return std::isfinite(v); }
bool FinitePoint(const Point& p) { return Finite(p.x) && Finite(p.y) && std::fabs(p.x) <= kMaxCoordinate &&
                                          std::fabs(p.y) <= kMaxCoordinate; }

bool UsesSecondPoint(HAlign h) { return h == HAlign::kAligned || h == HAlign::kFit; }

bool CheckStyle(const Style& s, Error& error) {
    if (!(Finite(s.height) && s.height > 0.0 && s.height <= kMaxCoordinate)) {
        error = Invalid("the height must be a positive number");
        return false;
    }
    if (!(Finite(s.width_factor) && s.width_factor > 0.0 && s.width_factor <= 1e6)) {
        error = Invalid("the width factor must be a positive number");
        return false;
    }
    if (!(Finite(s.oblique) && std::fabs(s.oblique) <= kMaxOblique)) {
        error = Invalid("the oblique angle must lie between -85 and 85 degrees");
        return false;
    }
    if (!(Finite(s.rotation) && std::fabs(s.rotation) <= 1e9)) {
        error = Invalid("the rotation must be a finite number of degrees");
        return false;
    }
    if (!(Finite(s.line_spacing) && s.line_spacing >= 0.0 && s.line_spacing <= 1e6)) {
        error = Invalid("the line spacing must be a number of at least 0");
        return false;
    }
    const int h = static_cast<int>(s.halign), v = static_cast<int>(s.valign);
    if (h < 0 || h > static_cast<int>(HAlign::kFit) || v < 0 || v > static_cast<int>(VAlign::kTop)) {
        error = Invalid("unknown justification");
        return false;
    }
    if (!FinitePoint(s.position) || (UsesSecondPoint(s.halign) && !FinitePoint(s.second))) {
        error = Invalid("the insertion point must be finite and within 1e12 of the origin");
        return false;
    }
    if (UsesSecondPoint(s.halign) && s.position.x == s.second.x && s.position.y == s.second.y) {
        error = Invalid("aligned and fit text need two different points");
        return false;
    }
    return true;
}

bool CheckOptions(const Options& o, Error& error) {
    if (!(Finite(o.tab_width) && o.tab_width >= 0.0 && o.tab_width <= 1e6)) {
        error = Invalid("the tab width must be a number of at least 0");
        return false;
    }
    return true;
}

// The block's linear map in font units: scale, slant, mirroring, rotation.
struct BlockMap {
    Affine linear;
    double scaleX = 1.0, scaleY = 1.0;
    double turn = 0.0;
    bool mirrored = false;
    bool round = true;
};

BlockMap MakeBlockMap(const Style& s, double unitsPerHeight, double widest) {
    double scaleY = s.height / unitsPerHeight;
    double scaleX = scaleY * s.width_factor;
    double rotation = s.rotation * kDegree;
    if (UsesSecondPoint(s.halign)) {
        const double dx = s.second.x - s.position.x, dy = s.second.y - s.position.y;
        const double length = std::hypot(dx, dy);
        rotation = std::atan2(dy, dx);
        if (widest > 0.0) {
            const double fitted = length / widest;  // drawing units per font unit along the baseline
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
    const double b00 = mx * a00, b01 = mx * a01, b11 = my * a11;
    const double c = std::cos(rotation), sn = std::sin(rotation);
    BlockMap m;
    m.linear.m00 = c * b00;
    m.linear.m01 = c * b01 - sn * b11;
    m.linear.m10 = sn * b00;
    m.linear.m11 = sn * b01 + c * b11;
    m.scaleX = scaleX;
    m.scaleY = scaleY;
    m.round = scaleX == scaleY && slant == 0.0;
    // An arc's angle t becomes rotation + t, mirrored: rotation + pi - t
    // (backward), rotation - t (upside down), rotation + pi + t (both).
    m.mirrored = s.backward != s.upside_down;
    m.turn = rotation + (s.backward ? kPi : 0.0);
    return m;
}

// Where line `index` starts, in font units of the block (before the map).
Point LineOffset(const Style& s, const FontData& f, double unitsPerHeight, std::size_t index, std::size_t count,
                 double advance, double widest) {
    const double pitch = s.line_spacing * unitsPerHeight;
    const double descent = f.descent > 0 ? f.descent : 0.0;
    double x = 0.0;
    switch (s.halign) {
        case HAlign::kCenter:
        case HAlign::kMiddle: x = -advance / 2.0; break;
        case HAlign::kRight: x = -advance; break;
        default: break;
    }
    (void)widest;
    const double lastBaseline = -pitch * static_cast<double>(count - 1);
    const VAlign v = s.halign == HAlign::kMiddle ? VAlign::kMiddle : s.valign;
    double shift = 0.0;
    switch (v) {
        case VAlign::kBottom: shift = -(lastBaseline - descent); break;
        case VAlign::kMiddle: shift = -(unitsPerHeight + lastBaseline - descent) / 2.0; break;
        case VAlign::kTop: shift = -unitsPerHeight; break;
        default: break;
    }
    return Point{x, -pitch * static_cast<double>(index) + shift};
}

LineFrame FrameOf(const BlockMap& m, const Point& position, const Point& offset) {
    LineFrame f;
    f.map = m.linear;
    const Point moved = m.linear.Linear(offset.x, offset.y);
    f.map.tx = position.x + moved.x;
    f.map.ty = position.y + moved.y;
    f.round = m.round;
    f.scale = m.scaleX;
    f.turn = m.turn;
    f.mirrored = m.mirrored;
    return f;
}

void AddSegment(Box& b, const Segment& s) {
    AddPoint(b, s.from.x, s.from.y);
    AddPoint(b, s.to.x, s.to.y);
}

struct Drawn {
    std::vector<RawLine> lines;
    Recorder sink;
};

Expected<Result> Place(const FontData& f, const Drawn& d, const Style& s) {
    const double units = FontUnitsOfHeight(f);
    double widest = 0.0;
    for (const RawLine& l : d.lines) widest = std::max(widest, std::fabs(l.advance));
    const BlockMap map = MakeBlockMap(s, units, widest);
    const double descent = f.descent > 0 ? f.descent : 0.0;

    Result r;
    r.segments.reserve(d.sink.segments.size());
    r.arcs.reserve(d.sink.arcs.size());
    r.circles.reserve(d.sink.circles.size());
    for (std::size_t li = 0; li < d.lines.size(); ++li) {
        const RawLine& raw = d.lines[li];
        const LineFrame frame =
            FrameOf(map, s.position, LineOffset(s, f, units, li, d.lines.size(), raw.advance, widest));
        Line line;
        line.origin = frame.map.Apply(0.0, 0.0);
        line.advance = std::fabs(raw.advance) * map.scaleX;
        line.first_glyph = static_cast<std::uint32_t>(r.glyphs.size());
        for (const Point& corner : {Point{0.0, -descent}, Point{raw.advance, -descent}, Point{0.0, units},
                                    Point{raw.advance, units}}) {
            const Point p = frame.map.Apply(corner.x, corner.y);
            AddPoint(line.advance_box, p.x, p.y);
        }
        for (const RawGlyph& rg : raw.glyphs) {
            Glyph g;
            g.code = rg.code;
            g.line = static_cast<std::uint32_t>(li);
            g.missing = rg.missing ? 1 : 0;
            g.origin = frame.map.Apply(rg.startX, rg.startY);
            g.advance = (rg.endX - rg.startX) * map.scaleX;
            g.first_segment = static_cast<std::uint32_t>(r.segments.size());
            g.first_arc = static_cast<std::uint32_t>(r.arcs.size());
            g.first_circle = static_cast<std::uint32_t>(r.circles.size());
            for (std::uint32_t k = 0; k < rg.segmentCount; ++k) {
                const RawSegment& q = d.sink.segments[rg.firstSegment + k];
                const Segment seg{frame.map.Apply(q.x0, q.y0), frame.map.Apply(q.x1, q.y1)};
                AddSegment(g.ink, seg);
                r.segments.push_back(seg);
            }
            for (std::uint32_t k = 0; k < rg.arcCount; ++k) {
                const RawArc& q = d.sink.arcs[rg.firstArc + k];
                const Arc a = PlaceArc(frame, q.cx, q.cy, q.r, q.start, q.end);
                AddArc(g.ink, a);
                r.arcs.push_back(a);
            }
            for (std::uint32_t k = 0; k < rg.circleCount; ++k) {
                const RawCircle& q = d.sink.circles[rg.firstCircle + k];
                const Circle c = PlaceCircle(frame, q.cx, q.cy, q.r);
                AddCircle(g.ink, c);
                r.circles.push_back(c);
            }
            g.segment_count = rg.segmentCount;
            g.arc_count = rg.arcCount;
            g.circle_count = rg.circleCount;
            AddBox(line.ink, g.ink);
            if (rg.missing) {
                bool seen = false;
                for (char32_t m : r.missing) seen = seen || m == rg.code;
                if (!seen) r.missing.push_back(rg.code);
            }
            r.glyphs.push_back(g);
        }
        line.glyph_count = static_cast<std::uint32_t>(r.glyphs.size()) - line.first_glyph;
        AddBox(r.ink, line.ink);
        AddBox(r.advance_box, line.advance_box);
        r.advance = std::max(r.advance, line.advance);
        r.lines.push_back(line);
    }
    return r;
}

Expected<Result> LayoutPoints(const Font& font, std::u32string_view text, const Style& style,
                              const Options& options) {
    Error error;
    const std::shared_ptr<FontData>& data = font.data();
    if (!data) return Invalid("no font: open one with Font::Open or Font::OpenBundled");
    if (!CheckStyle(style, error) || !CheckOptions(options, error)) return error;
    FontData& f = *data;

    std::vector<std::vector<TextUnit>> lines;
    for (std::u32string_view line : SplitLines(text)) lines.push_back(ReadUnits(line, options.escapes));

    Drawn drawn;
    drawn.lines.resize(lines.size());
    RunBudget budget;
    budget.limit = options.work_limit;
    budget.tabStop = options.tab_width * FontUnitsOfHeight(f);
    {
        std::lock_guard<std::mutex> lock(f.use);
        DrawSection section(f.encodingClass);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            bool engineFailed = false;
            if (DrawLine(f, lines[i], drawn.sink, budget, drawn.lines[i], engineFailed)) continue;
            if (engineFailed) return Error{ErrorCode::kOutOfMemory, "out of memory while drawing", -1};
            return Error{ErrorCode::kWorkLimit,
                         "the text needs more work than the limit of " + std::to_string(budget.limit) +
                             " allows (its font may be hostile); raise Options::work_limit to draw it",
                         -1};
        }
    }
    return Place(f, drawn, style);
}

// Decodes the text into code points with `decode`, then lays them out; a
// failed allocation anywhere becomes an error value.
template <class View, class Decode>
Expected<Result> DecodeAndLayout(const Font& font, View text, Decode decode, const Style& style,
                                 const Options& options) {
    try {
        std::u32string points;
        Error error;
        if (!decode(text, points, error)) return error;
        return LayoutPoints(font, points, style, options);
    } catch (const std::bad_alloc&) {
        return Error{ErrorCode::kOutOfMemory, "out of memory while laying out the text", -1};
    }
}

bool CopyUtf32(std::u32string_view text, std::u32string& out, Error& error) {
    if (!CheckUtf32(text, error)) return false;
    out.assign(text);
    return true;
}

}  // namespace

Expected<Result> Layout(const Font& font, std::u32string_view utf32, const Style& style, const Options& options) {
    return DecodeAndLayout(font, utf32, CopyUtf32, style, options);
}

Expected<Result> Layout(const Font& font, std::string_view utf8, const Style& style, const Options& options) {
    return DecodeAndLayout(font, utf8, DecodeUtf8, style, options);
}

Expected<Result> Layout(const Font& font, std::u16string_view utf16, const Style& style, const Options& options) {
    return DecodeAndLayout(font, utf16, DecodeUtf16, style, options);
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
