// What the fuzz targets share: a quiet standard output, a scratch directory for
// the font files a general font must open by path, the reset of the
// library-wide state between inputs, and a sink that only counts.
#ifndef SHX_FUZZ_FUZZ_SUPPORT_H
#define SHX_FUZZ_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <shx/shx.h>
#include "fontfile/font_file.h"
#include "geometry/xform.h"

namespace shxfuzz {

/// The library prints short messages ("reading error", "cannot draw shape
/// number 0") to standard output; at fuzzing speed they would only cost time.
inline void QuietStdout() { (void)std::freopen("/dev/null", "w", stdout); }

/// A directory of this process under the temporary folder, made on first use.
/// The files in it are rewritten by every input.
inline const std::string& ScratchDir() {
    static const std::string dir = [] {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base != nullptr && *base != 0 ? base : "/tmp") + "/shxfuzz-XXXXXX";
        char* made = mkdtemp(&tmpl[0]);
        if (made == nullptr) std::abort();
        return tmpl;
    }();
    return dir;
}

/// Writes bytes to name inside the scratch directory; returns the path in the
/// library's wide form (one unit per byte of the ASCII path).
inline std::wstring WriteScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = ScratchDir() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return std::wstring(path.begin(), path.end());
}

/// The library-wide state that earlier inputs leave behind: the text matrix
/// that every SetFontMetrics multiplies onto, and the big font's encoding class.
inline void ResetLibraryState() {
    using namespace Vorn::SHX;
    gTextMatrix.mat = gIdentity;
    gTextMatrix.type = 0;
    gTextInverse.mat = gIdentity;
    gTextInverse.type = 0;
    gTextInverseValid = 1;
    gBigFontEncoding = 0;
}

/// A placement that is not the identity: rotated, scaled, narrowed, slanted and
/// mirrored, so the general transform paths and the inverse are exercised.
struct Placement {
    double rotation = 0.5;
    double height = 2.5;
    Vorn::SHX::shpoint3 insert = Vorn::SHX::shpoint3(1.5, -2.0, 0.25);
    double widthFactor = 0.75;
    double oblique = 0.3;
    int flags = Vorn::SHX::kGenBackward;
};

template <class Font>
void Place(Font& font, const Placement& p = Placement()) {
    font.SetFontMetrics(p.rotation, p.height, p.insert, p.widthFactor, p.oblique, p.flags, nullptr, 0.0, nullptr,
                        nullptr);
}

/// Counts the calls and folds every coordinate into a checksum, so nothing the
/// library hands over goes unread.
class CountingSink : public Vorn::SHX::ASHDraw {
public:
    void Vector(const Vorn::SHX::shpoint3& from, const Vorn::SHX::shpoint3& to) override {
        ++calls;
        Fold(from);
        Fold(to);
    }
    void Circle(const Vorn::SHX::shpoint3& centre, double radius, const Vorn::SHX::shpoint3& normal) override {
        ++calls;
        Fold(centre);
        Fold(normal);
        sum += radius;
    }
    void Arc(const Vorn::SHX::shpoint3& centre, const Vorn::SHX::shpoint3& refPoint,
             const Vorn::SHX::shpoint3& normal, double radius, double startAngle, double endAngle) override {
        ++calls;
        Fold(centre);
        Fold(refPoint);
        Fold(normal);
        sum += radius + startAngle + endAngle;
    }

    long calls = 0;
    double sum = 0;

private:
    void Fold(const Vorn::SHX::shpoint3& p) { sum += p.x + p.y + p.z; }
};

/// Reads the leading control bytes of an input; past the end every value is 0.
class InputReader {
public:
    InputReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t U8() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t U16() {
        const std::uint8_t lo = U8();
        return static_cast<std::uint16_t>(lo | (U8() << 8));
    }
    const std::uint8_t* Rest() const { return data_ + at_; }
    std::size_t RestSize() const { return size_ - at_; }
    /// Takes n bytes (fewer at the end); returns where they start.
    const std::uint8_t* Take(std::size_t& n) {
        if (n > size_ - at_) n = size_ - at_;
        const std::uint8_t* p = data_ + at_;
        at_ += n;
        return p;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

/// Loads the normal font at normalPath (and the big font at bigPath unless it
/// is empty), places it and reads its ascent and descent. A failed load keeps
/// what it had read; its handlers still draw that part.
inline void LoadAndPlace(Vorn::SHX::SHGeneralFont& font, const std::wstring& normalPath,
                         const std::wstring& bigPath = std::wstring()) {
    font.SetNormalFont(normalPath.c_str());
    if (!bigPath.empty()) font.SetExtFont(bigPath.c_str());
    font.LoadFont();
    Place(font);
    volatile int metrics = font.GetFontAscent() + font.GetFontDescent();
    (void)metrics;
}

/// With a fresh handler and a counting sink, for each mode: the box reset and
/// the pen at the origin, drawCodes(font, handler), the box read back.
template <class DrawCodes>
void DrawInModes(Vorn::SHX::SHGeneralFont& font, std::initializer_list<Vorn::SHX::_SHXFontDrawingMode> modes,
                 DrawCodes drawCodes) {
    Vorn::SHX::SHDrawHandler* handler = font.AcquireSHDrawHandler();
    if (handler == nullptr) return;
    CountingSink sink;
    handler->TextDraw(&sink);
    for (Vorn::SHX::_SHXFontDrawingMode mode : modes) {
        font.SetTexExMode(mode, handler);
        font.InitTextExt(handler);
        font.SetCursorPos(Vorn::SHX::shpoint3(), handler);
        drawCodes(font, handler);
        double minX = 1e10, maxX = -1e10, minY = 1e10, maxY = -1e10;
        font.GetExtents(minX, maxX, minY, maxY, handler);
    }
    handler->Delete();
}

}  // namespace shxfuzz

#endif
