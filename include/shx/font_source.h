/// \file
/// Fonts as readable text: the font source format (docs/font-source.md).
///
/// Decompile writes a Font value as source text, one record per shape with its
/// program as commands; Compile reads such text back into a Font value. For
/// every value ReadFont makes, the file written from Compile(Decompile(font))
/// is byte for byte the file that was read. (A big font's slots are left out of
/// the text when the writer's own placement gives them back.)
#ifndef SHX_FONT_SOURCE_H
#define SHX_FONT_SOURCE_H

#include <optional>
#include <string>

#include <shx/export.h>
#include <shx/font_model.h>

namespace Vorn {
namespace SHX {
namespace FontModel {

/// The source text of a font.
SHX_API std::string Decompile(const Font& font);

/// Where and why a source text is not a font: line and column count from 1.
struct SourceError {
    int line = 0;         ///< the line, from 1
    int column = 0;       ///< the column, from 1
    std::string message;  ///< why, for a person
};

/// What Compile made: a font, or the first error in the text.
struct CompileResult {
    std::optional<Font> font;  ///< the font, empty on failure
    SourceError error;         ///< the first error, when there is no font

    /// Whether a font was made.
    bool ok() const { return font.has_value(); }
};

/// Reads source text. Stops at the first error, which names the line, the
/// column and what was expected there.
SHX_API CompileResult Compile(const std::string& text);

}  // namespace FontModel
}  // namespace SHX
}  // namespace Vorn

#endif
