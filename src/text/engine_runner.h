// Drives a loaded font's engine one character at a time, in font units, from
// a pen the layout sets, into a sink that records the geometry.
#ifndef SHX_TEXT_ENGINE_RUNNER_H
#define SHX_TEXT_ENGINE_RUNNER_H

#include <cstdint>
#include <vector>

#include <shx/draw_sink.h>

#include "text/font_data.h"
#include "text/placement.h"
#include "text/raw_geometry.h"

namespace Vorn {
namespace SHX {
namespace Text {

/// Takes the engine's geometry in one of three ways: kept raw for placing
/// after the line (up to a number of primitives), folded at once into the
/// box of the glyph being drawn (when the line's frame is known before it
/// is drawn), or only counted (a pass that needs the pen alone).
class Recorder : public ASHDraw {
public:
    void Vector(const shpoint3& from, const shpoint3& to) override;
    void Circle(const shpoint3& centre, double radius, const shpoint3& normal) override;
    void Arc(const shpoint3& centre, const shpoint3& refPoint, const shpoint3& normal, double radius,
             double startAngle, double endAngle) override;
    /// A straight segment, from the engine or from the text layer itself.
    void Straight(double x0, double y0, double x1, double y1);
    /// Forgets the geometry and the counts, and keeps up to `room` primitives.
    void Keep(std::uint64_t room);
    /// Forgets the geometry and the counts, and folds what comes into `ink`, placed by `frame`.
    void Fold(const LineFrame& frame);
    /// Forgets the geometry and the counts, and only counts what comes.
    void CountOnly();
    void Clear() { Keep(UINT64_MAX); }

    /// Primitives seen since the last Keep, Fold or CountOnly, kept or not.
    std::uint32_t SegmentsSeen() const { return segmentsSeen_; }
    std::uint32_t ArcsSeen() const { return arcsSeen_; }
    std::uint32_t CirclesSeen() const { return circlesSeen_; }
    /// Whether a primitive came that a kept recording had no room for.
    bool overflowed() const { return overflowed_; }
    /// Whether the geometry was folded rather than kept.
    bool folded() const { return mode_ == Mode::kFold; }
    /// Whether a folded primitive was not finite once placed.
    bool not_finite() const { return notFinite_; }

    std::vector<RawSegment> segments;
    std::vector<RawArc> arcs;
    std::vector<RawCircle> circles;
    /// The kind of each piece as it arrived (0 segment, 1 arc, 2 circle). A
    /// glyph recorded after others finds its pieces' kinds from
    /// firstSegment + firstArc + firstCircle on: whatever copies geometry
    /// from one recorder to another copies the kinds with it.
    std::vector<std::uint8_t> kinds;
    /// The box of what was folded since it was last emptied.
    Box ink;

private:
    enum class Mode { kKeep, kFold, kCount };
    bool Take();
    void Reset(Mode mode);

    Mode mode_ = Mode::kKeep;
    std::uint64_t room_ = UINT64_MAX;
    LineFrame frame_;
    std::uint32_t segmentsSeen_ = 0, arcsSeen_ = 0, circlesSeen_ = 0;
    bool overflowed_ = false;
    bool notFinite_ = false;
};

/// One line's run of the engine. Construct with the font's use lock held.
class EngineRunner {
public:
    EngineRunner(FontData& font, Recorder& sink);
    ~EngineRunner();
    EngineRunner(const EngineRunner&) = delete;
    EngineRunner& operator=(const EngineRunner&) = delete;

    /// False when the engine could not be set up (no memory for a handler).
    bool ok() const { return ok_; }
    /// Draws one character (a code the engine can take) and returns the work it cost.
    std::uint64_t Draw(char32_t code);
    /// Draws what the engine draws for a character the pair has no glyph
    /// for (its question mark) and returns the work it cost.
    std::uint64_t DrawFallback();
    void Pen(double& x, double& y) const;
    void SetPen(double x, double y);

    /// Whether the engine is in the state a line starts in (but for its pen),
    /// so that a character drawn now draws what it draws alone from the
    /// origin, shifted to the pen. Only the general font's own engine is
    /// followed so; a pair with a Unicode normal font never is.
    bool AtLineStartState() const { return lineStartState_; }
    /// Draws code as the engine draws it alone from the origin, in the state
    /// a line starts in, into the run's sink moved to the pen (x, y), which
    /// moves on; `kept` gets the drawing as it came (up to `room` pieces),
    /// `advanceX`/`advanceY` where it leaves the pen and `cost` its work. The
    /// run goes on from the state the character left. kKeepable when that is
    /// the line-start state again and every piece was kept, so that a copy of
    /// `kept` draws the character anywhere; kNotDrawn when no memory could be
    /// had for it. Call only at AtLineStartState.
    enum class FromOrigin { kNotDrawn, kDrawn, kKeepable };
    FromOrigin DrawFromOrigin(char32_t code, double& x, double& y, Recorder& kept, std::uint64_t room,
                              double& advanceX, double& advanceY, std::uint64_t& cost);

private:
    bool InLineStartState(const SHDrawHandler* handler) const;

    FontData& font_;
    Recorder& sink_;
    SHDrawHandler* handler_ = nullptr;
    SHFont* unicode_ = nullptr;  // the engine whose unit length codes 3 and 4 may change
    double lengthBase_ = 1.0;
    bool ok_ = false;
    bool lineStartState_ = false;
    SHDrawHandler* alone_ = nullptr;  // draws characters alone, made at its first use
};

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
