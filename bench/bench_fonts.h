// Fonts the benchmarks draw with, built once per process and kept on disk.
#ifndef SHX_BENCH_BENCH_FONTS_H
#define SHX_BENCH_BENCH_FONTS_H

#include <shx/shx.h>
#include <string>

namespace shxbench {

/// A shapes font with every printable ASCII code: strokes, an arc and a sub-shape each.
const std::string& ShapesFontPath();
/// A big font named as a Japanese one, with a few thousand double-byte codes.
const std::string& BigFontPath();
/// A Unicode font with the printable ASCII codes.
const std::string& UnifontPath();

/// A sink that only counts, so the benchmarks measure the library.
class CountingSink : public Vorn::SHX::ASHDraw {
public:
    void Vector(const Vorn::SHX::shpoint3&, const Vorn::SHX::shpoint3&) override { ++calls; }
    void Circle(const Vorn::SHX::shpoint3&, double, const Vorn::SHX::shpoint3&) override { ++calls; }
    void Arc(const Vorn::SHX::shpoint3&, const Vorn::SHX::shpoint3&, const Vorn::SHX::shpoint3&, double, double,
             double) override {
        ++calls;
    }
    long calls = 0;
};

}  // namespace shxbench

#endif
