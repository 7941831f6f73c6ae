// The general engine: character dispatch and the shape interpreter.
#ifndef SHX_ENGINE_ENGINE_H
#define SHX_ENGINE_ENGINE_H

#include "engine/draw_state.h"

namespace Vorn {
namespace SHX {

/// Draws one UTF-16 character; the result of the DrawShape call it makes.
int DispatchChar(SHDrawState* state, wchar_t ch);
/// Draws shape code; unicode non-zero sends it to the pair's Unicode font.
/// 0 drawn, -1 failed.
int DrawShape(SHDrawState* state, int code, int unicode);

/// Next byte of the shape being read through the state's read-ahead buffer,
/// or -1 at the end of the data.
int TakeByte(SHDrawState* state, SHPageStore* store);

}  // namespace SHX
}  // namespace Vorn

#endif
