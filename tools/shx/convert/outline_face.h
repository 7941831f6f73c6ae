// An outline font (TrueType, OpenType, a collection) opened through FreeType:
// its metrics and each glyph's outline as closed polygons, curves flattened
// within a tolerance.
#ifndef SHX_TOOL_OUTLINE_FACE_H
#define SHX_TOOL_OUTLINE_FACE_H

#include <memory>
#include <string>
#include <vector>

namespace Vorn {
namespace SHX {
namespace Tool {

struct OutlinePoint {
    double x = 0, y = 0;
};

/// One closed contour: its points in order, the last joined to the first.
using Contour = std::vector<OutlinePoint>;

struct GlyphOutline {
    std::vector<Contour> contours;
    double advance = 0;  ///< in font units
    /// The largest distance of a flattened segment from the curve it stands for.
    double flatness = 0;
};

class OutlineFace {
public:
    OutlineFace();
    ~OutlineFace();
    OutlineFace(const OutlineFace&) = delete;
    OutlineFace& operator=(const OutlineFace&) = delete;

    /// Opens face index of path; false and a reason when FreeType cannot read
    /// it or it holds no scalable outlines.
    bool Open(const std::string& path, int index, std::string& error);

    int UnitsPerEm() const;
    int Ascender() const;   ///< above the baseline, font units
    int Descender() const;  ///< below the baseline, as a positive number
    /// Height of the capitals, font units: the font's stated figure, else
    /// the top of its H, else its ascender.
    int CapHeight() const;
    int FaceCount() const;
    std::string FamilyName() const;

    /// Whether the font maps the character to a glyph.
    bool HasChar(char32_t c) const;
    /// The character's outline, curves flattened to within tolerance font
    /// units; false when it has none or FreeType cannot load it.
    bool Outline(char32_t c, double tolerance, GlyphOutline& out) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
