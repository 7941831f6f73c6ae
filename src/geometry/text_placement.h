// The placement both engines multiply onto the library-wide text matrix.
#ifndef SHX_GEOMETRY_TEXT_PLACEMENT_H
#define SHX_GEOMETRY_TEXT_PLACEMENT_H

#include <shx/types.h>

namespace Vorn {
namespace SHX {

/// Builds the placement of a text (scale by height and width factor, mirroring,
/// slant, rotation) and multiplies it onto gTextMatrix. With replaceZeroScale a
/// zero x or y factor becomes 1e-30 (the general engine's way), otherwise it is
/// applied as 0. Returns the new type word of gTextMatrix.
int ComposeTextPlacement(double rotation, double height, double widthFactor, double obliqueAngle, int genFlags,
                         bool replaceZeroScale);

/// The sixteen standard directions mapped through gTextMatrix.
void MapStandardDirections(shpoint3 dirVec[16]);

/// Whether dirVec still holds directions 0 and 4 as gTextMatrix maps them.
bool DirectionsCurrent(const shpoint3 dirVec[16]);

}  // namespace SHX
}  // namespace Vorn

#endif
