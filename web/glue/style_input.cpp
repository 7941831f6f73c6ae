#include "style_input.h"

#include <cmath>
#include <cstdint>

namespace Vorn {
namespace SHX {
namespace Web {

void ReadStyle(const double* v, Text::Style& s, Text::Options& o) {
    s.height = v[0];
    s.width_factor = v[1];
    s.oblique = v[2];
    s.rotation = v[3];
    s.backward = v[4] != 0;
    s.upside_down = v[5] != 0;
    s.line_spacing = v[6];
    // The JavaScript side sends only the alignments it names.
    s.halign = static_cast<Text::HAlign>(static_cast<int>(v[7]));
    s.valign = static_cast<Text::VAlign>(static_cast<int>(v[8]));
    s.position = Text::Point{v[9], v[10]};
    s.second = Text::Point{v[11], v[12]};
    // NaN leaves an option at the library's default.
    if (!std::isnan(v[13])) o.escapes = v[13] != 0;
    // Whole numbers of at least 0 below 2^53, checked there.
    if (!std::isnan(v[14])) o.work_limit = static_cast<std::uint64_t>(v[14]);
    if (!std::isnan(v[15])) o.work_per_character = static_cast<std::uint64_t>(v[15]);
    if (!std::isnan(v[16])) o.tab_width = v[16];
    if (!std::isnan(v[17])) o.geometry_limit = static_cast<std::uint64_t>(v[17]);
}

}  // namespace Web
}  // namespace SHX
}  // namespace Vorn
