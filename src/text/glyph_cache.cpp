#include "text/glyph_cache.h"

#include "text/engine_runner.h"

namespace Vorn {
namespace SHX {
namespace Text {

bool gPlaceGlyphCopies = true;

namespace {

constexpr std::size_t kPageBytes = 256 * sizeof(std::uint32_t);

}  // namespace

bool GlyphCache::Set(char32_t code, std::uint32_t entry) {
    if (code > 0xFFFF) return false;
    std::unique_ptr<std::uint32_t[]>& page = pages_[code >> 8];
    if (!page) {
        if (bytes_ + kPageBytes > kMaxBytes) return false;
        page.reset(new std::uint32_t[256]());
        bytes_ += kPageBytes;
    }
    page[code & 0xFF] = entry;
    return true;
}

void GlyphCache::Refuse(char32_t code) { Set(code, 1); }

bool GlyphCache::Keep(char32_t code, const Recorder& drawn, double advanceX, double advanceY, std::uint64_t cost) {
    const std::size_t bytes = sizeof(CachedGlyph) + drawn.segments.size() * sizeof(RawSegment) +
                              drawn.arcs.size() * sizeof(RawArc) + drawn.circles.size() * sizeof(RawCircle) +
                              drawn.kinds.size();
    if (bytes_ + bytes > kMaxBytes || glyphs_.size() >= UINT32_MAX - 2) {
        Refuse(code);
        return false;
    }
    CachedGlyph g;
    g.cost = cost;
    g.advanceX = advanceX;
    g.advanceY = advanceY;
    g.firstSegment = static_cast<std::uint32_t>(segments_.size());
    g.segmentCount = static_cast<std::uint32_t>(drawn.segments.size());
    g.firstArc = static_cast<std::uint32_t>(arcs_.size());
    g.arcCount = static_cast<std::uint32_t>(drawn.arcs.size());
    g.firstCircle = static_cast<std::uint32_t>(circles_.size());
    g.circleCount = static_cast<std::uint32_t>(drawn.circles.size());
    if (!Set(code, static_cast<std::uint32_t>(glyphs_.size()) + 2)) return false;
    segments_.insert(segments_.end(), drawn.segments.begin(), drawn.segments.end());
    arcs_.insert(arcs_.end(), drawn.arcs.begin(), drawn.arcs.end());
    circles_.insert(circles_.end(), drawn.circles.begin(), drawn.circles.end());
    kinds_.insert(kinds_.end(), drawn.kinds.begin(), drawn.kinds.end());
    glyphs_.push_back(g);
    bytes_ += bytes;
    return true;
}

}  // namespace Text
}  // namespace SHX
}  // namespace Vorn
