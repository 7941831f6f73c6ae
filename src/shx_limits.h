// Every cap the library places on what a font file or a text can make it do.
// Each may be overridden at build time with -D.
#ifndef SHX_LIMITS_H
#define SHX_LIMITS_H

#include <cstddef>
#include <cstdint>

namespace Vorn {
namespace SHX {

#ifndef SHX_MAX_SUBSHAPE_DEPTH
// Real fonts nest sub-shapes two or three deep; 32 keeps the stack small.
#define SHX_MAX_SUBSHAPE_DEPTH 32
#endif
#ifndef SHX_MAX_COMMANDS_PER_CHAR
// The largest real glyphs run a few thousand commands, and a missing character
// in a big font whose index is full probes each of its (at most 32767) slots up
// to three times; 200000 leaves room for both while stopping exponential
// fan-out. At that bound the costliest hostile character (bulge arcs fanned
// out through sub-shapes) takes about 15 ms on a current desktop, a crowded
// index about 12 ms. The fuzz builds set far lower values: they draw every
// 16-bit code of each input under sanitizers.
#define SHX_MAX_COMMANDS_PER_CHAR 200000
#endif

#ifndef SHX_MAX_GLYPH_DEPTH
// Unicode fonts nest sub-glyphs as shallowly as shapes fonts; the same room applies.
#define SHX_MAX_GLYPH_DEPTH 32
#endif

#ifndef SHX_MAX_DECODED_GLYPH_BYTES
// A decoded operation takes 32 bytes where its command took one to three, so
// the decoded forms of a large font drawn whole would take many times its
// file; past this much, further glyphs are run from their bytes.
#define SHX_MAX_DECODED_GLYPH_BYTES (16u << 20)
#endif

#ifndef SHX_MAX_DECODED_SHAPE_BYTES
// The decoded programs of shapes and big fonts, all stores of the process
// together. Each store is bounded too (by a multiple of its size), so this
// caps a process with many fonts open: past it further shapes are drawn from
// their bytes, with the same geometry. 256 MiB holds every glyph of eight
// large big fonts drawn twice or more.
#define SHX_MAX_DECODED_SHAPE_BYTES (std::size_t{256} << 20)
#endif

/// Deepest chain of sub-glyph calls (code 7) one character of a Unicode font may make.
constexpr int kMaxGlyphDepth = SHX_MAX_GLYPH_DEPTH;
/// Deepest chain of sub-shape calls (code 7) one character may make.
constexpr int kMaxSubShapeDepth = SHX_MAX_SUBSHAPE_DEPTH;
/// Memory the decoded shapes of all general fonts of a process may take.
constexpr std::size_t kMaxDecodedShapeBytes = SHX_MAX_DECODED_SHAPE_BYTES;
/// Memory one Unicode font may give to decoded glyphs.
constexpr std::size_t kMaxDecodedGlyphBytes = SHX_MAX_DECODED_GLYPH_BYTES;
/// Work one top-level character may do, sub-shapes included: each command,
/// each name byte skipped, each big-font index slot probed and each command
/// of a character handed to the Unicode normal font costs one unit. Past it
/// the character fails like a failing shape (a Unicode font's glyph ends).
constexpr std::int32_t kMaxCommandsPerChar = SHX_MAX_COMMANDS_PER_CHAR;
/// Locales whose charset the dispatch remembers; later ones are asked each time.
constexpr int kLocaleCharsetCacheSize = 256;
/// Page size of the paged byte store.
constexpr std::uint32_t kStorePageSize = 16384;
/// Pages one store may hold: 4 MiB.
constexpr std::int32_t kMaxStorePages = 256;
/// A single store write must be smaller than this.
constexpr std::uint32_t kMaxStoreWrite = 0x10000000u;
/// Highest page number a store position may have: page numbers are kept in 16
/// bits, so a position beyond 1 GiB is refused rather than aliased onto a low page.
constexpr std::uint32_t kMaxStorePageNumber = 0xFFFF;
/// Longest path the identification accepts, terminator not counted.
constexpr int kMaxPathLength = 1023;
/// Capacity of a stored font name, terminator included.
constexpr int kFontNameCapacity = 1024;
/// Working buffer for the stored name of shapes and big fonts, in characters.
constexpr int kNameWorkBuffer = 510;
/// Working buffer for the stored name of Unicode fonts, in characters.
constexpr int kUnifontNameWorkBuffer = 1029;
/// Path splitter limits, terminator included.
constexpr int kSplitDrive = 8;
constexpr int kSplitDirectory = 128;
constexpr int kSplitFileName = 128;
constexpr int kSplitExtension = 8;
/// Glyphs drawn in one batch by the Unicode engine (the array holds one more for the null).
constexpr int kGlyphBatch = 127;
/// Shapes-font code ranges of this many codes or more are refused (their size
/// does not fit the 16-bit range arithmetic of the file format).
constexpr int kMaxShapesCodeRange = 8192;
/// Primitives a measured line whose place depends on its length (centred or
/// right-aligned text) keeps while it is drawn; a line with more is drawn a
/// second time and folded into boxes as it goes. Ordinary lines hold far
/// fewer, so only hostile ones pay for the second pass.
constexpr std::uint32_t kMeasureHeldPrimitives = 65536;

}  // namespace SHX
}  // namespace Vorn

#endif
