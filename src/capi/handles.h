// What the C API's opaque handles hold, and how its calls report failures.
#ifndef SHX_CAPI_HANDLES_H
#define SHX_CAPI_HANDLES_H

#include <cstdint>
#include <string>
#include <vector>

#include <shx/shx_c.h>
#include <shx/stroke_paths.h>
#include <shx/text.h>

struct shx_font {
    Vorn::SHX::Text::Font font;
};

struct shx_layout {
    std::vector<shx_segment> segments;
    std::vector<shx_arc> arcs;
    std::vector<shx_circle> circles;
    std::vector<shx_glyph> glyphs;
    std::vector<shx_line> lines;
    std::vector<std::uint32_t> missing;
    std::vector<std::uint8_t> drawing_order;
    shx_box ink;
    shx_box advance_box;
    double advance;
};

struct shx_paths {
    Vorn::SHX::Text::StrokePaths paths;
    std::vector<shx_path> c_paths;
    std::vector<shx_path_step> c_steps;
    Vorn::SHX::Text::Polylines flat;
};

namespace Vorn {
namespace SHX {
namespace CApi {

/// Records the error as the calling thread's last one; returns its status.
shx_status Fail(const Text::Error& error);
/// A failure for a null or bad argument, named by message.
shx_status FailArgument(const char* message);

/// The C layout of a result.
void CopyResult(const Text::Result& from, shx_layout& to);
/// The text API's result of a C layout (appended to `to`, which starts empty).
void CopyLayout(const shx_layout& from, Text::Result& to);

}  // namespace CApi
}  // namespace SHX
}  // namespace Vorn

#endif
