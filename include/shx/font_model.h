/// \file
/// Fonts as plain values: the way to inspect, edit and make SHX fonts.
///
/// ReadFont turns the bytes of a shapes font, a big font or a Unicode font into
/// a Font value and lists every defect it finds with its file offset; WriteFont
/// turns a Font back into bytes, byte for byte the file it was read from.
/// Disassemble splits a shape program into commands with operands and Assemble
/// joins commands back into bytes. Nothing here draws: the drawing engine keeps
/// its own loaders, and a font this model reads without defects is one those
/// loaders accept.
///
/// All of it works on values the caller owns; no function keeps state, so
/// distinct values may be used from distinct threads at once.
#ifndef SHX_FONT_MODEL_H
#define SHX_FONT_MODEL_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <shx/export.h>

namespace Vorn {
namespace SHX {
namespace FontModel {

/// A run of bytes: a file, a definition, a program.
using Bytes = std::vector<std::uint8_t>;

/// The most bytes the library's store holds for one font: a big font's whole
/// file, or a shapes font's offset table (4 bytes per code of its range) and
/// definitions.
constexpr std::size_t kStoreLimit = 4u * 1024u * 1024u;

/// The three kinds of SHX file, told apart by the signature at the file's start.
enum class Kind { Shapes, BigFont, Unifont };

/// One shape (a glyph): its code, its name and its program, as stored.
struct Shape {
    std::uint16_t code = 0;  ///< its character code; 0 is the font information
    /// The name's bytes, without the zero byte that ends it.
    std::string name;
    /// The program: the bytes after the name's zero byte (the end command
    /// included). For the font information (code 0) these are its data bytes.
    Bytes program;
    /// False only for a damaged definition whose bytes hold no zero byte: they
    /// are then all in name and program is empty.
    bool nameEnded = true;
    /// The length written in the index (shapes and big fonts) or the record
    /// (Unicode fonts) when it differs from the definition's size; empty means
    /// the real size. The reader sets it only for damaged files.
    std::optional<int> storedLength;
    /// Big fonts: the slot of the hashed index that holds this shape. The
    /// reader sets it; the writer places shapes without one by the font's hash.
    std::optional<int> slot;

    /// The stored definition: name, zero byte (unless !nameEnded), program.
    SHX_API Bytes Definition() const;
};

/// A big font's escape range: first and last lead-byte codes, as stored.
struct EscapeRange {
    std::uint16_t first = 0;  ///< first lead-byte code
    std::uint16_t last = 0;   ///< last lead-byte code
};

/// One problem found in a file: where (byte offset from the file's start) and why.
struct Defect {
    std::size_t offset = 0;  ///< byte offset from the file's start
    std::string reason;      ///< why, for a person
};

/// A whole font file.
struct Font {
    Kind kind = Kind::Shapes;  ///< which of the three kinds
    /// The text header: every byte before the 0x1A that ends it (signature,
    /// version, line end). DefaultHeader gives the usual one for a kind.
    std::string header;

    /// Shapes fonts: the code range of the file header. Empty means computed on
    /// writing (the first code is 0 when there is a font information, else the
    /// lowest code; the last is the highest code).
    std::optional<std::uint16_t> firstCode;
    /// Shapes fonts: the last code of the file header's range (see firstCode).
    std::optional<std::uint16_t> lastCode;
    /// Shapes fonts: whether the "EOF" end marker follows the definitions.
    bool endMarker = true;

    /// Big fonts: the reserved word after the header.
    std::uint16_t reserved = 0;
    /// Big fonts: slots of the hashed index; empty means chosen on writing
    /// (twice the number of shapes, plus one).
    std::optional<int> indexSize;
    /// Big fonts: the escape ranges (the lead bytes of double-byte codes).
    std::vector<EscapeRange> escapeRanges;

    /// Every shape in file order (index order for shapes fonts, record order
    /// for Unicode fonts, definition order for big fonts); code 0 is the font
    /// information. Duplicates are kept as stored.
    std::vector<Shape> shapes;
    /// The shape count written in the file when it differs from shapes.size()
    /// (damaged files only).
    std::optional<int> storedCount;
    /// Bytes after the last thing the file's kind defines (after the "EOF"
    /// marker, the last record or the last definition).
    Bytes trailing;

