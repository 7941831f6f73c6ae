#include "text/engine_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/draw_state.h"
#include "engine/engine.h"
#include "shx_limits.h"
#include "unifont/font_engine.h"

namespace Vorn {
namespace SHX {
namespace Text {

namespace {

std::uint64_t Spent(std::int32_t left) {
    return static_cast<std::uint64_t>(kMaxCommandsPerChar - std::max<std::int32_t>(left, 0));
}

template <class T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Whether two states draw the next character alike from the same pen: every
// field a shape reads before it sets it, compared bit for bit. The unit
// scale, the read-ahead and the pen are set anew at the start of each shape.
bool DrawAlike(const SHDrawState& a, const SHDrawState& b) {
    return a.fontPair == b.fontPair && a.stackDepth == b.stackDepth && a.drawMode == b.drawMode &&
           a.skipNext == b.skipNext && a.pendingOp == b.pendingOp && Same(a.baseScale, b.baseScale) &&
           Same(a.dirVec, b.dirVec) && a.extScaled == b.extScaled && Same(a.extScaleX, b.extScaleX) &&
           Same(a.extScaleY, b.extScaleY) && a.subDepth == b.subDepth && Same(a.fontDivisor, b.fontDivisor);
}

}  // namespace

void Recorder::Vector(const shpoint3& from, const shpoint3& to) { Straight(from.x, from.y, to.x, to.y); }

void Recorder::Straight(double x0, double y0, double x1, double y1) {
    ++segmentsSeen_;
    if (mode_ == Mode::kFold) {
        const Segment s{frame_.map.Apply(x0, y0), frame_.map.Apply(x1, y1)};
        notFinite_ = notFinite_ || !IsFinite(s);
        AddSegment(ink, s);
    } else if (Take()) {
        segments.push_back(RawSegment{x0, y0, x1, y1});
        kinds.push_back(0);
    }
}

void Recorder::Circle(const shpoint3& centre, double radius, const shpoint3&) {
    ++circlesSeen_;
    if (mode_ == Mode::kFold) {
        const Text::Circle c = PlaceCircle(frame_, centre.x, centre.y, radius);
        notFinite_ = notFinite_ || !IsFinite(c);
        AddCircle(ink, c);
    } else if (Take()) {
        circles.push_back(RawCircle{centre.x, centre.y, radius});
        kinds.push_back(2);
    }
}

void Recorder::Arc(const shpoint3& centre, const shpoint3&, const shpoint3&, double radius, double startAngle,
                   double endAngle) {
    ++arcsSeen_;
    // Counter-clockwise from start to end: an end below the start goes round past 2 pi.
    constexpr double kTwoPi = 6.283185307179586;
    double end = endAngle;
    if (std::isfinite(startAngle) && std::isfinite(end) && end < startAngle) {
        end += kTwoPi * std::ceil((startAngle - end) / kTwoPi);
    }
    if (mode_ == Mode::kFold) {
        const Text::Arc a = PlaceArc(frame_, centre.x, centre.y, radius, startAngle, end);
        notFinite_ = notFinite_ || !IsFinite(a);
        AddArc(ink, a);
    } else if (Take()) {
        arcs.push_back(RawArc{centre.x, centre.y, radius, startAngle, end});
        kinds.push_back(1);
    }
}

// Whether a primitive is to be kept: only while recording, and while there is room.
bool Recorder::Take() {
    if (mode_ != Mode::kKeep) return false;
    if (room_ == 0) {
        overflowed_ = true;
        return false;
    }
    --room_;
    return true;
}

void Recorder::Reset(Mode mode) {
    segments.clear();
    arcs.clear();
    circles.clear();
    kinds.clear();
    ink = Box();
    mode_ = mode;
    segmentsSeen_ = arcsSeen_ = circlesSeen_ = 0;
    overflowed_ = notFinite_ = false;
}

void Recorder::Keep(std::uint64_t room) {
    Reset(Mode::kKeep);
    room_ = room;
}

void Recorder::Fold(const LineFrame& frame) {
    Reset(Mode::kFold);
    frame_ = frame;
}

void Recorder::CountOnly() { Reset(Mode::kCount); }

EngineRunner::EngineRunner(FontData& font, Recorder& sink) : font_(font), sink_(sink) {
    if (font.unicode) {
        unicode_ = font.unicode.get();
        unicode_->SetTexExMode(kDraw);
        unicode_->SetCursorPos(shpoint3(0.0, 0.0, 0.0));
    } else {
        // A fresh handler copies the template placed at load: unit scales, an
        // empty stack, the identity's directions.
        handler_ = font.general->AcquireSHDrawHandler();
        if (handler_ == nullptr) return;
        handler_->TextDraw(&sink_);
        font.general->SetTexExMode(kDraw, handler_);
        font.general->SetCursorPos(shpoint3(0.0, 0.0, 0.0), handler_);
        unicode_ = font.general->uniFont;
        lineStartState_ = unicode_ == nullptr && InLineStartState(handler_);
    }
    // Codes 3 and 4 of a Unicode font change its unit length for later
    // calls too; every line starts from the length it had.
    if (unicode_ != nullptr) lengthBase_ = unicode_->GetVLenBase();
    ok_ = true;
}

EngineRunner::~EngineRunner() {
    if (handler_ != nullptr) handler_->Delete();
    if (alone_ != nullptr) alone_->Delete();
    if (unicode_ != nullptr && ok_) unicode_->SetVLenBase(lengthBase_);
}

bool EngineRunner::InLineStartState(const SHDrawHandler* handler) const {
    const SHDrawState* start = font_.general->templateState;
    // The template is in drawing mode 0 as every handler of a run is.
    return start != nullptr && start->drawMode == kDraw && DrawAlike(*handler->state, *start);
}

namespace {

// Hands what the engine draws from the origin to the line's recorder moved
// to the pen, and keeps it as drawn in a second recorder while that has room.
class MovedSink : public ASHDraw {
public:
    MovedSink(Recorder& line, Recorder& kept, double x, double y) : line_(line), kept_(kept), x_(x), y_(y) {}
    void Vector(const shpoint3& from, const shpoint3& to) override {
        line_.Straight(x_ + from.x, y_ + from.y, x_ + to.x, y_ + to.y);
        kept_.Straight(from.x, from.y, to.x, to.y);
    }
    void Circle(const shpoint3& centre, double radius, const shpoint3& normal) override {
        line_.Circle(Moved(centre), radius, normal);
        kept_.Circle(centre, radius, normal);
    }
    void Arc(const shpoint3& centre, const shpoint3& refPoint, const shpoint3& normal, double radius,
             double startAngle, double endAngle) override {
        line_.Arc(Moved(centre), Moved(refPoint), normal, radius, startAngle, endAngle);
        kept_.Arc(centre, refPoint, normal, radius, startAngle, endAngle);
    }

private:
    shpoint3 Moved(const shpoint3& p) const { return shpoint3(x_ + p.x, y_ + p.y, p.z); }
    Recorder& line_;
    Recorder& kept_;
    double x_, y_;
};

// A state copied byte for byte, its read-ahead pointer moved into its own buffer.
void CopyState(SHDrawState& to, const SHDrawState& from) {
    std::memcpy(static_cast<void*>(&to), static_cast<const void*>(&from), sizeof to);
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(from.readBuf);
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(from.bufPtr);
    if (at >= first && at <= first + sizeof from.readBuf) to.bufPtr = to.readBuf + (at - first);
}

}  // namespace

EngineRunner::FromOrigin EngineRunner::DrawFromOrigin(char32_t code, double& x, double& y, Recorder& kept,
                                                      std::uint64_t room, double& advanceX, double& advanceY,
                                                      std::uint64_t& cost) {
    kept.Keep(room);
    if (alone_ == nullptr) {
        alone_ = font_.general->AcquireSHDrawHandler();
        if (alone_ == nullptr) return FromOrigin::kNotDrawn;
    }
    // From the state a line starts in, the template's, as a new handler has it.
    SHDrawState& s = *alone_->state;
    CopyState(s, *font_.general->templateState);
    MovedSink moved(sink_, kept, x, y);
    alone_->TextDraw(&moved);
    font_.general->SetCursorPos(shpoint3(0.0, 0.0, 0.0), alone_);
    font_.general->DrawChar(static_cast<wchar_t>(code), alone_);
    cost = Spent(s.workLeft);
    advanceX = s.cursor.x;
    advanceY = s.cursor.y;
    const bool same = InLineStartState(alone_);
    if (!same) {
        // The run goes on from the state the character left, moved to the
        // pen as its drawing was.
        SHDrawState& mine = *handler_->state;
        ASHDraw* sink = mine.sink;
        CopyState(mine, s);
        mine.sink = sink;
        for (shpoint3* p : {&mine.cursor, &mine.target, &mine.posStack[0], &mine.posStack[1], &mine.posStack[2],
                            &mine.posStack[3]}) {
            p->x += x;
            p->y += y;
        }
        lineStartState_ = false;
    }
    x += advanceX;
    y += advanceY;
    if (same) SetPen(x, y);
    return same && !kept.overflowed() ? FromOrigin::kKeepable : FromOrigin::kDrawn;
}

std::uint64_t EngineRunner::Draw(char32_t code) {
    if (handler_ != nullptr) {
        font_.general->DrawChar(static_cast<wchar_t>(code), handler_);
        if (unicode_ == nullptr) lineStartState_ = InLineStartState(handler_);
        return Spent(handler_->state->workLeft);
    }
    SHFontEngine::WorkLeft(*unicode_) = kMaxCommandsPerChar;
    unicode_->DrawUCChar(static_cast<int>(code), &sink_);
    return Spent(SHFontEngine::WorkLeft(*unicode_));
}

std::uint64_t EngineRunner::DrawFallback() {
    constexpr int kQuestionMark = 63;
    if (handler_ != nullptr) {
        // The dispatch's last step for a character without a glyph.
        handler_->state->workLeft = kMaxCommandsPerChar;
        DrawShape(handler_->state, kQuestionMark, 0);
        if (unicode_ == nullptr) lineStartState_ = InLineStartState(handler_);
        return Spent(handler_->state->workLeft);
    }
    return Draw(static_cast<char32_t>(kQuestionMark));
}

void EngineRunner::Pen(double& x, double& y) const {
    shpoint3 p;
    if (handler_ != nullptr) {
        p = handler_->state->cursor;
    } else {
        unicode_->GetCursorPos(p);
    }
    x = p.x;
    y = p.y;
}

void EngineRunner::SetPen(double x, double y) {
    const shpoint3 p(x, y, 0.0);
    if (handler_ != nullptr) {
        font_.general->SetCursorPos(p, handler_);
    } else {
        unicode_->SetCursorPos(p);
    }
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
