// Construction of the general engine's drawing state.
#include "engine/draw_state.h"

#include "geometry/xform.h"

namespace Vorn {
namespace SHX {

// Starts a state with no font pair, sink or buffered bytes and a full command budget; fontDivisor
// is 0.0 and must be set before RunShape divides by it.
SHDrawState::SHDrawState()
    : fontPair(nullptr),
      stackDepth(0),
      drawMode(0),
      skipNext(0),
      bufCount(0),
      penDown(0),
      pendingOp(0),
      bufPtr(nullptr),
      unitScale(1.0),
      baseScale(1.0),
      posStack{},
      dirVec{},
      readBuf{},
      extScaled(0),
      extScaleX(0.0),
      extScaleY(0.0),
      resumePos(0),
      subDepth(0),
      sink(nullptr),
      fontDivisor(0.0),
      cursor(),
      target(),
      boxMin(),
      boxMax(),
      workLeft(kMaxCommandsPerChar) {
    // Entry k matches the direction that VectorByte takes from a vector byte's low four bits.
    for (int k = 0; k < 16; ++k) dirVec[k] = shpoint3(kDirX[k], kDirY[k], 0.0);
}

}  // namespace SHX
}  // namespace Vorn
