// The font information: the shape with code 0, whose program bytes are data.
#include <shx/font_model.h>

namespace Vorn {
namespace SHX {
namespace FontModel {

std::optional<FontInfo> ReadInfo(const Font& font) {
    const Shape* s = font.Find(0);
    if (s == nullptr) return std::nullopt;
    FontInfo info;
    info.name = s->name;
    const Bytes& d = s->program;
    auto at = [&](std::size_t k) { return k < d.size() ? static_cast<int>(d[k]) : 0; };
    info.above = at(0);
    info.below = at(1);
    info.modes = at(2);
    if (font.kind == Kind::Unifont) {
        info.encoding = at(3);
        info.type = at(4);
    }
    // The big-font loader takes a width only when exactly two bytes follow
    // the modes and the first of them is not 0.
    if (font.kind == Kind::BigFont && d.size() == 5 && d[3] != 0) {
        info.width = static_cast<std::int8_t>(d[3]);
    }
    return info;
}

Shape MakeInfoShape(Kind kind, const FontInfo& info) {
    Shape s;
    s.code = 0;
    s.name = info.name;
    auto b = [](int v) { return static_cast<std::uint8_t>(v & 0xFF); };
    s.program = {b(info.above), b(info.below), b(info.modes)};
    switch (kind) {
        case Kind::Shapes:
            s.program.push_back(0);
            break;
        case Kind::BigFont:
            if (info.width) s.program.insert(s.program.end(), {b(*info.width), 0});
            break;
        case Kind::Unifont:
            s.program.insert(s.program.end(), {b(info.encoding), b(info.type), 0});
            break;
    }
    return s;
}

}  // namespace FontModel
}  // namespace SHX
}  // namespace Vorn
