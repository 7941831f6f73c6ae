// Drives a loaded font's engine one character at a time, in font units, from
// a pen the layout sets, into a sink that records the geometry.
#ifndef SHX_TEXT_ENGINE_RUNNER_H
#define SHX_TEXT_ENGINE_RUNNER_H

#include <cstdint>
#include <vector>

#include <shx/draw_sink.h>

#include "text/font_data.h"
#include "text/raw_geometry.h"

namespace Vorn {
namespace SHX {
namespace Text {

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
    /// Draws code alone from the origin into `out` (emptied first), in the
    /// state a line starts in, leaving this run's own state and pen as they
    /// are. True when the character left the engine in that state again, so
    /// that it draws the same wherever it comes; `advanceX`/`advanceY` get
    /// where it leaves the pen and `cost` its work.
    bool DrawAlone(char32_t code, Recorder& out, double& advanceX, double& advanceY, std::uint64_t& cost);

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
