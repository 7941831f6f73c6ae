#include "layout/text_lines.h"

#include <cmath>
#include <cstdio>

#include "output/number_format.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr std::size_t kMissingShown = 5;
// Where the end of one stroke meets the start of the next, the path goes on.
constexpr double kJoin = 1e-7;

EllipseShape ShapeOf(const Text::Point& c, const Text::Point& ax, const Text::Point& ay) {
    EllipseShape e;
    e.cx = c.x;
    e.cy = c.y;
    e.ax = ax.x;
    e.ay = ax.y;
    e.bx = ay.x;
    e.by = ay.y;
    return e;
}

bool Near(double x0, double y0, double x1, double y1) {
    return std::fabs(x0 - x1) <= kJoin && std::fabs(y0 - y1) <= kJoin;
}

}  // namespace

std::uint64_t MissingCount(const Text::Result& r) {
    std::uint64_t n = 0;
    for (const Text::Glyph& g : r.glyphs) n += g.missing;
    return n;
}

void MissingGlyphs::Add(const Text::Result& r) { Add(MissingCount(r), r.missing); }

void MissingGlyphs::Add(std::uint64_t n, const std::vector<char32_t>& which) {
    count += n;
    for (char32_t c : which) {
        if (first.size() >= kMissingShown) break;
        bool seen = false;
        for (char32_t f : first) seen = seen || f == c;
        if (!seen) first.push_back(c);
    }
}

std::string MissingGlyphs::Message(const std::string& fontName) const {
    std::string list;
    for (char32_t c : first) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        list += (list.empty() ? "" : ", ") + std::string(code);
    }
    if (count > first.size()) list += ", ...";
    return std::to_string(count) + (count == 1 ? " character has" : " characters have") + " no glyph in " +
           fontName + " and " + (count == 1 ? "is" : "are") + " drawn as its fallback (" + list + ")";
}

bool TextLines::Open(const FontSelection& fonts, std::string& error) {
    {
        // The tool's own reading of the files names what is wrong with a
        // font of the wrong kind.
        TextLayout check;
        if (!check.Load(fonts, error)) return false;
    }
    Text::Expected<Text::Font> f = !fonts.unicode.empty() ? Text::Font::Open(fonts.unicode)
                                                          : Text::Font::Open(fonts.normal, fonts.big);
    if (!f) {
        error = f.error().message;
        return false;
    }
    font_ = *f;
    return true;
}

void TextLines::Set(const std::vector<std::string>& lines, const Placement& placement, bool escapes,
                    const TextLimits& limits) {
    lines_ = &lines;
    placement_ = placement;
    options_.escapes = escapes;
    options_.tab_width = kTabWidth;
    options_.work_limit = limits.work;
    options_.geometry_limit = limits.geometry;
}

bool TextLines::OpenTwin(const TextLines& other, std::string& error) {
    Text::Expected<Text::Font> f = Text::Font::Open(other.font_.path(), other.font_.big_path());
    if (!f) {
        error = f.error().message;
        return false;
    }
    font_ = *f;
    lines_ = other.lines_;
    placement_ = other.placement_;
    options_ = other.options_;
    return true;
}

Text::Style TextLines::StyleOf(std::size_t i) const {
    Text::Style s;
    s.height = placement_.height;
    s.width_factor = placement_.widthFactor;
    s.oblique = placement_.oblique * kDegreesPerRadian;
    s.rotation = placement_.rotation * kDegreesPerRadian;
    s.backward = placement_.backward;
    s.upside_down = placement_.upsideDown;
    placement_.LineStart(i, s.position.x, s.position.y);
    return s;
}

std::string TooMuchGeometry(std::uint64_t limit) {
    return "the text draws more than " + std::to_string(limit) +
           " segments, arcs and circles (its font may be hostile); a higher --geometry-limit draws it";
}

bool TextLines::Failed(std::size_t i, const Text::Error& e, std::string& error) const {
    if (e.code == Text::ErrorCode::kNone) return false;
    // The library's limits are this tool's options.
    std::string message = e.message;
    if (e.code == Text::ErrorCode::kWorkLimit) {
        message = "the line needs more work than --work-limit " + std::to_string(options_.work_limit) +
                  " allows (its font may be hostile); a higher --work-limit draws it";
    } else if (e.code == Text::ErrorCode::kGeometryLimit) {
        message = TooMuchGeometry(options_.geometry_limit);
    }
    error = (lines_->size() > 1 ? "line " + std::to_string(i + 1) + ": " : std::string()) + message;
    return true;
}

