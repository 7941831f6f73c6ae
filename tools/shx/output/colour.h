// Colours given on the command line: #rgb, #rrggbb, a few names, or none.
#ifndef SHX_TOOL_COLOUR_H
#define SHX_TOOL_COLOUR_H

#include <string>

namespace Vorn {
namespace SHX {
namespace Tool {

struct Colour {
    unsigned char r = 0, g = 0, b = 0;
    bool none = false;  ///< no paint: a transparent background

    static Colour None() {
        Colour c;
        c.none = true;
        return c;
    }
    /// "#rrggbb".
    std::string Hex() const;
};

/// Reads "#rgb", "#rrggbb", black, white, red, green, blue, grey/gray, and
/// "none" or "transparent" when allowNone; false for anything else.
bool ParseColour(const std::string& text, bool allowNone, Colour& out);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
