// The tool's view of an SHX file: the font model's reading of it, turned into
// what the library's loaders make of it (the codes a version 1.0 file gains,
// the first of two definitions of a code, the defects they refuse), so that
// what `shx info` and `shx chart` report matches what the library will load.
#ifndef SHX_TOOL_FONT_FILE_INFO_H
#define SHX_TOOL_FONT_FILE_INFO_H

#include <cstdint>
#include <string>
#include <vector>

#include <shx/font_model.h>

namespace Vorn {
namespace SHX {
namespace Tool {

using Bytes = FontModel::Bytes;

enum class FontKind { kShapes, kBigFont, kUnifont };

/// One glyph as stored: its code and definition bytes (name, zero byte, program).
struct GlyphDefinition {
    std::uint32_t code = 0;
    /// The shape as the model read it (for a copied code, the shape it copies,
    /// under the copy's code).
    FontModel::Shape shape;
    Bytes definition;
    /// Where the glyph's bytes could not be had (a big-font entry pointing
    /// outside the file); empty when the definition is complete.
    std::string damage;
    /// Bytes of the name including its zero byte (the whole definition when it has no zero byte).
    std::size_t NameSize() const;
};

struct FontFileInfo {
    std::string path;
    FontKind kind = FontKind::kShapes;
    std::string version;  ///< the version text after the signature
    std::uint64_t fileSize = 0;
    /// Shapes fonts only: the header's first and last codes (the last raised
    /// to 256..258 by the copies a version 1.0 file gets).
    std::uint32_t firstCode = 0;
    std::uint32_t lastCode = 0;
    /// The lowest and highest character codes present (code 0 not counted);
    /// both 0 when the font has no characters.
    std::uint32_t lowestCode = 0;
    std::uint32_t highestCode = 0;
    /// Every glyph in code order, the font information (code 0) included.
    std::vector<GlyphDefinition> glyphs;

    bool hasInfo = false;                 ///< a code-0 font-information glyph exists
    std::string infoName;                 ///< its name (raw bytes)
    int above = 0, below = 0, modes = 0;  ///< its first three bytes
    int encoding = 0, type = 0;           ///< Unicode fonts: the fourth and fifth bytes
    bool hasCharWidth = false;            ///< big fonts: the font information carries a width
    int charWidth = 0;
    int bigIndexSize = 0;  ///< big fonts: slots of the hashed index
    int escapeRanges = 0;  ///< big fonts: number of escape ranges

    /// Number of character glyphs (code 0 not counted).
    std::size_t CharacterCount() const;
    const GlyphDefinition* Find(std::uint32_t code) const;
};

/// Reads and checks path; false and a one-line reason when the file cannot be
/// read or is not a complete SHX font of one of the three kinds.
bool ReadFontFile(const std::string& path, FontFileInfo& info, std::string& error);
/// The same for bytes already in memory (path is only reported).
bool ParseFontBytes(const std::string& path, const Bytes& bytes, FontFileInfo& info, std::string& error);

const char* KindName(FontKind kind);
/// The name the library stores for a font loaded from path: the whole path for
/// a shapes font, file name and extension for the other kinds, with ".shx"
/// appended when the path does not end in a three-letter extension.
std::string StoredName(const std::string& path, FontKind kind);
/// The library's big-font encoding class for a stored big-font name (0 to 5).
int BigFontEncodingClass(const std::string& storedName);
const char* EncodingClassName(int cls);

}  // namespace Tool
}  // namespace SHX
}  // namespace Vorn

#endif
