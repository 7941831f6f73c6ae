/*
 * Draws text with libhersheyfont and FreeType by sending each glyph point through one 2x2
 * placement matrix plus a running origin, and passing the resulting segments or curves to an
 * ASHDraw sink. After a glyph the origin moves along the matrix's first column by the glyph's
 * advance. FreeType hands out its outlines through callbacks, which share the placement, sink,
 * origin and pen in a Walk.
 */
#include "ratios/peers.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
extern "C" {
#include <hersheyfont.h>
}

#include <cmath>

#include "ratios/ratio_fonts.h"

namespace shxratios {

using Vorn::SHX::shpoint3;

// With rotation 0, height 2.5, width 0.8 and oblique 0.2 this gives m00 = 2, m10 = 0, m01 = about
// 0.507 and m11 = 2.5: a point higher up shifts right by the slant.
PeerPlacement::PeerPlacement(double rotation, double height, double width, double oblique) {
    const double c = std::cos(rotation), s = std::sin(rotation), t = std::tan(oblique);
    const double sx = height * width, sy = height;
    // rotation · shear · scale
    m00 = c * sx;
    m10 = s * sx;
    m01 = (c * t - s) * sy;
    m11 = (s * t + c) * sy;
}

namespace {

shpoint3 Map(const PeerPlacement& p, double ox, double oy, double x, double y) {
    return shpoint3(ox + p.m00 * x + p.m01 * y, oy + p.m10 * x + p.m11 * y, 0.0);
}

}  // namespace

void HersheyDraw(const std::wstring& text, const PeerPlacement& place, Vorn::SHX::ASHDraw& sink) {
    hershey_font* hf = HersheySimplex();
    double ox = 0, oy = 0;
    for (wchar_t ch : text) {
        // The cast keeps the low eight bits, so the text must hold single-byte codes.
        const hershey_glyph* g = hershey_font_glyph(hf, static_cast<unsigned char>(ch));
        if (g == nullptr) continue;
        for (const hershey_path* path = g->paths; path != nullptr; path = path->next) {
            // An empty path has no first vertex to start from. A path of one vertex passes this
            // test but emits no segment.
            if (path->nverts == 0) continue;
            // Hershey's y axis points down, hence the minus sign.
            shpoint3 from = Map(place, ox, oy, path->verts[0].x, -path->verts[0].y);
            for (int i = 1; i < path->nverts; ++i) {
                const shpoint3 to = Map(place, ox, oy, path->verts[i].x, -path->verts[i].y);
                sink.Vector(from, to);
                from = to;
            }
        }
        // The advance has no y part, so only the first column applies; with rotation the baseline
        // climbs along with the text.
        ox += place.m00 * g->width;
        oy += place.m10 * g->width;
    }
}

namespace {

struct Walk {
    const PeerPlacement* place;
    Vorn::SHX::ASHDraw* sink;
    double ox, oy;
    shpoint3 pen;
};

shpoint3 MapFt(const Walk& w, const FT_Vector* v) {
    return Map(*w.place, w.ox, w.oy, static_cast<double>(v->x), static_cast<double>(v->y));
}

int MoveTo(const FT_Vector* to, void* user) {
    Walk& w = *static_cast<Walk*>(user);
    w.pen = MapFt(w, to);
    // Zero lets FT_Outline_Decompose go on; any other value would end it early.
    return 0;
}

int LineTo(const FT_Vector* to, void* user) {
    Walk& w = *static_cast<Walk*>(user);
    const shpoint3 p = MapFt(w, to);
    w.sink->Vector(w.pen, p);
    w.pen = p;
    return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    Walk& w = *static_cast<Walk*>(user);
    const shpoint3 c = MapFt(w, control);
    const shpoint3 p = MapFt(w, to);
    // One sink call carries the curve's three points; radius and angles are zero because this is
    // no circular arc.
    w.sink->Arc(w.pen, c, p, 0.0, 0.0, 0.0);
    w.pen = p;
    return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    Walk& w = *static_cast<Walk*>(user);
    const shpoint3 a = MapFt(w, c1);
    const shpoint3 b = MapFt(w, c2);
    const shpoint3 p = MapFt(w, to);
    // A cubic has four points and Arc takes three, so the end point travels in the last two
    // numbers.
    w.sink->Arc(w.pen, a, b, 0.0, p.x, p.y);
    w.pen = p;
    return 0;
}

}  // namespace

FreeTypePeer::FreeTypePeer(const std::string& path) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return;
    library_ = lib;
    FT_Face face = nullptr;
    // On failure library_ is already set, so the destructor still releases it, while face_ stays
    // null and ok() reports false.
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) return;
    face_ = face;
}

FreeTypePeer::~FreeTypePeer() {
    // The face goes first, because FT_Done_FreeType also destroys the faces of its library.
    if (face_ != nullptr) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_ != nullptr) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void FreeTypePeer::Draw(const std::wstring& text, const PeerPlacement& place, Vorn::SHX::ASHDraw& sink) {
    // Needs ok() to be true, since the face is dereferenced without a test.
    FT_Face face = static_cast<FT_Face>(face_);
    static const FT_Outline_Funcs kFuncs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    // Font units to the shapes' scale: an em becomes about 20 units.
    const double unit = 20.0 / face->units_per_EM;
    PeerPlacement scaled = place;
    scaled.m00 *= unit;
    scaled.m01 *= unit;
    scaled.m10 *= unit;
    scaled.m11 *= unit;
    Walk w{&scaled, &sink, 0, 0, shpoint3()};
    for (wchar_t ch : text) {
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(ch));
        // A glyph that fails to load is skipped without an advance. A character the font lacks has
        // index 0 and draws the font's missing-glyph shape.
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) continue;
        FT_Outline_Decompose(&face->glyph->outline, &kFuncs, &w);
        // With FT_LOAD_NO_SCALE the advance is in font units like the outline, so the same scaled
        // matrix fits both.
        const double adv = static_cast<double>(face->glyph->advance.x);
        w.ox += scaled.m00 * adv;
        w.oy += scaled.m10 * adv;
    }
}

}  // namespace shxratios
