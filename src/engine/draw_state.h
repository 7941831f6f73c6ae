// The general engine's per-caller drawing state.
#ifndef SHX_ENGINE_DRAW_STATE_H
#define SHX_ENGINE_DRAW_STATE_H

#include <cstdint>
#include <shx/draw_sink.h>
#include <shx/types.h>
#include "fontfile/font_records.h"

namespace Vorn {
namespace SHX {

struct SHDrawState {
    SHFontPair* fontPair;
    std::int16_t stackDepth;
    std::int16_t drawMode;
    std::int16_t skipNext;
    std::int16_t bufCount;
    std::int16_t penDown;
    std::int16_t pendingOp;
    unsigned char* bufPtr;
    double unitScale;
    double baseScale;
    shpoint3 posStack[4];
    shpoint3 dirVec[16];
    unsigned char readBuf[32];
    std::int16_t extScaled;
    double extScaleX;
    double extScaleY;
    std::int32_t resumePos;
    std::int16_t subDepth;
    ASHDraw* sink;
    double fontDivisor;
    shpoint3 cursor;
    shpoint3 target;
    shpoint3 boxMin;
    shpoint3 boxMax;
    /// Commands the current top-level character may still execute.
    std::int32_t workLeft;

    /// Every field at its initial value, dirVec the standard direction table.
    SHDrawState();
};

}  // namespace SHX
}  // namespace Vorn

#endif
