// Drives a loaded font's engine one character at a time, in font units, from
// a pen the layout sets, into a sink that records the geometry.
#ifndef SHX_TEXT_ENGINE_RUNNER_H
#define SHX_TEXT_ENGINE_RUNNER_H

#include <cstdint>
#include <vector>

#include <shx/draw_sink.h>

#include "text/font_data.h"

namespace Vorn {
namespace SHX {
namespace Text {

/// The engine's geometry as it arrives, in font units.
struct RawArc {
    double cx, cy, r, start, end;
};
struct RawCircle {
    double cx, cy, r;
};
struct RawSegment {
    double x0, y0, x1, y1;
};

class Recorder : public ASHDraw {
public:
    void Vector(const shpoint3& from, const shpoint3& to) override;
    void Circle(const shpoint3& centre, double radius, const shpoint3& normal) override;
    void Arc(const shpoint3& centre, const shpoint3& refPoint, const shpoint3& normal, double radius,
             double startAngle, double endAngle) override;
    void Clear();

    std::vector<RawSegment> segments;
    std::vector<RawArc> arcs;
    std::vector<RawCircle> circles;
    /// The kind of each piece as it arrived (0 segment, 1 arc, 2 circle).
    std::vector<std::uint8_t> kinds;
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

private:
    FontData& font_;
    Recorder& sink_;
    SHDrawHandler* handler_ = nullptr;
    SHFont* unicode_ = nullptr;  // the engine whose unit length codes 3 and 4 may change
    double lengthBase_ = 1.0;
    bool ok_ = false;
};

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
