#include <shx/draw_sink.h>

namespace Vorn {
namespace SHX {

ASHDraw::~ASHDraw() = default;

}  // namespace SHX
}  // namespace Vorn
