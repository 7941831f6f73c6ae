/*
 * Turns a layout into flat rows of doubles and rebuilds a layout from such rows. Tabulate writes
 * fields in a fixed order and Untabulate reads them back by index, so a change to one side needs
 * the same change in the other and in the row widths. Segments, arcs and circles skip the tables
 * and are copied back as raw memory.
 */
#include "result_tables.h"

#include <cmath>
#include <cstring>

namespace Vorn {
namespace SHX {
namespace Web {

namespace {

void PutBox(const Text::Box& b, std::vector<double>& out) {
    if (b.empty()) {
        out.insert(out.end(), {NAN, NAN, NAN, NAN});
    } else {
        out.insert(out.end(), {b.min_x, b.min_y, b.max_x, b.max_y});
    }
}

Text::Box GetBox(const double* v) {
    Text::Box b;
    // Only the first number is tested, since PutBox writes NaN to all four or none; an empty box
    // stays as default constructed.
    if (!std::isnan(v[0])) {
        b.min_x = v[0];
        b.min_y = v[1];
        b.max_x = v[2];
        b.max_y = v[3];
    }
    return b;
}

// The byte copy relies on the header's size assertions: T must be plain doubles without padding.
// With a count of 0 the pointer is not touched, so it may be null.
template <class T>
std::vector<T> Rows(const double* from, std::size_t count) {
    std::vector<T> out(count);
    if (count) std::memcpy(out.data(), from, count * sizeof(T));
    return out;
}

// A double holds every 32-bit integer exactly, so counts survive the trip. NaN, negative or too
// large values must not get here, as their conversion is undefined.
std::uint32_t Count(double v) { return static_cast<std::uint32_t>(v); }

}  // namespace

void Tabulate(const Text::Result& r, ResultTables& out) {
    // Clearing lets one table object serve many layouts, but refilling can move the storage, so
    // pointers taken earlier must be fetched again.
    out.glyphs.clear();
    out.lines.clear();
    out.totals.clear();
    out.glyphs.reserve(r.glyphs.size() * kGlyphRow);
    for (const Text::Glyph& g : r.glyphs) {
        out.glyphs.insert(out.glyphs.end(), {double(g.code), double(g.line), double(g.first_segment),
                                             double(g.segment_count), double(g.first_arc), double(g.arc_count),
                                             double(g.first_circle), double(g.circle_count), double(g.missing),
                                             g.origin.x, g.origin.y, g.advance});
        PutBox(g.ink, out.glyphs);
    }
    for (const Text::Line& l : r.lines) {
        out.lines.insert(out.lines.end(), {l.origin.x, l.origin.y, l.advance});
        PutBox(l.ink, out.lines);
        PutBox(l.advance_box, out.lines);
        out.lines.insert(out.lines.end(), {double(l.first_glyph), double(l.glyph_count)});
    }
    PutBox(r.ink, out.totals);
    PutBox(r.advance_box, out.totals);
    out.totals.push_back(r.advance);
    out.missing.assign(r.missing.begin(), r.missing.end());
}

Text::Result Untabulate(const double* segments, std::size_t segmentCount, const double* arcs, std::size_t arcCount,
                        const double* circles, std::size_t circleCount, const double* glyphs, std::size_t glyphCount,
                        const double* lines, std::size_t lineCount, const double* totals) {
    Text::Result r;
    r.segments = Rows<Text::Segment>(segments, segmentCount);
    r.arcs = Rows<Text::Arc>(arcs, arcCount);
    r.circles = Rows<Text::Circle>(circles, circleCount);
    r.glyphs.resize(glyphCount);
    for (std::size_t i = 0; i < glyphCount; ++i) {
        // Glyph 2 starts at 2 * 16 = 32; its twelve plain numbers fill 32 to 43 and its ink box 44
        // to 47.
        const double* v = glyphs + i * kGlyphRow;
        Text::Glyph& g = r.glyphs[i];
        g.code = Count(v[0]);
        g.line = Count(v[1]);
        g.first_segment = Count(v[2]);
        g.segment_count = Count(v[3]);
        g.first_arc = Count(v[4]);
        g.arc_count = Count(v[5]);
        g.first_circle = Count(v[6]);
        g.circle_count = Count(v[7]);
        g.missing = Count(v[8]);
        g.origin = Text::Point{v[9], v[10]};
        g.advance = v[11];
        g.ink = GetBox(v + 12);
    }
    r.lines.resize(lineCount);
    for (std::size_t i = 0; i < lineCount; ++i) {
        const double* v = lines + i * kLineRow;
        Text::Line& l = r.lines[i];
        l.origin = Text::Point{v[0], v[1]};
        l.advance = v[2];
        l.ink = GetBox(v + 3);
        // The ink box takes 3 to 6 and this one 7 to 10, leaving 11 and 12 for the glyph range.
        l.advance_box = GetBox(v + 7);
        l.first_glyph = Count(v[11]);
        l.glyph_count = Count(v[12]);
    }
    r.ink = GetBox(totals);
    r.advance_box = GetBox(totals + 4);
    r.advance = totals[8];
    return r;
}

}  // namespace Web
}  // namespace SHX
}  // namespace Vorn
