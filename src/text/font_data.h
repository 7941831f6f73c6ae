// What a Font holds: the loaded core objects and what was learnt at load.
#ifndef SHX_TEXT_FONT_DATA_H
#define SHX_TEXT_FONT_DATA_H

#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include <shx/general_font.h>
#include <shx/text.h>
#include <shx/unicode_font.h>

#include "text/core_state.h"
#include "text/glyph_cache.h"

namespace Vorn {
namespace SHX {
namespace Text {

struct GeneralFontDeleter {
    void operator()(SHGeneralFont* f) const { delete f; }
};
struct UnicodeFontDeleter {
    void operator()(SHFont* f) const { delete f; }
};

struct FontData {
    std::string path;
    std::string bigPath;
    FontKind kind = FontKind::kShapes;
    /// Encoding class of the big font, or kAnyEncoding without one.
    int encodingClass = kAnyEncoding;
    int ascent = 0;
    int descent = 0;
    /// Exactly one of the two is set: a Unicode font on its own is drawn by
    /// its engine directly, everything else through the general font object.
    std::unique_ptr<SHGeneralFont, GeneralFontDeleter> general;
    std::unique_ptr<SHFont, UnicodeFontDeleter> unicode;
    /// The core objects keep their pen, box and store positions inside, so
    /// one layout at a time uses them.
    std::mutex use;
    /// Whether each 16-bit code has a glyph: 0 not asked yet, 1 yes, 2 no.
    /// Asking the pair may convert through a code page, so each code is
    /// asked once per font, under `use`.
    std::vector<std::uint8_t> glyphKnown;
    /// The characters drawn so far, as copies to place: read under `copies`
    /// shared, changed with `use` held and `copies` exclusive.
    GlyphCache glyphCache;
    std::shared_mutex copies;
};

/// Font units per drawing unit of cap height: the ascent, or 1 for a font without one.
inline double FontUnitsOfHeight(const FontData& f) { return f.ascent > 0 ? f.ascent : 1.0; }

/// Whether the font draws code with a glyph of its own. Call with `use` held
/// and, for a font with a big font, inside a draw section of its class.
bool HasGlyphLocked(FontData& f, char32_t code);

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
