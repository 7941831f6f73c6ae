/*
 * Lays out lines of text one at a time through the library's text API and turns the results into
 * canvas paths, boxes, counts and messages. Set or OpenTwin has to run before a layout call,
 * because both layout calls read the stored line pointer, placement and options. For aligned and
 * fit text, Set also measures the lines to find the widest advance, which is then handed over with
 * each single line. Layout and Measure choose between the paragraph and the single-line form of
 * the layouter and pass its error through one translator, while the free functions need only a
 * finished result.
 */
#include "layout/text_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <shx/output.h>

#include "output/number_format.h"

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

constexpr std::size_t kMissingShown = 5;

// Both axes are carried over with their two components, so the ellipse they span need not be
// upright nor have equal radii.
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

// The library's strokes onto a canvas.
class CanvasPaths : public Text::PathSink {
public:
    explicit CanvasPaths(Canvas& canvas) : canvas_(canvas) {}
    void MoveTo(const Text::Point& p) override { canvas_.MoveTo(p.x, p.y); }
    void LineTo(const Text::Point& p) override { canvas_.LineTo(p.x, p.y); }
    void ArcTo(const Text::Arc& a, double t0, double t1) override {
        canvas_.ArcTo(ShapeOf(a.centre, a.axis_x, a.axis_y), t0, t1);
    }
    void EndPath() override { canvas_.EndPath(); }
    void FullCircle(const Text::Circle& c) override { canvas_.Ellipse(ShapeOf(c.centre, c.axis_x, c.axis_y)); }

private:
    // Held by reference, so the canvas must outlive this adapter; the functions below create one
    // on the stack for a single call.
    Canvas& canvas_;
};

}  // namespace

std::uint64_t MissingCount(const Text::Result& r) {
    std::uint64_t n = 0;
    for (const Text::Glyph& g : r.glyphs) n += g.missing;
    return n;
}

void MissingGlyphs::Add(const Text::Result& r) { Add(MissingCount(r), r.missing); }

void MissingGlyphs::Add(std::uint64_t n, const std::vector<char32_t>& which) {
    // Grows by every occurrence even when the list below is already full, so count may exceed the
    // number of characters listed.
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
        // Enough for the longest code: "U+", at most eight hex digits of a 32-bit value and the
        // terminator make 11 bytes.
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        list += (list.empty() ? "" : ", ") + std::string(code);
    }
    if (count > first.size()) list += ", ...";
    return std::to_string(count) + (count == 1 ? " character has" : " characters have") + " no glyph in " +
           fontName + " and " + (count == 1 ? "is" : "are") + " drawn as its fallback (" + list + ")";
}

bool TextLines::Open(const FontSelection& fonts, std::string& error) { return OpenFonts(fonts, font_, error); }

bool TextLines::Set(const std::vector<std::string>& lines, const Placement& placement, bool escapes,
                    const TextLimits& limits, std::string& error) {
    // Only the address is kept, so the caller's vector must outlive this object and stay
    // unchanged, since widest_ is derived from its contents.
    lines_ = &lines;
    placement_ = placement;
    options_.escapes = escapes;
    options_.tab_width = kTabWidth;
    options_.work_limit = limits.work;
    options_.geometry_limit = limits.geometry;
    widest_ = 0.0;
    if (placement.halign != Text::HAlign::kAligned && placement.halign != Text::HAlign::kFit) return true;
    // The widest line sets the scale of aligned and fit text: each line is
    // measured on its own first, as the library measures them.
    Placement plain = placement;
    // Measured as left-aligned text with a default line place, because the widest advance that the
    // real placement needs is not known yet.
    plain.halign = Text::HAlign::kLeft;
    Text::Result measured;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (Failed(i, layouter_.MeasureLine(font_, lines[i], plain, options_, Text::LinePlace(), measured), error)) {
            return false;
        }
        // Advances of 30, 42 and 17 leave 42. A result without lines is skipped, as front() on an
        // empty vector is undefined.
        if (!measured.lines.empty()) widest_ = std::max(widest_, measured.lines.front().advance);
    }
    return true;
}

// Opens the font again from its paths instead of copying the other object's font. The text itself
// stays shared through the pointer, so it must outlive both objects, and widest_ is taken over
// without measuring again. On failure nothing here has changed.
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
    widest_ = other.widest_;
    paragraph_ = other.paragraph_;
    return true;
}

Text::LinePlace TextLines::PlaceOf(std::size_t i) const {
    Text::LinePlace place;
    place.index = i;
    place.count = lines_->size();
    place.widest = widest_;
    return place;
}