bool TextLines::Layout(std::size_t i, Text::Result& out, std::string& error) {
    return !Failed(i, layouter_.Layout(font_, (*lines_)[i], StyleOf(i), options_, out), error);
}

bool TextLines::Measure(std::size_t i, Text::Result& out, std::string& error) {
    return !Failed(i, layouter_.Measure(font_, (*lines_)[i], StyleOf(i), options_, out), error);
}

Extents ToExtents(const Text::Box& b) {
    Extents e;
    if (b.empty()) return e;
    e.Add(b.min_x, b.min_y);
    e.Add(b.max_x, b.max_y);
    return e;
}

std::uint64_t GeometryCount(const Text::Result& r) {
    std::uint64_t n = 0;
    for (const Text::Glyph& g : r.glyphs) n += std::uint64_t{g.segment_count} + g.arc_count + g.circle_count;
    return n;
}

std::uint64_t DrawGlyphs(const Text::Result& r, Canvas& canvas) {
    for (const Text::Glyph& g : r.glyphs) {
        // The result keeps a glyph's segments and arcs apart, each in the
        // order drawn: they are merged back into strokes by taking next
        // whichever of the two continues at the pen.
        bool open = false;
        double lastX = 0.0, lastY = 0.0;
        std::uint32_t si = 0, ai = 0;
        while (si < g.segment_count || ai < g.arc_count) {
            const Text::Segment* s = si < g.segment_count ? &r.segments[g.first_segment + si] : nullptr;
            const Text::Arc* a = ai < g.arc_count ? &r.arcs[g.first_arc + ai] : nullptr;
            EllipseShape e;
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            if (a != nullptr) {
                e = ShapeOf(a->centre, a->axis_x, a->axis_y);
                e.At(a->start, x0, y0);
                e.At(a->end, x1, y1);
            }
            const bool segmentJoins = s != nullptr && open && Near(s->from.x, s->from.y, lastX, lastY);
            const bool arcJoins = a != nullptr && open && (Near(x0, y0, lastX, lastY) || Near(x1, y1, lastX, lastY));
            if (s != nullptr && (segmentJoins || !arcJoins)) {
                if (!segmentJoins) canvas.MoveTo(s->from.x, s->from.y);
                canvas.LineTo(s->to.x, s->to.y);
                lastX = s->to.x;
                lastY = s->to.y;
                open = true;
                ++si;
                continue;
            }
            // An arc is drawn from whichever end continues the stroke.
            const bool reversed = open && !Near(x0, y0, lastX, lastY) && Near(x1, y1, lastX, lastY);
            if (!arcJoins) canvas.MoveTo(x0, y0);
            canvas.ArcTo(e, reversed ? a->end : a->start, reversed ? a->start : a->end);
            lastX = reversed ? x0 : x1;
            lastY = reversed ? y0 : y1;
            open = true;
            ++ai;
        }
        if (open) canvas.EndPath();
        for (std::uint32_t k = 0; k < g.circle_count; ++k) {
            const Text::Circle& c = r.circles[g.first_circle + k];
            canvas.Ellipse(ShapeOf(c.centre, c.axis_x, c.axis_y));
        }
    }
    return GeometryCount(r);
}

void DrawLineGroup(const Text::Result& r, std::size_t i, const std::string& text, Canvas& canvas) {
    canvas.BeginGroup("class=\"line\" data-line=\"" + std::to_string(i + 1) + "\" data-text=\"" + XmlEscape(text) +
                      "\"");
    DrawGlyphs(r, canvas);
    canvas.EndGroup();
}

Extents LineBox(const Text::Result& r, std::size_t line, bool strokesOnly, const Placement& placement) {
    const Text::Line& l = r.lines[line];
    Extents box = ToExtents(l.ink);
    if (strokesOnly || l.glyph_count == 0) return box;
    // The pen's travel along the baseline, as the pen-up moves of the
    // advance take it.
    const double sign = placement.backward ? -1.0 : 1.0;
    box.Add(l.origin.x, l.origin.y);
    box.Add(l.origin.x + sign * l.advance * std::cos(placement.rotation),
            l.origin.y + sign * l.advance * std::sin(placement.rotation));
    return box;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
