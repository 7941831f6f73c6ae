// Reading a font from a file.
#include <shx/font_model.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "paths/utf8_path.h"

namespace Vorn {
namespace SHX {
namespace FontModel {

namespace {

// No SHX file the library can hold comes near this (its store stops at
// 4 MiB); the cap keeps a stray huge file from being read whole.
constexpr std::size_t kMaxFileSize = 64u * 1024u * 1024u;

ReadResult Failure(const std::string& reason) {
    ReadResult r;
    r.defects.push_back({0, reason});
    return r;
}

}  // namespace

ReadResult ReadFontFile(const std::string& path) {
    FILE* f = Paths::OpenUtf8Path(path, "rb");
    if (f == nullptr) return Failure("cannot open " + path + ": " + std::strerror(errno));
    Bytes bytes;
    unsigned char buf[65536];
    std::size_t n;
    bool tooLarge = false;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        bytes.insert(bytes.end(), buf, buf + n);
        if (bytes.size() > kMaxFileSize) {
            tooLarge = true;
            break;
        }
    }
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError) return Failure("cannot read " + path);
    if (tooLarge) return Failure(path + " is too large to be an SHX font");
    return ReadFont(bytes);
}

}  // namespace FontModel
}  // namespace SHX
}  // namespace Vorn
