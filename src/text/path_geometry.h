// Small geometry shared by the stroke-path functions.
#ifndef SHX_TEXT_PATH_GEOMETRY_H
#define SHX_TEXT_PATH_GEOMETRY_H

#include <shx/output.h>
#include <shx/stroke_paths.h>

namespace Vorn {
namespace SHX {
namespace Text {

double Distance(const Point& a, const Point& b);
/// The larger singular value of the map (cos t, sin t) -> ax cos t + ay sin t.
double LargerSemiAxis(const Point& ax, const Point& ay);
/// The length of an arc step.
double ArcLength(const PathStep& arc);
/// Where a path ends.
Point PathEnd(const StrokePaths& paths, const PathRange& p);

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
