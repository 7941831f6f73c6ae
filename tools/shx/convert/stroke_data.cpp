#include "convert/stroke_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>

#include <nlohmann/json.hpp>

namespace Vorn {
namespace SHX {
namespace Tool {

namespace {

// KanjiVG draws each character in a box of 109 units, y down.
constexpr double kKanjiVgBox = 109.0;
// Make Me a Hanzi draws on a grid of 1024 units, y up, baseline at 0.
constexpr double kHanziGrid = 1024.0;
// Deeper nesting than the medians' three levels is no hanzi file; the bound
// keeps a hostile file from running the parser deep.
constexpr int kMaxJsonDepth = 16;
// Points farther than this from the cell (in ems) are no character's: the
// bound keeps the flattening and the grid's integers within reach.
constexpr double kMaxReach = 8.0;
// The subdivision of one curve stops here whatever its control points
// (2^20 pieces lie far below any tolerance the converter takes).
constexpr int kMaxSubdivision = 20;

double DistanceToSegment(const StrokePoint& p, const StrokePoint& a, const StrokePoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

StrokePoint Lerp(const StrokePoint& a, const StrokePoint& b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

StrokePoint CubicAt(const StrokePoint& p0, const StrokePoint& p1, const StrokePoint& p2, const StrokePoint& p3,
                    double t) {
    const StrokePoint a = Lerp(p0, p1, t), b = Lerp(p1, p2, t), c = Lerp(p2, p3, t);
    return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

void Subdivide(const StrokePoint& p0, const StrokePoint& p1, const StrokePoint& p2, const StrokePoint& p3,
               double tolerance, int depth, Stroke& out, double& flatness) {
    // The curve lies in the hull of its control points, so it is within
    // tolerance of the chord once both inner points are.
    const bool flat = DistanceToSegment(p1, p0, p3) <= tolerance && DistanceToSegment(p2, p0, p3) <= tolerance;
    if (flat || depth >= kMaxSubdivision) {
        for (double t : {0.25, 0.5, 0.75}) {
            flatness = std::max(flatness, DistanceToSegment(CubicAt(p0, p1, p2, p3, t), p0, p3));
        }
        out.push_back(p3);
        return;
    }
    const StrokePoint a = Lerp(p0, p1, 0.5), b = Lerp(p1, p2, 0.5), c = Lerp(p2, p3, 0.5);
    const StrokePoint d = Lerp(a, b, 0.5), e = Lerp(b, c, 0.5), m = Lerp(d, e, 0.5);
    Subdivide(p0, a, d, m, tolerance, depth + 1, out, flatness);
    Subdivide(m, e, c, p3, tolerance, depth + 1, out, flatness);
}

// Reads the numbers and commands of SVG path data.
class PathScanner {
public:
    explicit PathScanner(const std::string& d) : d_(d) {}

    void SkipSeparators() {
        while (pos_ < d_.size() && (d_[pos_] == ' ' || d_[pos_] == ',' || d_[pos_] == '\t' || d_[pos_] == '\n' ||
                                    d_[pos_] == '\r')) {
            ++pos_;
        }
    }
    bool AtEnd() {
        SkipSeparators();
        return pos_ >= d_.size();
    }
    bool AtNumber() {
        SkipSeparators();
        if (pos_ >= d_.size()) return false;
        const char c = d_[pos_];
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
    }
    char Command() { return d_[pos_++]; }
    bool Number(double& v) {
        if (!AtNumber()) return false;
        std::size_t start = pos_;
        if (d_[pos_] == '+') start = ++pos_;
        // A number ends where a second point or a sign begins ("1.5.5", "2-3").
        const auto r = std::from_chars(d_.data() + start, d_.data() + d_.size(), v);
        if (r.ec != std::errc() || !std::isfinite(v)) return false;
        pos_ = static_cast<std::size_t>(r.ptr - d_.data());
        return true;
    }

private:
    const std::string& d_;
    std::size_t pos_ = 0;
};

StrokePoint FromKanjiVg(double x, double y) { return {x / kKanjiVgBox, kIdeographTop - y / kKanjiVgBox}; }

bool WithinReach(double x, double y) { return std::fabs(x) <= kMaxReach && std::fabs(y) <= kMaxReach; }

// One path's data as one stroke, in ems; a stroke that moves again starts
// no second stroke (KanjiVG gives every stroke a path of its own).
bool ParsePath(const std::string& d, double tolerance, Stroke& stroke, double& flatness, std::string& error) {
    PathScanner s(d);
    double cx = 0, cy = 0;          // current point, SVG units
    double rx = 0, ry = 0;          // the last cubic's second control point, for S
    char previous = 0;
    char command = 0;
    while (!s.AtEnd()) {
        if (!s.AtNumber()) {
            command = s.Command();
        } else if (command == 0) {
            error = "path data starts with a number";
            return false;
        }
        const bool relative = command >= 'a' && command <= 'z';
        const double ox = relative ? cx : 0, oy = relative ? cy : 0;
        double v[6];
        auto numbers = [&](int n) {
            for (int i = 0; i < n; ++i) {
                if (!s.Number(v[i])) return false;
            }
            return true;
        };
        const char upper = relative ? static_cast<char>(command - 'a' + 'A') : command;
        if (!WithinReach(cx / kKanjiVgBox, cy / kKanjiVgBox)) {
            error = "a point far outside the character's box";
            return false;
        }
        switch (upper) {
        case 'M':
        case 'L':
            // Path data starts with a move.
            if ((upper == 'L' && stroke.empty()) || !numbers(2)) break;
            cx = ox + v[0];
            cy = oy + v[1];
            stroke.push_back(FromKanjiVg(cx, cy));
            // Pairs after a move's first are lines.
            command = relative ? 'l' : 'L';
            previous = upper;
            continue;
        case 'H':
        case 'V':
            if (!numbers(1)) break;
            if (upper == 'H') cx = ox + v[0]; else cy = oy + v[0];
            if (stroke.empty()) break;
            stroke.push_back(FromKanjiVg(cx, cy));
            previous = upper;
            continue;
        case 'C':
        case 'S': {
            if (stroke.empty() || !numbers(upper == 'C' ? 6 : 4)) break;
            double x1, y1;
            int i = 0;
            if (upper == 'C') {
                x1 = ox + v[0];
                y1 = oy + v[1];
                i = 2;
            } else if (previous == 'C' || previous == 'S') {
                x1 = 2 * cx - rx;  // the reflection of the last control point
                y1 = 2 * cy - ry;
            } else {
                x1 = cx;
                y1 = cy;
            }
            const double x2 = ox + v[i], y2 = oy + v[i + 1], x3 = ox + v[i + 2], y3 = oy + v[i + 3];
            if (!WithinReach(x1 / kKanjiVgBox, y1 / kKanjiVgBox) || !WithinReach(x2 / kKanjiVgBox, y2 / kKanjiVgBox) ||
                !WithinReach(x3 / kKanjiVgBox, y3 / kKanjiVgBox)) {
                error = "a point far outside the character's box";
                return false;
            }
            FlattenCubic(FromKanjiVg(cx, cy), FromKanjiVg(x1, y1), FromKanjiVg(x2, y2), FromKanjiVg(x3, y3), tolerance,
                         stroke, flatness);
            rx = x2;
            ry = y2;
            cx = x3;
            cy = y3;
            previous = upper;
            continue;
        }
        default:
            break;
        }
        error = std::string("path data the converter does not read at command \"") + command + "\"";
        return false;
    }
    if (stroke.empty()) {
        error = "a path without points";
        return false;
    }
    if (!WithinReach(cx / kKanjiVgBox, cy / kKanjiVgBox)) {
        error = "a point far outside the character's box";
        return false;
    }
    return true;
}

// The value of attribute name in the tag that starts at tagStart.
bool Attribute(const std::string& text, std::size_t tagStart, std::size_t tagEnd, const std::string& name,
               std::string& value) {
    const std::string key = " " + name + "=\"";
    const std::size_t at = text.find(key, tagStart);
    if (at == std::string::npos || at > tagEnd) return false;
    const std::size_t begin = at + key.size();
    const std::size_t end = text.find('"', begin);
    if (end == std::string::npos || end > tagEnd) return false;
    value = text.substr(begin, end - begin);
    return true;
}

int JsonDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

void FlattenCubic(const StrokePoint& p0, const StrokePoint& p1, const StrokePoint& p2, const StrokePoint& p3,
                  double tolerance, Stroke& out, double& flatness) {
    Subdivide(p0, p1, p2, p3, tolerance, 0, out, flatness);
}

bool ReadKanjiVgStrokes(const std::string& svg, double tolerance, StrokeGlyph& out, std::string& error) {
    out = StrokeGlyph();
    // The files are regular: each stroke is one self-closing <path> element
    // with its data in a "d" attribute; the stroke numbers are <text>.
    for (std::size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 5)) {
        const std::size_t end = svg.find('>', at);
        if (end == std::string::npos) {
            error = "a <path> element that does not end";
            return false;
        }
        std::string d;
        if (!Attribute(svg, at, end, "d", d)) {
            error = "a <path> element without path data";
            return false;
        }
        Stroke stroke;
        std::string why;
        if (!ParsePath(d, tolerance, stroke, out.flatness, why)) {
            error = "stroke " + std::to_string(out.strokes.size() + 1) + ": " + why;
            return false;
        }
        out.strokes.push_back(std::move(stroke));
    }
    if (out.strokes.empty()) {
        error = "no strokes (no <path> elements)";
        return false;
    }
    return true;
}

bool ReadHanziStrokes(const std::string& text, StrokeGlyph& out, std::string& error) {
    out = StrokeGlyph();
    if (JsonDepth(text) > kMaxJsonDepth) {
        error = "not a stroke file (nested too deeply)";
        return false;
    }
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not JSON text holding an object";
        return false;
    }
    const auto medians = doc.find("medians");
    if (medians == doc.end() || !medians->is_array() || medians->empty()) {
        error = "no \"medians\" (the strokes' centre lines)";
        return false;
    }
    for (const nlohmann::json& median : *medians) {
        Stroke stroke;
        if (median.is_array()) {
            for (const nlohmann::json& p : median) {
                if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                    stroke.clear();
                    break;
                }
                const double x = p[0].get<double>() / kHanziGrid, y = p[1].get<double>() / kHanziGrid;
                if (!WithinReach(x, y)) {
                    error = "stroke " + std::to_string(out.strokes.size() + 1) +
                            " has a point far outside the character's box";
                    return false;
                }
                stroke.push_back({x, y});
            }
        }
        if (stroke.empty()) {
            error = "stroke " + std::to_string(out.strokes.size() + 1) + " is not a list of [x, y] points";
            return false;
        }
        out.strokes.push_back(std::move(stroke));
    }
    return true;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
