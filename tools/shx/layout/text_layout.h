// The tool's one way of placing, measuring and drawing text with the library.
//
// The library multiplies every SetFontMetrics placement onto one text matrix
// shared by the whole process, so a second call would place text with the
// product of both placements. A TextLayout therefore calls SetFontMetrics
// exactly once, and every line (or chart cell) is put in place by moving the
// pen with SetCursorPos: all lines share the first line's size and angle.
//
// Glyphs of the general engine (shapes fonts and big fonts) are placed by the
// library. Its arcs arrive in the plane of the text and the tool maps them
// with the same placement. The Unicode font engine places arcs around the pen
// with its unit length alone, ignoring rotation, slant, width factor and
// mirroring, so that with any of these its arcs would no longer meet its
// strokes. For that engine the library is given the plain upright placement,
// the height goes into the engine's unit length, and the tool applies the
// rotation, slant, width and mirroring to all of its geometry.
#ifndef SHX_TOOL_TEXT_LAYOUT_H
#define SHX_TOOL_TEXT_LAYOUT_H

#include <string>
#include <vector>

#include <shx/shx.h>

#include "output/extents.h"
#include "inspect/font_file_info.h"
#include "layout/placement.h"

namespace Vorn {
namespace SHX {
namespace Tool {

/// Which fonts to use; empty paths are not used. A Unicode font given as
/// `unicode` is drawn by the library's Unicode font engine (SHFont) on its
/// own, with escape sequences; `normal` and `big` go through SHGeneralFont.
struct FontSelection {
    std::string normal;
    std::string big;
    std::string unicode;
};

class TextLayout {
public:
    TextLayout() = default;
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    /// Reads and loads the fonts; false and a one-line reason on failure.
    bool Load(const FontSelection& fonts, std::string& error);
    /// Sets the placement. Call once, after Load and before any drawing.
    void Place(const Placement& placement);

    /// Whether the escape sequences ("%%d" and the like) of the Unicode
    /// engine are honoured; off draws every unit as itself.
    void SetEscapes(bool on) { escapes_ = on; }

    /// The box of units drawn from pen position (x, y): pen-down strokes
    /// only, or strokes and pen-up moves.
    Extents Measure(double x, double y, const std::vector<wchar_t>& units, bool strokesOnly);
    /// Draws units from pen position (x, y) into sink.
    void Draw(double x, double y, const std::vector<wchar_t>& units, ASHDraw* sink);
    /// Unicode engine only: draws (or, with sink null, measures into the
    /// returned box) one glyph by its code; *drawn is false when the engine
    /// found neither the glyph nor a question mark.
    Extents DrawCode(double x, double y, unsigned code, ASHDraw* sink, bool* drawn);

    /// How the segments the engine sends map into drawing coordinates.
    const Affine2& SegmentFrame() const { return segmentFrame_; }
    /// How its arcs and circles map into drawing coordinates.
    const Affine2& ArcFrame() const { return arcFrame_; }
    /// Whether glyphs are drawn by the Unicode font engine on its own.
    bool UsesUnicodeEngine() const { return unicodeEngine_; }
    /// Font units above and below the baseline, from the font information.
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    /// What the tool read of the fonts in use.
    const FontFileInfo& NormalInfo() const { return normalInfo_; }
    const FontFileInfo* BigInfo() const { return hasBig_ ? &bigInfo_ : nullptr; }

private:
    Extents LibraryBox(double x, double y, const std::vector<wchar_t>& units, bool strokesOnly);
    Extents MeasureGeneral(double x, double y, const std::vector<wchar_t>& units, bool strokesOnly);
    Extents MeasureUnicode(double x, double y, const std::vector<wchar_t>& units, bool strokesOnly);
    void DrawGeneral(double x, double y, const std::vector<wchar_t>& units, ASHDraw* sink);
    int DrawUnicodeText(const std::vector<wchar_t>& units, ASHDraw* sink);
    /// The box of what the units draw, exactly, in drawing coordinates.
    Extents GeometryBox(double x, double y, const std::vector<wchar_t>& units);
    /// A drawing-coordinate box as the tool's placement maps a library box.
    Extents ToDrawing(const Extents& libraryBox) const;

    SHGeneralFont general_;
    SHFont unicode_;
    FontFileInfo normalInfo_;
    FontFileInfo bigInfo_;
    bool hasBig_ = false;
    bool unicodeEngine_ = false;
    bool placed_ = false;
    bool escapes_ = true;
    int ascent_ = 0;
    int descent_ = 0;
    /// The Unicode engine draws and the tool places its geometry.
    bool toolPlaced_ = false;
    Affine2 segmentFrame_;
    Affine2 arcFrame_;
    Affine2 toLibrary_;                     ///< drawing coordinates to the library's, when toolPlaced_
    double insertX_ = 0.0, insertY_ = 0.0;  ///< where SetFontMetrics put the template's pen
};

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
