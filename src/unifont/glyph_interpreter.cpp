// The Unicode engine's interpreter: runs glyph programs in place, batch by batch.
#include "unifont/font_engine.h"

#include "shx_limits.h"
#include "unifont/decoded_glyphs.h"
#include "unifont/glyph_cursor.h"
#include "unifont/glyph_vectors.h"

namespace Vorn {
namespace SHX {

namespace {

// Operand bytes of codes 0 to 13 when a vertical-only command is skipped; the
// two list codes (9 and 13) are walked to their terminator instead.
constexpr int kPairList = -1;
constexpr int kTripleList = -2;
const int kOperandCount[14] = {0, 0, 0, 1, 1, 0, 0, 2, 2, kPairList, 2, 5, 3, kTripleList};

bool TakePair(GlyphCursor& in, int& dx, int& dy) { return in.TakeSigned(dx) && in.TakeSigned(dy); }

}  // namespace

// One unit of the per-character work budget: a command, or one entry of a
// pair or triple list. A font whose sub-glyphs fan out (each calling another
// many times) would otherwise run for an exponential time within the depth
// bound; when the budget is spent the glyph ends as if it ended there.
bool SHFontEngine::Spend(SHFont& font) {
    if (font.workLeft <= 0) return false;
    --font.workLeft;
    return true;
}

// Skips the command after a vertical-only prefix in horizontal text. False
// when the glyph ends on the way (its end command, or the end of the record).
bool SHFontEngine::SkipCommand(SHFont& font, GlyphCursor& in) {
    int next;
    if (!in.Peek(next) || next == 0) return false;
    // 14 and 15 are not skipped: they run next.
    if (next == 14 || next == 15) return true;
    in.Take(next);
    if (next >= 16) return true;
    int ignored;
    const int operands = kOperandCount[next];
    if (operands >= 0) {
        for (int i = 0; i < operands; ++i) {
            if (!in.Take(ignored)) return false;
        }
        return true;
    }
    for (;;) {
        if (!Spend(font)) return false;
        int dx, dy;
        if (!TakePair(in, dx, dy)) return false;
        if (dx == 0 && dy == 0) return true;
        if (operands == kTripleList && !in.Take(ignored)) return false;
    }
}

void SHFontEngine::GlyphVector(SHFont& font, int b, ASHDraw* sink) {
    font.target = font.cursor + VectorByteDisplacement(font.unitScale, font.dirVec, b);
    font.DrawVector(font.penDown != 0, sink);
}

SHFontEngine::GlyphEnd SHFontEngine::RunGlyph(SHFont& font, const SHGlyph& glyph, ASHDraw* sink) {
    font.penDown = 1;
    font.unitScale = font.vLenBase / font.fontScaling;
    if (gGlyphRunMode != GlyphRunMode::kBytes) {
        DecodedGlyph* decoded = FindDecodedGlyph(font, font.decoded, glyph);
        if (decoded != nullptr && decoded->plain) return RunDecodedGlyph(font, *decoded, sink);
    }
    return RunGlyphBytes(font, glyph, sink);
}

SHFontEngine::GlyphEnd SHFontEngine::RunGlyphBytes(SHFont& font, const SHGlyph& glyph, ASHDraw* sink) {
    GlyphCursor in(glyph);
    int b;
    for (;;) {
        if (!Spend(font) || !in.Take(b)) return GlyphEnd::kGlyph;
        if (b >= 16) {
            GlyphVector(font, b, sink);
            continue;
        }
        int n, dx, dy, bulge;
        switch (b) {
            case 0:
                return GlyphEnd::kGlyph;
            case 1:
                font.penDown = 1;
                if (font.drawMode != 0) font.TextExt(font.cursor, font.target);
                break;
            case 2:
                font.penDown = 0;
                break;
            case 3:
            case 4:
                if (!in.Take(n)) return GlyphEnd::kGlyph;
                // A zero operand is applied as it stands: the unit becomes infinite or zero.
                if (b == 3) {
                    font.unitScale /= n;
                    font.vLenBase /= n;
                } else {
                    font.unitScale *= n;
                    font.vLenBase *= n;
                }
                break;
            case 5:
                // A push on a full stack is ignored rather than failing the glyph.
                if (font.stackDepth < 4) font.posStack[font.stackDepth++] = font.cursor;
                break;
            case 6:
                if (font.stackDepth > 0) font.cursor = font.posStack[--font.stackDepth];
                break;
            case 7: {
                int hi, lo;
                if (!in.Take(hi) || !in.Take(lo)) return GlyphEnd::kGlyph;
                // Past the depth bound the sub-glyph draws nothing, so a glyph that
                // calls itself, directly or through others, cannot exhaust the stack.
                if (font.glyphDepth < kMaxGlyphDepth) {
                    ++font.glyphDepth;
                    font.DrawUCChar(hi * 256 + lo, sink);
                    --font.glyphDepth;
                }
                break;
            }
            case 8:
                if (!TakePair(in, dx, dy)) return GlyphEnd::kGlyph;
                GlyphDisplacement(font, dx, dy, sink);
                break;
            case 9:
                // The terminating pair is itself a (zero) displacement.
                do {
                    if (!Spend(font) || !TakePair(in, dx, dy)) return GlyphEnd::kGlyph;
                    GlyphDisplacement(font, dx, dy, sink);
                } while (dx != 0 || dy != 0);
                break;
            case 10: {
                int r, octant;
                if (!in.Take(r) || !in.Take(octant)) return GlyphEnd::kGlyph;
                GlyphOctantArc(font, r, octant, sink);
                break;
            }
            case 11: {
                int operands[5];
                for (int& v : operands) {
                    if (!in.Take(v)) return GlyphEnd::kGlyph;
                }
                GlyphFractionalArc(font, operands, sink);
                break;
            }
            case 12:
                if (!TakePair(in, dx, dy) || !in.TakeSigned(bulge)) return GlyphEnd::kGlyph;
                GlyphBulgeArc(font, dx, dy, bulge, sink);
                break;
            case 13:
                for (;;) {
                    if (!Spend(font) || !TakePair(in, dx, dy)) return GlyphEnd::kGlyph;
                    if (dx == 0 && dy == 0) break;
                    if (!in.TakeSigned(bulge)) return GlyphEnd::kGlyph;
                    GlyphBulgeArc(font, dx, dy, bulge, sink);
                }
                break;
            case 14:
                if (!font.vertical && !SkipCommand(font, in)) return GlyphEnd::kGlyph;
                break;
            default:  // 15
                return GlyphEnd::kBatch;
        }
    }
}

int SHFontEngine::DrawGlyphs(SHFont& font, const SHGlyph* const* glyphs, ASHDraw* sink) {
    int ended = 0;
    if (font.decoded != nullptr) {
        // A glyph being drawn sees from this that its sink drew with the same font.
        ++font.decoded->drawStamp;
        // The direction table is the host's to write between calls: each batch
        // compares it (and the text matrix) with what the cached vectors assume.
        if (font.glyphDepth == 0) RefreshGlyphPlacement(font, *font.decoded);
    }
    for (; *glyphs != nullptr; ++glyphs) {
        // Each character drawn from a text call gets its own budget; sub-glyphs
        // spend their caller's.
        if (font.glyphDepth == 0) font.workLeft = kMaxCommandsPerChar;
        if (RunGlyph(font, **glyphs, sink) == GlyphEnd::kBatch) break;
        ++ended;
    }
    return ended;
}

}  // namespace SHX
}  // namespace Vorn
