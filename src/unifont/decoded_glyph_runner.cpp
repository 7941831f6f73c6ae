// Running a plain glyph's decoded operations.
//
// Every operation does what its command does in the byte loop, through the
// same functions, in the same order, on the font's own state, and charges
// the same budget units just before it. Two ways:
// - cached: straight moves add the displacement kept for the current
//   placement, and the budget is charged without checks, because the glyph
//   starts with enough for all of it;
// - direct: every move is computed as the byte loop computes it and each unit
//   is checked as it is spent, so the glyph stops where its bytes would.
// A glyph runs cached only when its budget covers the whole program. The pen, the pen state and the drawing mode are
// read from the font at every operation, as the byte loop reads them, so a
// sink that changes them is followed. The run falls back to direct from the
// operation after a sink call that changed the text matrix (through any
// placement call), drew with this font or changed its unit, since each
// changes what the rest of the glyph computes or spends. A sink that writes
// the font's direction table itself is seen from the next batch on.
#include <cstring>
#include "geometry/xform.h"
#include "unifont/decoded_glyphs.h"
#include "unifont/font_engine.h"
#include "unifont/glyph_vectors.h"

namespace Vorn {
namespace SHX {

namespace {

std::uint64_t Bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

int Signed(std::uint8_t b) { return b > 127 ? b - 256 : b; }

// The displacements of the glyph's moves under the current placement, from
// the unit it starts with; codes 3 and 4 change the unit on the way as they
// do when the glyph runs.
void ComputeVectors(const SHFont& font, DecodedGlyph& g, std::uint64_t generation) {
    double unit = font.unitScale;
    for (std::uint32_t i = 0; i < g.opCount; ++i) {
        GlyphOp& op = g.ops[i];
        switch (op.kind) {
            case GlyphOpKind::kVector:
                op.d = VectorByteDisplacement(unit, font.dirVec, op.b[0]);
                break;
            case GlyphOpKind::kMove:
                op.d = MoveDisplacement(unit, font.dirVec, Signed(op.b[0]), Signed(op.b[1]));
                break;
            case GlyphOpKind::kDivide:
                unit /= op.b[0];
                break;
            case GlyphOpKind::kMultiply:
                unit *= op.b[0];
                break;
            default:
                break;
        }
    }
    g.placementGen = generation;
    g.unitBits = Bits(font.unitScale);
}

}  // namespace

// The operations from op on, each unit of budget checked as it is spent.
SHFontEngine::GlyphEnd SHFontEngine::RunDecodedOps(SHFont& font, const GlyphOp* op, ASHDraw* sink) {
    for (;; ++op) {
        for (int c = op->cost; c > 0; --c) {
            if (!Spend(font)) return GlyphEnd::kGlyph;
        }
        switch (op->kind) {
            case GlyphOpKind::kVector:
                GlyphVector(font, op->b[0], sink);
                break;
            case GlyphOpKind::kMove:
                GlyphDisplacement(font, Signed(op->b[0]), Signed(op->b[1]), sink);
                break;
            case GlyphOpKind::kEnd:
                return GlyphEnd::kGlyph;
            case GlyphOpKind::kEndBatch:
                return GlyphEnd::kBatch;
            default:
                RunOtherOp(font, *op, sink);
                break;
        }
    }
}

// The commands that are the same whichever way the glyph runs.
void SHFontEngine::RunOtherOp(SHFont& font, const GlyphOp& op, ASHDraw* sink) {
    switch (op.kind) {
        case GlyphOpKind::kPenDown:
            font.penDown = 1;
            if (font.drawMode != 0) font.TextExt(font.cursor, font.target);
            break;
        case GlyphOpKind::kPenUp:
            font.penDown = 0;
            break;
        case GlyphOpKind::kDivide:
            // A zero operand is applied as it stands: the unit becomes infinite or zero.
            font.unitScale /= op.b[0];
            font.vLenBase /= op.b[0];
            break;
        case GlyphOpKind::kMultiply:
            font.unitScale *= op.b[0];
            font.vLenBase *= op.b[0];
            break;
        case GlyphOpKind::kPush:
            if (font.stackDepth < 4) font.posStack[font.stackDepth++] = font.cursor;
            break;
        case GlyphOpKind::kPop:
            if (font.stackDepth > 0) font.cursor = font.posStack[--font.stackDepth];
            break;
        case GlyphOpKind::kOctantArc:
            GlyphOctantArc(font, op.b[0], op.b[1], sink);
            break;
        case GlyphOpKind::kFractionArc: {
            const int operands[5] = {op.b[0], op.b[1], op.b[2], op.b[3], op.b[4]};
            GlyphFractionalArc(font, operands, sink);
            break;
        }
        case GlyphOpKind::kBulgeArc:
            GlyphBulgeArc(font, Signed(op.b[0]), Signed(op.b[1]), Signed(op.b[2]), sink);
            break;
        default:
            break;
    }
}

SHFontEngine::GlyphEnd SHFontEngine::RunDecodedGlyph(SHFont& font, DecodedGlyph& g, ASHDraw* sink) {
    // Cached only with budget for all of the glyph.
    if (gGlyphRunMode != GlyphRunMode::kCached || font.workLeft < 0 ||
        static_cast<std::uint32_t>(font.workLeft) < g.cost)
        return RunDecodedOps(font, g.ops, sink);
    DecodedGlyphStore& store = *font.decoded;
    if (store.epochSeen != gPlacementEpoch) RefreshGlyphPlacement(font, store);
    if (g.placementGen != store.placementGen || g.unitBits != Bits(font.unitScale))
        ComputeVectors(font, g, store.placementGen);
    // A character's own glyph is charged at once: nothing reads its budget
    // before it ends unless the sink draws with this font, and such a draw
    // starts a budget of its own. A sub-glyph's sink could draw with this font
    // and spend the caller's budget, so there each operation is charged in turn.
    return font.glyphDepth == 0 ? RunCachedOps<false>(font, g, sink) : RunCachedOps<true>(font, g, sink);
}

template <bool kChargeEach>
SHFontEngine::GlyphEnd SHFontEngine::RunCachedOps(SHFont& font, const DecodedGlyph& g, ASHDraw* sink) {
    const DecodedGlyphStore& store = *font.decoded;
    if (!kChargeEach) font.workLeft -= static_cast<std::int32_t>(g.cost);
    const std::uint32_t epoch = gPlacementEpoch;
    const std::uint32_t stamp = store.drawStamp;
    // The unit the kept displacements assume; codes 3 and 4 move it on.
    std::uint64_t unit = Bits(font.unitScale);
    for (const GlyphOp* op = g.ops;; ++op) {
        if (kChargeEach) font.workLeft -= op->cost;
        bool called = false;
        if (op->kind <= GlyphOpKind::kMove) {
            font.target = font.cursor + op->d;
            called = StraightMove(font, font.penDown != 0, sink);
        } else {
            switch (op->kind) {
                case GlyphOpKind::kPenDown:
                    font.penDown = 1;
                    if (font.drawMode != 0) font.TextExt(font.cursor, font.target);
                    continue;
                case GlyphOpKind::kPenUp:
                    font.penDown = 0;
                    continue;
                case GlyphOpKind::kEnd:
                    return GlyphEnd::kGlyph;
                case GlyphOpKind::kEndBatch:
                    return GlyphEnd::kBatch;
                case GlyphOpKind::kDivide:
                case GlyphOpKind::kMultiply:
                    RunOtherOp(font, *op, sink);
                    unit = Bits(font.unitScale);
                    continue;
                case GlyphOpKind::kPush:
                case GlyphOpKind::kPop:
                    RunOtherOp(font, *op, sink);
                    continue;
                default:  // arcs
                    RunOtherOp(font, *op, sink);
                    called = sink != nullptr;
                    break;
            }
        }
        // Only the sink runs foreign code in the middle of a glyph. When it
        // moved the placement, drew with this font or set its unit, the rest
        // runs as its bytes would, with the budget the byte loop would have left.
        if (called && (gPlacementEpoch != epoch || store.drawStamp != stamp || Bits(font.unitScale) != unit)) {
            ++op;
            if (!kChargeEach && store.drawStamp == stamp) {
                for (const GlyphOp* rest = op;; ++rest) {
                    font.workLeft += rest->cost;
                    if (rest->kind == GlyphOpKind::kEnd || rest->kind == GlyphOpKind::kEndBatch) break;
                }
            }
            return RunDecodedOps(font, op, sink);
        }
    }
}

}  // namespace SHX
}  // namespace Vorn
