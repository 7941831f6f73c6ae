#include "text/engine_runner.h"

#include <algorithm>
#include <cmath>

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
    }
    // Codes 3 and 4 of a Unicode font change its unit length for later
    // calls too; every line starts from the length it had.
    if (unicode_ != nullptr) lengthBase_ = unicode_->GetVLenBase();
    ok_ = true;
}

EngineRunner::~EngineRunner() {
    if (handler_ != nullptr) handler_->Delete();
    if (unicode_ != nullptr && ok_) unicode_->SetVLenBase(lengthBase_);
}

std::uint64_t EngineRunner::Draw(char32_t code) {
    if (handler_ != nullptr) {
        font_.general->DrawChar(static_cast<wchar_t>(code), handler_);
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
