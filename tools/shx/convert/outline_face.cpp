/*
 * Loads a font face with FreeType and turns a character's glyph into polygons in unscaled font
 * units. Open has to succeed before any other method is called, since they all read the face it
 * stores. Outline loads the glyph into the face's slot and lets FreeType walk it through four
 * callbacks. These pass each segment to a Flattener, which appends points to the caller's contours
 * and tracks the largest error.
 */
#include "convert/outline_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

namespace Vorn {
namespace SHX {
namespace Tool {

// The face belongs to the library, so it is released first; the null checks cover an Open that
// stopped halfway.
struct OutlineFace::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Impl() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

namespace {

// Curves are cut in halves until each piece lies within the tolerance of its
// chord; the depth bound keeps a degenerate curve from recursing without end.
constexpr int kMaxSplitDepth = 16;

// FreeType's callbacks receive no start point, so at remembers where the last segment ended. A
// contour must exist before LineTo, which MoveTo sees to.
struct Flattener {
    std::vector<Contour>* contours;
    double tolerance;
    double flatness = 0;
    OutlinePoint at;

    void LineTo(const OutlinePoint& p) {
        contours->back().push_back(p);
        at = p;
    }
    static double Distance(const OutlinePoint& p, const OutlinePoint& a, const OutlinePoint& b) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::hypot(dx, dy);
        // When both ends of the chord coincide there is no line to measure from, and the division
        // below would be by zero.
        if (len == 0) return std::hypot(p.x - a.x, p.y - a.y);
        return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / len;
    }
    static OutlinePoint Mid(const OutlinePoint& a, const OutlinePoint& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

    void Cubic(const OutlinePoint& p0, const OutlinePoint& p1, const OutlinePoint& p2, const OutlinePoint& p3,
               int depth) {
        // The control points bound the curve's distance from the chord.
        const double d = std::max(Distance(p1, p0, p3), Distance(p2, p0, p3));
        // At the depth limit a piece is accepted even above the tolerance; flatness then records
        // the larger error, so the caller still learns of it.
        if (d <= tolerance || depth >= kMaxSplitDepth) {
            flatness = std::max(flatness, d * 0.75);  // a cubic strays at most 3/4 of its control distance
            LineTo(p3);
            return;
        }
        // Repeated midpoints split the curve at its middle, m. With (0,0), (0,8), (8,8), (8,0), ab
        // is (2,6), bc is (6,6) and m is (4,6): 6 from the chord, 3/4 of the control distance 8.
        const OutlinePoint a = Mid(p0, p1), b = Mid(p1, p2), c = Mid(p2, p3);
        const OutlinePoint ab = Mid(a, b), bc = Mid(b, c), m = Mid(ab, bc);
        // The first half goes first so that points are appended in drawing order.
        Cubic(p0, a, ab, m, depth + 1);
        Cubic(m, bc, c, p3, depth + 1);
    }
};

OutlinePoint Point(const FT_Vector* v) { return {static_cast<double>(v->x), static_cast<double>(v->y)}; }

// Returning 0 lets FreeType go on; another value would end the walk with an error.
int MoveTo(const FT_Vector* to, void* user) {
    auto* f = static_cast<Flattener*>(user);
    f->contours->emplace_back();
    f->LineTo(Point(to));
    return 0;
}

int LineTo(const FT_Vector* to, void* user) {
    static_cast<Flattener*>(user)->LineTo(Point(to));
    return 0;
}

// Moving two thirds from each end towards the control point gives exactly the same curve: (0,0),
// (3,6), (6,0) yields the controls (2,4) and (4,4).
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* f = static_cast<Flattener*>(user);
    const OutlinePoint p0 = f->at, c = Point(control), p3 = Point(to);
    // The quadratic as a cubic.
    const OutlinePoint p1{p0.x + 2.0 / 3 * (c.x - p0.x), p0.y + 2.0 / 3 * (c.y - p0.y)};
    const OutlinePoint p2{p3.x + 2.0 / 3 * (c.x - p3.x), p3.y + 2.0 / 3 * (c.y - p3.y)};
    f->Cubic(p0, p1, p2, p3, 0);
    return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* f = static_cast<Flattener*>(user);
    // Cubic takes its start by reference to at, which LineTo overwrites, so Cubic must not read p0
    // after the first piece is emitted.
    f->Cubic(f->at, Point(c1), Point(c2), Point(to), 0);
    return 0;
}

}  // namespace

OutlineFace::OutlineFace() : impl_(new Impl) {}
OutlineFace::~OutlineFace() = default;

bool OutlineFace::Open(const std::string& path, int index, std::string& error) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    if (FT_New_Face(impl_->library, path.c_str(), index, &impl_->face) != 0) {
        impl_->face = nullptr;
        error = path + " is not an outline font FreeType can read" +
                (index != 0 ? " (or has no face " + std::to_string(index) + ")" : std::string());
        return false;
    }
    // Callers divide by the units per em, so zero is refused here.
    if (!FT_IS_SCALABLE(impl_->face) || impl_->face->units_per_EM == 0) {
        error = path + " holds no scalable outlines (only bitmaps)";
        return false;
    }
    // Character lookups go through the selected map, and this class passes them Unicode code
    // points.
    if (FT_Select_Charmap(impl_->face, FT_ENCODING_UNICODE) != 0) {
        error = path + " has no Unicode character map";
        return false;
    }
    return true;
}

int OutlineFace::UnitsPerEm() const { return impl_->face->units_per_EM; }
int OutlineFace::Ascender() const { return impl_->face->ascender; }
// FreeType gives a descender below the baseline as negative: -200 becomes 200.
int OutlineFace::Descender() const { return -impl_->face->descender; }
int OutlineFace::CapHeight() const {
    // The font's own figure where it gives one; else the top of its H.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(impl_->face, FT_SFNT_OS2));
    // The cap height field exists only from version 2 of the OS/2 table; zero counts as not given.
    if (os2 != nullptr && os2->version >= 2 && os2->sCapHeight > 0) return os2->sCapHeight;
    const FT_UInt h = FT_Get_Char_Index(impl_->face, 'H');
    if (h != 0 && FT_Load_Glyph(impl_->face, h, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) == 0) {
        const FT_Pos top = impl_->face->glyph->metrics.horiBearingY;
        if (top > 0) return static_cast<int>(top);
    }
    return impl_->face->ascender;
}
int OutlineFace::FaceCount() const { return static_cast<int>(impl_->face->num_faces); }
std::string OutlineFace::FamilyName() const {
    return impl_->face->family_name != nullptr ? impl_->face->family_name : std::string();
}

bool OutlineFace::HasChar(char32_t c) const { return FT_Get_Char_Index(impl_->face, c) != 0; }

// A glyph without contours, such as a space, still succeeds with its advance. After a false return
// out may hold part of an outline.
bool OutlineFace::Outline(char32_t c, double tolerance, GlyphOutline& out) const {
    out = GlyphOutline();
    const FT_UInt glyph = FT_Get_Char_Index(impl_->face, c);
    if (glyph == 0) return false;
    if (FT_Load_Glyph(impl_->face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return false;
    FT_GlyphSlot slot = impl_->face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
    out.advance = static_cast<double>(slot->advance.x);
    // The two zeros are shift and delta, so coordinates reach the callbacks unchanged.
    FT_Outline_Funcs funcs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    Flattener f;
    f.contours = &out.contours;
    f.tolerance = tolerance;
    if (FT_Outline_Decompose(&slot->outline, &funcs, &f) != 0) return false;
    out.flatness = f.flatness;
    return true;
}

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn
