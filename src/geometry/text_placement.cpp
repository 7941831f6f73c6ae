// Text metrics: the SetFontMetrics operations of both engines.
#include "geometry/text_placement.h"

#include <cmath>
#include <shx/general_font.h>
#include <shx/unicode_font.h>
#include "engine/draw_state.h"
#include "fontfile/font_records.h"
#include "geometry/xform.h"
#include "geometry/xform_internal.h"

namespace Vorn {
namespace SHX {

namespace {

constexpr double kEmptyBoxMin = 1e10;
constexpr double kEmptyBoxMax = -1e10;
// Slants smaller than this are taken as none, so they add no shear and no XF_NONRIGID.
constexpr double kObliqueThreshold = 1e-10;
// Stands in for a zero height or width in the general engine, keeping the matrix
// invertible for its arc code.
constexpr double kZeroScaleReplacement = 1e-30;

void MarkInverseStale() { gTextInverseValid &= ~1; }

}  // namespace

int ComposeTextPlacement(double rotation, double height, double widthFactor, double obliqueAngle, int genFlags,
                         bool replaceZeroScale) {
    double sx = height * widthFactor;
    double sy = height;
    double t = obliqueAngle;
    if (genFlags & kGenBackward) {
        sx = -sx;
        t = -t;
    }
    if (genFlags & kGenUpsideDown) {
        sy = -sy;
        t = -t;
    }
    const double c = std::cos(rotation);
    const double s = std::sin(rotation);
    const shorient axes(shpoint3(c, s, 0.0), shpoint3(-s, c, 0.0));

    // A NaN slant fails the comparison and so applies no shear.
    const double* oblique = std::fabs(t) > kObliqueThreshold ? &t : nullptr;

    // With both factors zero the placement is left unscaled: glyphs come out one unit high.
    double scale[3] = {sx, sy, 1.0};
    const double* scaling = nullptr;
    if (!IsZeroBits(sx) || !IsZeroBits(sy)) {
        if (replaceZeroScale) {
            if (IsZeroBits(scale[0])) scale[0] = kZeroScaleReplacement;
            if (IsZeroBits(scale[1])) scale[1] = kZeroScaleReplacement;
        }
        scaling = scale;
    }

    shxform placement = {gIdentity, 0};
    xfPlacement(placement, scaling, axes, oblique);
    ++gPlacementEpoch;
    return xfCompose(gTextMatrix, placement, gTextMatrix);
}

void MapStandardDirections(shpoint3 dirVec[16]) {
    for (int k = 0; k < 16; ++k) dirVec[k] = TextMatrixApply(shpoint3(kDirX[k], kDirY[k], 0.0));
}

bool DirectionsCurrent(const shpoint3 dirVec[16]) {
    for (int i = 0; i < 3; ++i) {
        if (!(At(gTextMatrix, i, 0) == dirVec[0][i])) return false;
        if (!(At(gTextMatrix, i, 1) == dirVec[4][i])) return false;
    }
    return true;
}

void SHGeneralFont::SetFontMetrics(double rotation, double height, const shpoint3& insertPoint, double widthFactor,
                                   double obliqueAngle, int genFlags, double* reserved1, double elevation,
                                   void* /*reserved2*/, const double* /*reserved3*/) {
    // Before a successful LoadFont there is no template to reset and no font pair
    // to consult; the call then changes nothing at all, not even gTextMatrix, so a
    // placement made too early is not silently multiplied into later text.
    SHDrawState* record = templateState;
    if (record == nullptr) return;

    record->stackDepth = 0;
    record->skipNext = 0;
    record->unitScale = 1.0;
    record->baseScale = 1.0;
    record->boxMin.x = record->boxMin.y = kEmptyBoxMin;
    record->boxMax.x = record->boxMax.y = kEmptyBoxMax;
    record->sink = nullptr;

    const SHFontSet* set = record->fontPair != nullptr ? record->fontPair->fontSet : nullptr;
    SHFont* engine = (set != nullptr && NormalIsUnifont(*set)) ? set->normalDesc.shFont : nullptr;
    if (engine != nullptr) {
        // The Unicode engine places its own glyphs (and marks the inverse stale);
        // the template follows its pen.
        engine->drawMode = record->drawMode;
        engine->SetFontMetrics(rotation, height, insertPoint, widthFactor, obliqueAngle, genFlags, reserved1,
                               elevation, nullptr, nullptr);
        record->cursor = engine->cursor;
        // A big font beside it is drawn by this engine with the template's directions.
        if (!BigFontLoaded(*set)) return;
    } else {
        record->cursor = shpoint3(insertPoint.x, insertPoint.y, elevation);
        record->target = record->cursor;
        ComposeTextPlacement(rotation, height, widthFactor, obliqueAngle, genFlags, true);
        MarkInverseStale();
    }

    if (!DirectionsCurrent(record->dirVec)) MapStandardDirections(record->dirVec);
}

void SHFont::SetFontMetrics(double rotation, double height, const shpoint3& /*insertPoint*/, double widthFactor,
                            double obliqueAngle, int genFlags, double* /*reserved1*/, double /*elevation*/,
                            void* /*reserved2*/, const double* /*reserved3*/) {
    unitScale = 1.0;
    // A base set earlier with SetVLenBase is lost here on purpose: the host sets it after this call.
    vLenBase = 1.0;
    stackDepth = 0;
    target = cursor;
    ComposeTextPlacement(rotation, height, widthFactor, obliqueAngle, genFlags, false);
    // The general engine's arc code inverts gTextMatrix too; an inverse left from
    // an older matrix would place its arcs wrongly.
    MarkInverseStale();
    MapStandardDirections(dirVec);
    extMinX = extMinY = kEmptyBoxMin;
    extMaxX = extMaxY = kEmptyBoxMax;
}

}  // namespace SHX
}  // namespace Vorn
