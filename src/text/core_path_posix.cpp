// POSIX: a name that is not UTF-8 is opened here by its bytes, and the core
// is given the open descriptor's own name under /dev/fd. A big font's
// encoding class comes from its file name, so when only the folders are not
// UTF-8 the folder is opened and the file name kept after it.
#include "text/core_path.h"

#include <fcntl.h>
#include <unistd.h>

#include "text/font_paths.h"
#include "text/unicode_text.h"

namespace Vorn {
namespace SHX {
namespace Text {

CorePath::~CorePath() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

namespace {

bool IsUtf8(const std::string& s) {
    std::u32string ignored;
    Error notUtf8;
    return DecodeUtf8(s, ignored, notUtf8);
}

}  // namespace

bool CorePath::Prepare(const std::string& path, Error& error) {
    if (IsUtf8(path)) {
        wide_ = WidePath(path);
        return true;
    }
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string alias;
    if (slash != std::string::npos && IsUtf8(name)) {
        descriptor_ = ::open(path.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        alias = "/dev/fd/" + std::to_string(descriptor_) + "/" + name;
    } else {
        descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        alias = "/dev/fd/" + std::to_string(descriptor_);
    }
    if (descriptor_ < 0) {
        error = Error{ErrorCode::kNotReadable, "cannot open " + path, -1};
        return false;
    }
    if (::access(alias.c_str(), R_OK) != 0) {
        error = Error{ErrorCode::kNotReadable,
                      "cannot open " + path + ": its name is not UTF-8, and this system cannot reach it under /dev/fd",
                      -1};
        return false;
    }
    wide_ = WidePath(alias);
    return true;
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
