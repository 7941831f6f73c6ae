// Stroke data: a character as the centre lines of its strokes, in writing
// order, read from the two open sets the converter knows (KanjiVG's SVG
// files and Make Me a Hanzi's JSON as hanzi-writer-data ships it) and placed
// in the em.
#ifndef SHX_TOOL_STROKE_DATA_H
#define SHX_TOOL_STROKE_DATA_H

#include <string>
#include <vector>

namespace Vorn {
namespace SHX {
namespace Tool {

/// A point in ems: x from the cell's left edge, y up from the baseline.
struct StrokePoint {
    double x = 0, y = 0;
};

/// One stroke's centre line, drawn with the pen down from the first point to the last.
using Stroke = std::vector<StrokePoint>;

struct StrokeGlyph {
    std::vector<Stroke> strokes;  ///< in writing order
    double advance = 1;           ///< in ems
    /// The largest distance of a flattened stroke from the curve it stands for, in ems.
    double flatness = 0;
};

/// Where both sets' ideographic box lies in the em: its top edge (the bottom
/// edge is this minus one em). Make Me a Hanzi draws on a grid of 1024 with
/// the baseline at 0 and the box from -124 to 900, the placement outline
/// fonts give their ideographs; KanjiVG's 109-unit box is placed the same way,
/// so that both stand beside the bundled Latin fonts' capitals (0.7 em) as
/// outline ideographs do.
constexpr double kIdeographTop = 900.0 / 1024.0;
/// The capitals' height in ems: the bundled Latin fonts' capitals, 21 units,
/// stand in an em of 30 beside the ideographs.
constexpr double kCapHeight = 0.7;

/// The strokes of a KanjiVG file: each <path> of the stroke group, its
/// curves flattened to within tolerance ems. False and a reason for text
/// that is no KanjiVG character (no paths, path data that does not parse).
bool ReadKanjiVgStrokes(const std::string& svg, double tolerance, StrokeGlyph& out, std::string& error);

/// The strokes of a hanzi-writer-data file: its "medians", each a polyline.
/// False and a reason for text that is no such file.
bool ReadHanziStrokes(const std::string& json, StrokeGlyph& out, std::string& error);

/// Flattens a cubic Bezier curve from p0 to p3 (control points p1, p2)
/// adaptively: appends the points after p0 so that every piece stays within
/// tolerance of the curve; the largest distance met goes to flatness.
void FlattenCubic(const StrokePoint& p0, const StrokePoint& p1, const StrokePoint& p2, const StrokePoint& p3,
                  double tolerance, Stroke& out, double& flatness);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
