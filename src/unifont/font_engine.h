// Internal entry points of the Unicode font engine.
#ifndef SHX_UNIFONT_FONT_ENGINE_H
#define SHX_UNIFONT_FONT_ENGINE_H

#include <shx/unicode_font.h>

namespace Vorn {
namespace SHX {

class GlyphCursor;
struct DecodedGlyph;
struct GlyphOp;

/// The first bytes of every Unicode font file.
constexpr char kUnifontSignature[] = "Tessarn-86 unifont 1.0\r\n\x1A";
constexpr std::size_t kSignatureLength = sizeof kUnifontSignature - 1;  // 25

/// The interpreter and its command handlers. They are members of one friend
/// struct so that they can reach the font's private geometry output.
struct SHFontEngine {
    /// Runs the glyphs of a null-terminated list one after the other. Returns
    /// the number of glyphs that ran to their end (a glyph cut off by the end
    /// of its record or by the work budget counts as ended); command byte 15
    /// stops the rest of the list.
    static int DrawGlyphs(SHFont& font, const SHGlyph* const* glyphs, ASHDraw* sink);

    /// Codes 8 and 9, and bulge arcs of bulge 0: a move of (dx, dy) units.
    static void GlyphDisplacement(SHFont& font, int dx, int dy, ASHDraw* sink);
    /// Code 10: radius byte r (unsigned) and the octant byte.
    static void GlyphOctantArc(SHFont& font, int r, int octant, ASHDraw* sink);
    /// Code 11: start offset, end offset, radius high, radius low, octant byte.
    static void GlyphFractionalArc(SHFont& font, const int operands[5], ASHDraw* sink);
    /// Codes 12 and 13: an arc to (dx, dy) units away with bulge b (all signed).
    static void GlyphBulgeArc(SHFont& font, int dx, int dy, int b, ASHDraw* sink);

    /// How a glyph's program stopped: at its end, or by ending the whole batch (byte 15).
    enum class GlyphEnd { kGlyph, kBatch };
    /// Runs one glyph's program from the font's current pen.
    static GlyphEnd RunGlyph(SHFont& font, const SHGlyph& glyph, ASHDraw* sink);
    /// RunGlyph's program read from its bytes.
    static GlyphEnd RunGlyphBytes(SHFont& font, const SHGlyph& glyph, ASHDraw* sink);
    /// Takes one unit of the character's work budget; false when it is spent.
    static bool Spend(SHFont& font);
    /// Skips the command after a vertical-only prefix; false when the glyph ends on the way.
    static bool SkipCommand(SHFont& font, GlyphCursor& in);
    /// A vector byte: length in the high nibble, direction in the low one.
    static void GlyphVector(SHFont& font, int b, ASHDraw* sink);
    /// Runs a plain glyph's decoded operations from the font's current pen,
    /// with the same calls, arithmetic and budget charges as its bytes.
    static GlyphEnd RunDecodedGlyph(SHFont& font, DecodedGlyph& glyph, ASHDraw* sink);
    /// A decoded glyph's operations with their kept displacements; the
    /// budget charged at once or operation by operation.
    template <bool kChargeEach>
    static GlyphEnd RunCachedOps(SHFont& font, const DecodedGlyph& glyph, ASHDraw* sink);
    /// A decoded glyph's operations from op to its end, each computed and
    /// charged as the byte loop does.
    static GlyphEnd RunDecodedOps(SHFont& font, const GlyphOp* op, ASHDraw* sink);
    /// A decoded operation other than a straight move or an end.
    static void RunOtherOp(SHFont& font, const GlyphOp& op, ASHDraw* sink);

    /// The straight move from the pen to font.target, the path of every
    /// vector byte and displacement (SHFont::DrawVector(pen, sink) is this):
    /// pen-up moves count only when measuring everything and never reach the
    /// sink, which is given copies of the two points. True when the sink was called.
    static bool StraightMove(SHFont& font, bool pen, ASHDraw* sink) {
        bool called = false;
        if (pen || font.drawMode > 1) {
            const shpoint3 pts[2] = {font.cursor, font.target};
            if (font.drawMode != 0) {
                font.TextExt(pts[0], pts[1]);
            } else if (sink != nullptr) {
                sink->Vector(pts[0], pts[1]);
                called = true;
            }
        }
        font.cursor = font.target;
        return called;
    }

    /// The glyph drawn for code: its own, else "?" unless the font is a shape
    /// collection; null when there is neither.
    static const SHGlyph* CollectGlyph(const SHFont& font, int code);

    /// Reads the rest of a seekable file in one go and builds the glyph table
    /// in two blocks, leaving the stream as reading record by record would
    /// (just past the last record, or at its end after a record cut short).
    /// False, with the stream where it was and nothing read, when the file
    /// cannot be measured, is too large or memory is short: the caller then
    /// reads record by record. Otherwise loaded tells whether every record was whole.
    static bool ReadGlyphsInOneBlock(SHFont& font, FILE* file, bool& loaded);
    /// The glyph table read record by record, one allocation per glyph;
    /// false when a record is cut short or memory runs out (the caller
    /// frees what was read).
    static bool ReadGlyphRecords(SHFont& font, FILE* file);

    /// The budget left to the character being drawn; the general engine charges
    /// what a character it hands to this engine spends.
    static std::int32_t& WorkLeft(SHFont& font) { return font.workLeft; }
    /// The font's decoded glyphs, null before its first draw (for tests).
    static const DecodedGlyphStore* Decoded(const SHFont& font) { return font.decoded; }
};

}  // namespace SHX
}  // namespace Vorn

#endif
