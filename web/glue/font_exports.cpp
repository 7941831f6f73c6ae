// The page's entry points into the font model: a font file's description and
// a shape's program, as JSON text that stays valid until the next call.
#include <memory>
#include <string>

#include <emscripten/emscripten.h>
#include <shx/font_model.h>

#include "font_description.h"

using namespace Vorn::SHX;

namespace {

std::string gJson;

// The file whose programs the page reads, kept from one click to the next.
struct Cached {
    std::string path;
    std::unique_ptr<FontModel::ReadResult> read;
};
Cached gCached;

const FontModel::ReadResult& Read(const std::string& path) {
    if (!gCached.read || gCached.path != path) {
        gCached.read = std::make_unique<FontModel::ReadResult>(FontModel::ReadFontFile(path));
        gCached.path = path;
    }
    return *gCached.read;
}

}  // namespace

extern "C" {

/// The description of the font file at `path` in the module's file system.
EMSCRIPTEN_KEEPALIVE const char* shxweb_describe(const char* path) {
    gJson = Web::DescribeFont(Read(path ? path : ""));
    return gJson.c_str();
}

/// The program of shape `code` of the font file at `path`, or "null".
EMSCRIPTEN_KEEPALIVE const char* shxweb_program(const char* path, int code) {
    const FontModel::ReadResult& read = Read(path ? path : "");
    gJson = read.font ? Web::DescribeProgram(*read.font, code) : std::string("null");
    return gJson.c_str();
}

}  // extern "C"