    /// Set by the reader when a damaged file's data cannot be rebuilt from the
    /// fields above (a cut index, definitions outside the file, overlapping
    /// definitions): every byte after the header's 0x1A, which the writer then
    /// emits instead of the fields. The fields still hold what could be read.
    /// Reset it to write the fields.
    std::optional<Bytes> preserved;

    /// @{
    /// The first shape with this code, or null.
    SHX_API const Shape* Find(std::uint16_t code) const;
    SHX_API Shape* Find(std::uint16_t code);
    /// @}
};

/// What ReadFont found.
struct ReadResult {
    /// Empty when the bytes are not an SHX font of a known kind (no signature,
    /// no end of header); defects then says why.
    std::optional<Font> font;
    /// Every defect, in file order. A font with defects may still be written
    /// back byte for byte, but the library may refuse or misdraw it.
    std::vector<Defect> defects;

    /// A font without defects.
    bool ok() const { return font.has_value() && defects.empty(); }
};

/// Bytes produced by WriteFont or Assemble, or why they could not be.
struct BytesResult {
    Bytes bytes;  ///< the bytes made (empty on failure)
    /// Empty on success.
    std::string error;

    /// Whether the bytes were made.
    bool ok() const { return error.empty(); }
};

/// The signature the file of a kind starts with.
SHX_API const char* Signature(Kind kind);
/// The usual header of a kind: signature, version, "\r\n" (without the 0x1A).
SHX_API std::string DefaultHeader(Kind kind);
/// The version text that follows the signature in a header ("1.0", "1.1"), or
/// empty.
SHX_API std::string HeaderVersion(const std::string& header);
/// A lower-case name of a kind: "shapes", "bigfont" or "unifont".
SHX_API const char* KindName(Kind kind);

/// @{
/// Reads any of the three kinds from memory. Never reads outside the bytes.
SHX_API ReadResult ReadFont(const std::uint8_t* data, std::size_t size);
SHX_API ReadResult ReadFont(const Bytes& bytes);
/// @}
/// Reads a file; a file that cannot be read, or is larger than 64 MiB, gives no
/// font and one defect at offset 0 saying why.
SHX_API ReadResult ReadFontFile(const std::string& path);

/// The bytes of a font: for a value ReadFont made, exactly the bytes it read.
/// Fails (and says why) when a value does not fit the kind's fields: a
/// definition longer than its length field, too many shapes, a full or
/// contradictory big-font index.
SHX_API BytesResult WriteFont(const Font& font);

/// The first code a shapes font's header gets on writing.
SHX_API std::uint16_t FirstCode(const Font& font);
/// The last code a shapes font's header gets on writing.
SHX_API std::uint16_t LastCode(const Font& font);
/// The index size a big font gets on writing.
SHX_API int IndexSize(const Font& font);
/// The slot where a big font's hash starts probing for code in an index of size slots.
SHX_API int HashSlot(std::uint16_t code, int size);

/// Problems of a value that the library would stumble on, each with the path
/// of the field ("shapes[3].code", "header"), in field order. Empty when the
/// font is sound.
struct Problem {
    std::string path;    ///< the field ("shapes[3].code")
    std::string reason;  ///< why, for a person
};
/// The problems of a value (see Problem), in field order; empty when sound.
SHX_API std::vector<Problem> Validate(const Font& font);

// ---------------------------------------------------------------------------
// The font information (the shape with code 0).

/// What a font's information shape holds.
struct FontInfo {
    std::string name;  ///< the font's name, as stored
    int above = 0;  ///< ascent in font units
    int below = 0;  ///< descent in font units
    int modes = 0;  ///< bit 1: the font may be drawn vertically
    /// Unicode fonts: the encoding byte (2 marks a shape file) and the type byte.
    int encoding = 0;
    int type = 0;  ///< Unicode fonts: the type byte
    /// Big fonts: the character width carried by fonts for vertical and
    /// horizontal use (two extra bytes: width and a zero).
    std::optional<int> width;
};

/// The information of a font, or empty when it has no shape with code 0.
/// Bytes missing from a short information shape read as 0.
SHX_API std::optional<FontInfo> ReadInfo(const Font& font);
/// The information shape of a kind: code 0, the name, and its data bytes
/// (shapes fonts: above, below, modes, 0; big fonts: above, below, modes and,
/// with a width, width and 0; Unicode fonts: above, below, modes, encoding,
/// type, 0).
SHX_API Shape MakeInfoShape(Kind kind, const FontInfo& info);

// ---------------------------------------------------------------------------
// Shape programs.

/// Which engine runs a program: they differ only in the sub-shape command,
/// which names a one-byte code (or, with 0, an extended sub-shape) in shapes
/// and big fonts, and a two-byte code in Unicode fonts.
enum class Dialect { General, Unicode };
/// The dialect of a font kind.
SHX_API Dialect DialectOf(Kind kind);

/// Command kinds. Operands, in order, as Command::operands holds them:
enum class Op {
    End,               ///< none
    PenDown,           ///< none
    PenUp,             ///< none
    DivideScale,       ///< n (0..255)
    MultiplyScale,     ///< n (0..255)
    Push,              ///< none
    Pop,               ///< none
    SubShape,          ///< code (general: 1..255; Unicode: 0..65535)
    ExtendedSubShape,  ///< code (0..65535), x, y (-128..127), width, height (0..255); general only
    Displacement,      ///< dx, dy (-128..127)
    DisplacementList,  ///< dx, dy pairs, none of them (0, 0); the (0, 0) end is implied
    OctantArc,         ///< radius (0..255), octant byte (see DecodeOctant)
    FractionalArc,     ///< start offset, end offset, radius high, radius low, octant byte (0..255)
    BulgeArc,          ///< dx, dy, bulge (-128..127)
    BulgeList,         ///< dx, dy, bulge triples, no (dx, dy) (0, 0); the (0, 0) end is implied
    VerticalOnly,      ///< none: the next command runs only in vertical text
    Vector,            ///< length (1..15), direction (0..15)
    Raw,               ///< bytes (0..255) that are not a whole command; see Command::note
};

/// One command of a program.
struct Command {
    Op op = Op::End;            ///< the kind of command
    std::vector<int> operands;  ///< its operands, as Op lists them
    /// Offset of the command's first byte in the program.
    std::size_t offset = 0;
    /// Raw commands: why the bytes are not a command (a cut-short command,
    /// the invalid byte 15, bytes after the end command).
    std::string note;
};

/// The commands of a program. Always succeeds: bytes that do not form a command
/// become Raw commands, so Assemble(Disassemble(p)) == p for every p.
SHX_API std::vector<Command> Disassemble(const Bytes& program, Dialect dialect);
/// The bytes of commands; fails when an operand is out of its range or the
/// operand count is wrong for the command.
SHX_API BytesResult Assemble(const std::vector<Command>& commands, Dialect dialect);

/// The fields of an octant byte: bit 7 clockwise, bits 6..4 start octant,
/// bits 2..0 octant count (0 is a full circle, or eight octants in a fractional
/// arc); bit 3 is unused and kept.
struct Octant {
    bool clockwise = false;  ///< bit 7
    int start = 0;           ///< bits 6..4: the start octant
    int count = 0;           ///< bits 2..0: the octant count
    bool spareBit = false;   ///< bit 3, kept as found
};
/// The fields of an octant byte (0..255).
SHX_API Octant DecodeOctant(int octantByte);
/// The octant byte of the fields.
SHX_API int EncodeOctant(const Octant& octant);

/// Why a program would stop part-way in the engine of its dialect (the drawing
/// calls report no failure), or empty when it runs to its end command: the
/// invalid byte 15, a cut-short command, a sub-shape calling its own shape,
/// more than four saved positions or a restore without a save (general engine
/// only), no end command.
SHX_API std::string CheckProgram(const Shape& shape, Dialect dialect);

}  // namespace FontModel
}  // namespace SHX
}  // namespace Vorn

#endif
