// The geometry each character of a font comes to when the engine draws it
// alone from the origin, kept so that later draws place a copy of it instead
// of running the engine again. The text layer's own sink cannot re-enter the
// font, so a character drawn from the engine's line-start state always draws
// the same geometry, shifted by where its pen starts.
#ifndef SHX_TEXT_GLYPH_CACHE_H
#define SHX_TEXT_GLYPH_CACHE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "text/raw_geometry.h"

namespace Vorn {
namespace SHX {
namespace Text {

class Recorder;

/// Whether layouts place copies of kept characters; on, except where a test
/// turns it off to compare with the engine drawing every character.
extern bool gPlaceGlyphCopies;

/// One character's drawing from the origin: its geometry (ranges of the
/// cache's arrays), where it leaves the pen and the work it costs.
struct CachedGlyph {
    std::uint64_t cost = 0;
    double advanceX = 0.0, advanceY = 0.0;
    std::uint32_t firstSegment = 0, segmentCount = 0;
    std::uint32_t firstArc = 0, arcCount = 0;
    std::uint32_t firstCircle = 0, circleCount = 0;
};

class GlyphCache {
public:
    /// At most this many bytes of geometry and records a font keeps; past it
    /// further characters are drawn by the engine each time.
    static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;
    /// Pieces (segments, arcs, circles) one kept character may have; real
    /// glyphs have tens to hundreds, a character with more is drawn by the
    /// engine each time.
    static constexpr std::uint64_t kMaxPieces = 4096;

    /// What is known of code: kept (then *glyph is set), to be drawn by the
    /// engine each time, or not asked yet.
    enum class Known { kNotYet, kEngine, kKept };
    Known Find(char32_t code, const CachedGlyph** glyph) const {
        if (code > 0xFFFF) return Known::kEngine;
        const std::uint32_t* page = pages_[code >> 8].get();
        const std::uint32_t entry = page != nullptr ? page[code & 0xFF] : 0;
        if (entry < 2) return entry == 0 ? Known::kNotYet : Known::kEngine;
        *glyph = &glyphs_[entry - 2];
        return Known::kKept;
    }
    /// Keeps what drawing code alone from the origin gave; false (code then
    /// drawn by the engine for good) when the cache is full.
    bool Keep(char32_t code, const Recorder& drawn, double advanceX, double advanceY, std::uint64_t cost);
    /// Code is drawn by the engine from now on.
    void Refuse(char32_t code);

    const std::vector<RawSegment>& segments() const { return segments_; }
    const std::vector<RawArc>& arcs() const { return arcs_; }
    const std::vector<RawCircle>& circles() const { return circles_; }
    /// The kinds of each glyph's pieces in the order they came, from
    /// firstSegment + firstArc + firstCircle on.
    const std::vector<std::uint8_t>& kinds() const { return kinds_; }
    /// Bytes kept, within kMaxBytes.
    std::size_t bytes() const { return bytes_; }

private:
    bool Set(char32_t code, std::uint32_t entry);

    std::unique_ptr<std::uint32_t[]> pages_[256];  ///< per 256 codes: 0 not yet, 1 engine, else glyph + 2
    std::vector<CachedGlyph> glyphs_;
    std::vector<RawSegment> segments_;
    std::vector<RawArc> arcs_;
    std::vector<RawCircle> circles_;
    std::vector<std::uint8_t> kinds_;
    std::size_t bytes_ = 0;
};

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn

#endif
