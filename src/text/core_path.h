// The name the core's loader opens a font file by.
#ifndef SHX_TEXT_CORE_PATH_H
#define SHX_TEXT_CORE_PATH_H

#include <string>

#include <shx/text.h>

namespace Vorn {
namespace SHX {
namespace Text {

/// The core names files in Unicode, while a file name on POSIX is bytes and
/// need not be UTF-8. A CorePath gives the core a name that reaches the file
/// the caller's bytes name, for as long as it lives.
class CorePath {
public:
    CorePath() = default;
    ~CorePath();
    CorePath(const CorePath&) = delete;
    CorePath& operator=(const CorePath&) = delete;

    /// Prepares the name for path; false with a kNotReadable error when the
    /// file cannot be reached by a name the core takes.
    bool Prepare(const std::string& path, Error& error);
    const wchar_t* c_str() const { return wide_.c_str(); }

private:
    std::wstring wide_;
    int descriptor_ = -1;
};

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
