// The general engine's shape interpreter: one shape program of a shapes font
// or big font on one drawing state.
#include <cstdio>
#include <shx/unicode_font.h>
#include "engine/decoded_shape.h"
#include "engine/engine.h"
#include "engine/shape_ops.h"
#include "engine/shape_steps.h"
#include "fontfile/font_file.h"
#include "geometry/xform.h"
#include "unifont/font_engine.h"

namespace Vorn {
namespace SHX {

bool gEngineShortcuts = true;

namespace {

enum : std::int16_t {
    kPendingDisp = 1,       // code 8
    kPendingDispList = 2,   // code 9
    kPendingOctant = 3,     // code 10
    kPendingFraction = 4,   // code 11
    kPendingBulge = 5,      // code 12
    kPendingBulgeList = 6,  // code 13
};

// The Unicode normal font's engine, when the pair has one.
SHFont* UnifontEngine(const SHDrawState* state) {
    const SHFontSet* set = state->fontPair != nullptr ? state->fontPair->fontSet : nullptr;
    return (set != nullptr && NormalIsUnifont(*set)) ? set->normalDesc.shFont : nullptr;
}

bool NormalFontIsUnifont(const SHDrawState* state) {
    const SHFontSet* set = state->fontPair != nullptr ? state->fontPair->fontSet : nullptr;
    return set != nullptr && NormalIsUnifont(*set);
}

// Characters of a Unicode normal font are drawn by its own engine, with this
// record's pen handed over and taken back.
int ForwardToUnifont(SHDrawState* state, int code, bool unicode) {
    if (!NormalFontIsUnifont(state)) return -1;
    SHFont* engine = UnifontEngine(state);
    if (engine == nullptr) return 0;
    engine->SetVertical(false);
    engine->SetCursorPos(state->cursor);
    // The Unicode engine gives the character a budget of its own; what it
    // spends is charged here too, so a shape that calls such a character many
    // times cannot cost a whole budget per call.
    SHFontEngine::WorkLeft(*engine) = kMaxCommandsPerChar;
    const int result = unicode ? engine->DrawUCChar(code, state->sink)
                               : engine->DrawChar(static_cast<wchar_t>(code), state->sink);
    state->workLeft -= kMaxCommandsPerChar - SHFontEngine::WorkLeft(*engine);
    engine->GetCursorPos(state->cursor);
    return result;
}

// Code 7 with a shape number: the sub-shape draws on this record and the
// reading resumes right after the operand.
int CallSubShape(SHDrawState* state, SHPageStore* store, int n) {
    // Fonts whose shapes call each other in a cycle stop here instead of
    // exhausting the stack.
    if (state->subDepth >= kMaxSubShapeDepth) return -1;
    ++state->subDepth;
    const std::int32_t saved = UnreadPosition(state, store);
    SHFont* engine = UnifontEngine(state);
    double oldBase = 0.0;
    if (engine != nullptr) {
        oldBase = engine->GetVLenBase();
        engine->SetVLenBase(state->baseScale);
    }
    const int r = DrawShape(state, n, 0);
    if (engine != nullptr) engine->SetVLenBase(oldBase);
    --state->subDepth;
    state->bufCount = 0;  // the buffer now holds the sub-shape's bytes
    if (r != 0) return -1;
    if (saved < 0) return -1;
    store->Seek(saved);
    return 0;
}

// Code 7 with operand 0. The resume position is kept per nesting level (here,
// on the stack): a nested extended sub-shape overwrites resumePos, and the
// enclosing shape must still continue right after its own six operand bytes.
int CallExtendedSubShape(SHDrawState* state, SHPageStore* store) {
    if (state->subDepth >= kMaxSubShapeDepth) return -1;
    ++state->subDepth;
    const std::int32_t saved = UnreadPosition(state, store);
    state->resumePos = saved;
    const int hi = TakeByte(state, store);
    ExtendedSubShape(state, hi, store);
    --state->subDepth;
    state->bufCount = 0;
    const std::int64_t resume = static_cast<std::int64_t>(saved) + 6;
    if (resume < 0) return -1;
    store->Seek(static_cast<std::int32_t>(resume));
    return 0;
}

// Codes 1 to 14; 0 to go on, -1 when the shape fails.
int SpecialCode(SHDrawState* state, SHPageStore* store, int shapeCode, int b) {
    switch (b) {
        case 1:
            if (state->drawMode != 0 && !state->skipNext) WidenBox(state, state->cursor, state->target);
            if (state->skipNext) state->skipNext = 0;
            else state->penDown = 1;
            return 0;
        case 2:
            if (state->skipNext) state->skipNext = 0;
            else state->penDown = 0;
            return 0;
        case 3:
        case 4: {
            if (state->skipNext) {
                // The operand stays unread and is taken as the next command.
                state->skipNext = 0;
                return 0;
            }
            const int n = TakeByte(state, store);
            if (n < 0) return -1;
            ScaleBy(state, n, b == 3);
            return 0;
        }
        case 5:
            if (state->skipNext) {
                state->skipNext = 0;
                return 0;
            }
            if (state->stackDepth >= 4 || state->stackDepth < 0) return -1;
            state->posStack[state->stackDepth++] = state->cursor;
            return 0;
        case 6:
            if (state->skipNext) {
                state->skipNext = 0;
                return 0;
            }
            if (state->stackDepth <= 0 || state->stackDepth > 4) return -1;
            state->cursor = state->posStack[--state->stackDepth];
            return 0;
        case 7: {
            const int n = TakeByte(state, store);
            if (n < 0) return -1;
            if (n == 0) return CallExtendedSubShape(state, store);
            if (n == shapeCode) return -1;
            if (state->skipNext) {
                state->skipNext = 0;
                return 0;
            }
            return CallSubShape(state, store, n);
        }
        case 14:
            // Text is always horizontal here, so the next command is always skipped.
            state->skipNext = 1;
            return 0;
        default:  // 8 to 13: the operands follow
            state->pendingOp = static_cast<std::int16_t>(b - 7);
            return 0;
    }
}

// Code 8; b is its first operand.
void Displacement(SHDrawState* state, SHPageStore* store, int b) {
    ShapeDisplacement(state, b, TakeByte(state, store));
    state->pendingOp = 0;
    state->skipNext = 0;
}

// b is the first operand of the pending multi-byte command.
void OperandCommand(SHDrawState* state, SHPageStore* store, int b) {
    switch (state->pendingOp) {
        case kPendingDisp:
            Displacement(state, store, b);
            break;
        case kPendingDispList:
            // The displacement ends the list at (0, 0); the skip flag outlives the list.
            ShapeDisplacement(state, b, TakeByte(state, store));
            break;
        case kPendingOctant:
            OctantArc(state, b, TakeByte(state, store));
            state->skipNext = 0;
            break;
        case kPendingFraction:
            FractionalArc(state, b, store);
            state->skipNext = 0;
            break;
        case kPendingBulge:
            BulgeArc(state, b, TakeByte(state, store), store);
            state->pendingOp = 0;
            state->skipNext = 0;
            break;
        case kPendingBulgeList:
            BulgeArc(state, b, TakeByte(state, store), store);
            break;
        default:
            state->pendingOp = 0;
            break;
    }
}

}  // namespace

void VectorByte(SHDrawState* state, int b) {
    if (state->skipNext) {
        state->skipNext = 0;
        return;
    }
    const int length = b >> 4;
    const int dir = b & 15;
    shpoint3 d;
    if (state->extScaled == 0) {
        d = VectorStep(state->dirVec, state->unitScale, b);
    } else {
        d = TextMatrixApply(
            shpoint3(length * kDirX[dir] * state->extScaleX, length * kDirY[dir] * state->extScaleY, 0.0));
    }
    state->target = state->cursor + d;
    EmitStraightMove(state);
    state->cursor = state->target;
}

void ScaleBy(SHDrawState* state, double factor, bool divide) {
    if (divide) {
        state->unitScale /= factor;
        state->baseScale /= factor;
    } else {
        state->unitScale *= factor;
        state->baseScale *= factor;
    }
    if (SHFont* engine = UnifontEngine(state)) engine->SetVLenBase(state->baseScale);
}

namespace {

// RunShape's reading of the bytes, the name first.
int RunShapeBytes(SHDrawState* state, int code, SHPageStore* store, std::uint32_t nameBytes) {
    if (nameBytes != 0 && state->workLeft >= static_cast<std::int32_t>(nameBytes)) {
        // The name's length is known from the load: stepped over at once, at
        // the cost of reading it byte by byte.
        state->workLeft -= static_cast<std::int32_t>(nameBytes);
        store->Seek(store->pos + static_cast<std::int32_t>(nameBytes));
    } else if (!SkipShapeName(state, store)) {
        return -1;
    }
    state->pendingOp = 0;
    state->penDown = 1;

    for (;;) {
        const int b = TakeByte(state, store);
        // One budget per top-level character, shared with every sub-shape, so
        // fan-out through sub-shapes cannot run for ever.
        if (state->workLeft <= 0) return -1;
        --state->workLeft;
        if (state->pendingOp != 0) {
            if (b < 0) return -1;
            // Code 8, the commonest, before the switch over the others.
            if (state->pendingOp == kPendingDisp) Displacement(state, store, b);
            else OperandCommand(state, store, b);
            continue;
        }
        if (b > 15) {
            VectorByte(state, b);
            continue;
        }
        if (b == 0) return 0;
        if (b >= 8 && b <= 13) {
            // The operands follow, and the skip flag is taken with them. The
            // commonest commands after vectors, so tested before the others.
            state->pendingOp = static_cast<std::int16_t>(b - 7);
            continue;
        }
        if (b >= 1 && b <= 14) {
            if (SpecialCode(state, store, code, b) != 0) return -1;
            continue;
        }
        return -1;  // command byte 15, or the end of the data
    }
}

// Runs the program of code from the store, positioned at its definition.
inline int RunShape(SHDrawState* state, int code, SHPageStore* store, std::uint32_t nameBytes) {
    state->bufCount = 0;
    state->unitScale = state->baseScale / state->fontDivisor;
    // A plain program runs decoded when it would run to its end byte here
    // with every command as decoded: no skip flag at entry, plain units, and
    // the name and commands within what the budget has left.
    if (gEngineShortcuts && state->skipNext == 0 && state->extScaled == 0) {
        const DecodedWords decoded = DecodedShapeAt(store);
        if (decoded.state == DecodedState::kDecoded &&
            state->workLeft >= static_cast<std::int32_t>(decoded.words[kDecodedNameBytes] + decoded.words[kDecodedCost]))
            return RunDecodedShape(state, decoded.words, store);
    }
    return RunShapeBytes(state, code, store, nameBytes);
}

int RefusedShape(int code) {
    if (MessagesAllowed()) std::printf("\ncannot draw shape number %d\n ", code);
    return -1;
}

}  // namespace

int DrawShape(SHDrawState* state, int code, int unicode) {
    code &= 0xFFFF;
    if (code == 0) return RefusedShape(code);
    // A character whose budget is spent fails at the next shape it enters,
    // before that shape's lookup probes anything.
    if (state->workLeft <= 0) return -1;
    if (unicode != 0) return ForwardToUnifont(state, code, true);
    std::uint32_t nameBytes = 0;
    SHPageStore* store = state->fontPair != nullptr ? LocateShape(state->fontPair, code, state, &nameBytes) : nullptr;
    if (store == nullptr) return ForwardToUnifont(state, code, false);
    return RunShape(state, code, store, nameBytes);
}

int DrawFoundBigShape(SHDrawState* state, int code, const BigIndexSlot& slot, int probes) {
    code &= 0xFFFF;
    if (!gEngineShortcuts || code == 0 || state->workLeft <= 0) return DrawShape(state, code, 0);
    SHPageStore* store = LocateFoundBigShape(state->fontPair, code, state, slot, probes);
    if (store == nullptr) return DrawShape(state, code, 0);
    return RunShape(state, code, store, 0);
}

int DrawLocatedNormalShape(SHDrawState* state, int code, std::uint32_t nameBytes) {
    code &= 0xFFFF;
    if (code == 0) return RefusedShape(code);
    if (state->workLeft <= 0) return -1;
    return RunShape(state, code, state->fontPair->fontSet->store, nameBytes);
}

}  // namespace SHX
}  // namespace Vorn