std::string TooMuchGeometry(std::uint64_t limit) {
    return "the text draws more than " + std::to_string(limit) +
           " segments, arcs and circles (its font may be hostile); a higher --geometry-limit draws it";
}

// Returns true when there is an error, so callers negate it to get their own success value.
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

// One field that differs from a default paragraph is enough. The fields are compared by hand, so a
// setting missing from this list would not by itself switch to paragraph layout.
bool TextLines::Wrapped() const {
    const Text::Paragraph plain;
    return paragraph_.width != plain.width || paragraph_.align != plain.align ||
           paragraph_.first_indent != plain.first_indent || paragraph_.left_indent != plain.left_indent ||
           paragraph_.exact_line_distance != plain.exact_line_distance;
}

bool TextLines::Layout(std::size_t i, Text::Result& out, std::string& error) {
    // The paragraph form gets no line place: index, line count and widest advance reach the
    // library only through the single-line form.
    if (Wrapped()) return !Failed(i, layouter_.Layout(font_, (*lines_)[i], placement_, paragraph_, options_, out), error);
    return !Failed(i, layouter_.LayoutLine(font_, (*lines_)[i], placement_, options_, PlaceOf(i), out), error);
}

bool TextLines::Measure(std::size_t i, Text::Result& out, std::string& error) {
    if (Wrapped()) return !Failed(i, layouter_.Measure(font_, (*lines_)[i], placement_, paragraph_, options_, out), error);
    return !Failed(i, layouter_.MeasureLine(font_, (*lines_)[i], placement_, options_, PlaceOf(i), out), error);
}

Extents ToExtents(const Text::Box& b) {
    Extents e;
    // An empty box must return before its corners are added, or the result would count as holding
    // two points.
    if (b.empty()) return e;
    e.Add(b.min_x, b.min_y);
    e.Add(b.max_x, b.max_y);
    return e;
}

std::uint64_t GeometryCount(const Text::Result& r) {
    std::uint64_t n = 0;
    // Widening the first count makes the whole sum 64 bits wide.
    for (const Text::Glyph& g : r.glyphs) n += std::uint64_t{g.segment_count} + g.arc_count + g.circle_count;
    return n;
}

std::uint64_t DrawGlyphs(const Text::Result& r, Canvas& canvas) {
    CanvasPaths paths(canvas);
    for (std::size_t g = 0; g < r.glyphs.size(); ++g) Text::DrawGlyphPaths(r, g, paths);
    // Taken from the result's own counters, not from the calls the canvas received.
    return GeometryCount(r);
}

void DrawLineGroup(const Text::Result& r, std::size_t i, Canvas& canvas) { canvas.Lines(r, i); }

void Canvas::Strokes(const Text::Result& r, const Colour& colour, double strokeWidth) {
    BeginGroup("class=\"strokes\" stroke=\"" + colour.Hex() + "\" stroke-width=\"" + FormatNumber(strokeWidth) + "\"");
    DrawGlyphs(r, *this);
    EndGroup();
}

bool Canvas::NextPage(const PageFrame&, std::string& error) {
    error = "only a PDF holds several pages";
    return false;
}

void Canvas::Lines(const Text::Result& r, std::size_t firstLine) {
    CanvasPaths paths(*this);
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        BeginGroup("class=\"line\" data-line=\"" + std::to_string(firstLine + i + 1) + "\"");
        const Text::Line& l = r.lines[i];
        for (std::uint32_t k = 0; k < l.glyph_count; ++k) {
            // A line's glyphs are contiguous in the result: first_glyph 10 with glyph_count 3
            // draws glyphs 10, 11 and 12.
            Text::DrawGlyphPaths(r, std::size_t{l.first_glyph} + k, paths);
        }
        EndGroup();
    }
}

Extents LineBox(const Text::Result& r, std::size_t line, bool strokesOnly, const Placement& placement) {
    const Text::Line& l = r.lines[line];
    Extents box = ToExtents(l.ink);
    if (strokesOnly || l.glyph_count == 0) return box;
    // The pen's travel along the baseline, as the pen-up moves of the
    // advance take it.
    const double sign = placement.backward ? -1.0 : 1.0;
    // Adding the origin and the end of the advance gives a line of blanks a box although it has no
    // ink. At angle 0, an origin of (0, 0) and an advance of 10 add (0, 0) and (10, 0), or (-10,
    // 0) when backward.
    box.Add(l.origin.x, l.origin.y);
    const double angle = BaselineAngle(placement);
    box.Add(l.origin.x + sign * l.advance * std::cos(angle), l.origin.y + sign * l.advance * std::sin(angle));
    return box;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
