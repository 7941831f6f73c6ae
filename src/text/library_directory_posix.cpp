// The library's own folder on POSIX systems, from the dynamic loader.
#include <dlfcn.h>

#include <filesystem>

#include "text/font_paths.h"

namespace Vorn {
namespace SHX {
namespace Text {

std::string LibraryDirectory() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LibraryDirectory), &info) == 0 || info.dli_fname == nullptr) {
        return std::string();
    }
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::canonical(info.dli_fname, ec);
    if (ec) return std::string();
    return file.parent_path().string();
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
