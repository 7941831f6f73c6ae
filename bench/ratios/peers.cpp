/*
 * Turns text into sink calls through libhersheyfont and through FreeType, both with one 2 by 2
 * matrix plus a moving origin. The Hershey side maps all its vertices once per placement into a
 * static table and afterwards only adds the origin. The FreeType side loads and decomposes each
 * glyph on every draw, and its callbacks map the points as they arrive. The static table is shared
 * by all Hershey draws without a lock, so they belong on one thread.
 */
#include "ratios/peers.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
extern "C" {
#include <hersheyfont.h>
}

#include <cmath>
#include <vector>

#include "ratios/ratio_fonts.h"

namespace shxratios {

using Vorn::SHX::shpoint3;

PeerPlacement::PeerPlacement(double rotation, double height, double width, double oblique) {
    const double c = std::cos(rotation), s = std::sin(rotation), t = std::tan(oblique);
    // Width stretches x only: height 2.5 and width 0.8 give sx = 2 and sy = 2.5.
    const double sx = height * width, sy = height;
    // rotation · shear · scale
    m00 = c * sx;
    m10 = s * sx;
    // The second column is where the y axis lands: the shear takes (0, 1) to (t, 1) before the
    // rotation, so with no rotation a positive oblique leans the tops to the right.
    m01 = (c * t - s) * sy;
    m11 = (s * t + c) * sy;
}

namespace {

shpoint3 Map(const PeerPlacement& p, double ox, double oy, double x, double y) {
    return shpoint3(ox + p.m00 * x + p.m01 * y, oy + p.m10 * x + p.m11 * y, 0.0);
}

}  // namespace

namespace {

// Each glyph's vertices through the placement's linear part, kept while the
// placement stays: the library keeps its moves' displacements per placement
// too, so the peer adds only the pen to each point, as the library does.
struct MappedGlyphs {
    // Tells an empty table from one built for an all-zero matrix, which the fields below would
    // otherwise match.
    bool made = false;
    double m00 = 0, m01 = 0, m10 = 0, m11 = 0;
    std::vector<std::vector<std::vector<shpoint3>>> paths;  // per code, per path, its points
    std::vector<shpoint3> advance;                           // per code
};

// Keeps a single placement, compared exactly. Alternating between two placements rebuilds the
// table on every call, and each rebuild overwrites what an earlier returned reference shows.
const MappedGlyphs& Mapped(const PeerPlacement& place) {
    static MappedGlyphs m;
    if (m.made && m.m00 == place.m00 && m.m01 == place.m01 && m.m10 == place.m10 && m.m11 == place.m11) return m;
    hershey_font* hf = HersheySimplex();
    m = MappedGlyphs();
    m.made = true;
    m.m00 = place.m00;
    m.m01 = place.m01;
    m.m10 = place.m10;
    m.m11 = place.m11;
    m.paths.resize(256);
    m.advance.resize(256);
    for (int c = 0; c < 256; ++c) {
        const hershey_glyph* g = hershey_font_glyph(hf, static_cast<unsigned char>(c));
        if (g == nullptr) continue;
        for (const hershey_path* path = g->paths; path != nullptr; path = path->next) {
            std::vector<shpoint3> points;
            // Hershey's y grows downwards, hence the sign. The origin stays at zero because the
            // pen is added only when drawing.
            for (int i = 0; i < path->nverts; ++i) points.push_back(Map(place, 0, 0, path->verts[i].x, -path->verts[i].y));
            m.paths[c].push_back(points);
        }
        m.advance[c] = shpoint3(place.m00 * g->width, place.m10 * g->width, 0.0);
    }
    return m;
}

}  // namespace

// Only the low byte of each character picks the glyph, so U+0142 draws as 0x42, "B". A path of n
// points gives n - 1 segments.
void HersheyDraw(const std::wstring& text, const PeerPlacement& place, Vorn::SHX::ASHDraw& sink) {
    const MappedGlyphs& m = Mapped(place);
    double ox = 0, oy = 0;
    for (wchar_t ch : text) {
        const unsigned c = static_cast<unsigned char>(ch);
        for (const std::vector<shpoint3>& path : m.paths[c]) {
            if (path.empty()) continue;
            shpoint3 from(ox + path[0].x, oy + path[0].y, 0.0);
            for (std::size_t i = 1; i < path.size(); ++i) {
                const shpoint3 to(ox + path[i].x, oy + path[i].y, 0.0);
                sink.Vector(from, to);
                from = to;
            }
        }
        ox += m.advance[c].x;
        oy += m.advance[c].y;
    }
}

namespace {

// What the outline callbacks share through FreeType's user pointer: the current glyph's origin and
// the last point, already placed, from which the next segment or curve starts.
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
    // Zero lets the decomposition go on; any other value would end it.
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
    // One call stands for the whole curve, without flattening. The radius and angles are zero, so
    // the sink must not read this as a circular arc.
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
    // Stored before the face is tried, so the destructor releases the library even when the file
    // does not open.
    library_ = lib;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) return;
    face_ = face;
}

FreeTypePeer::~FreeTypePeer() {
    // The face goes first, because closing the library also destroys the faces it still holds.
    if (face_ != nullptr) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_ != nullptr) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// Needs ok() to be true, since the face is read without a test.
void FreeTypePeer::Draw(const std::wstring& text, const PeerPlacement& place, Vorn::SHX::ASHDraw& sink) {
    FT_Face face = static_cast<FT_Face>(face_);
    static const FT_Outline_Funcs kFuncs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    // Font units to the shapes' scale: an em becomes about 20 units.
    const double unit = 20.0 / face->units_per_EM;
    // Folding the unit into the matrix leaves one mapping per point. With 1000 units per em, each
    // entry is multiplied by 0.02.
    PeerPlacement scaled = place;
    scaled.m00 *= unit;
    scaled.m01 *= unit;
    scaled.m10 *= unit;
    scaled.m11 *= unit;
    Walk w{&scaled, &sink, 0, 0, shpoint3()};
    for (wchar_t ch : text) {
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(ch));
        // A glyph that fails to load is skipped without moving the origin. A character the font
        // lacks has index 0 and draws the font's missing-glyph shape.
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) continue;
        FT_Outline_Decompose(&face->glyph->outline, &kFuncs, &w);
        // Unscaled loading leaves the advance in font units, like the outline, so the same matrix
        // fits both.
        const double adv = static_cast<double>(face->glyph->advance.x);
        w.ox += scaled.m00 * adv;
        w.oy += scaled.m10 * adv;
    }
}

}  // namespace shxratios
