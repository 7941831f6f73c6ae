// POSIX file names are bytes: UTF-8 or not, they go to the system as given.
#include "utf8_path.h"

#include <cstdlib>

namespace Vorn {
namespace SHX {
namespace Paths {

std::FILE* OpenUtf8Path(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

bool RemoveUtf8Path(const std::string& path) { return std::remove(path.c_str()) == 0; }

std::string Utf8Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace Paths
}  // namespace SHX
}  // namespace Vorn
