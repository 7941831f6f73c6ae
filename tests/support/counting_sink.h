// A drawing sink that only counts its calls: for budgets' worth of strokes and
// for benchmarks, where keeping every call would cost more than drawing.
#ifndef SHX_TESTS_SUPPORT_COUNTING_SINK_H
#define SHX_TESTS_SUPPORT_COUNTING_SINK_H

#include <shx/shx.h>

namespace shxtest {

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

}  // namespace shxtest

#endif
