// The libraries the ratio table compares with, drawing the same text into the
// same counting sink under the same placement.
#ifndef SHX_BENCH_RATIOS_PEERS_H
#define SHX_BENCH_RATIOS_PEERS_H

#include <shx/shx.h>
#include <string>

namespace shxratios {

/// The linear part and origin of a text placement, as the peers apply it to
/// every point they emit.
struct PeerPlacement {
    double m00, m01, m10, m11;

    /// rotation, height, width factor and oblique angle as SetFontMetrics takes them.
    PeerPlacement(double rotation, double height, double width, double oblique);
};

/// libhersheyfont: each glyph's paths, vertex by vertex, as segments. Its
/// vertices are placed once per placement and kept (as the library keeps its
/// displacements), so that each draw adds only the pen.
void HersheyDraw(const std::wstring& text, const PeerPlacement& place, Vorn::SHX::ASHDraw& sink);

/// FreeType: each glyph loaded unscaled and unhinted, its outline decomposed
/// into the sink (lines as segments, curves as one call each).
class FreeTypePeer {
public:
    /// face index 0 of the file; ok() is false when it cannot be opened.
    explicit FreeTypePeer(const std::string& path);
    ~FreeTypePeer();
    FreeTypePeer(const FreeTypePeer&) = delete;
    FreeTypePeer& operator=(const FreeTypePeer&) = delete;

    bool ok() const { return face_ != nullptr; }
    void Draw(const std::wstring& text, const PeerPlacement& place, Vorn::SHX::ASHDraw& sink);

private:
    void* library_ = nullptr;
    void* face_ = nullptr;
};

}  // namespace shxratios

#endif
