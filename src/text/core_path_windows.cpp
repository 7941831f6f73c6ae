// Windows names are Unicode already: the path goes to the core as it is.
#include "text/core_path.h"

#include "text/font_paths.h"

namespace Vorn {
namespace SHX {
namespace Text {

CorePath::~CorePath() = default;

bool CorePath::Prepare(const std::string& path, Error& /*error*/) {
    wide_ = WidePath(path);
    return true;
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
