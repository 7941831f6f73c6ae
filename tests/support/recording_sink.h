// A drawing sink that keeps every call, printed as short lines:
//   V 0,0 -> 0,2      C c=(1,0) r=1      A c=(1,0) r=1 0..3.1416
#ifndef SHX_TESTS_SUPPORT_RECORDING_SINK_H
#define SHX_TESTS_SUPPORT_RECORDING_SINK_H

#include <shx/shx.h>
#include <string>
#include <vector>

namespace shxtest {

struct SinkCall {
    enum Kind { kVector, kCircle, kArc } kind;
    Vorn::SHX::shpoint3 a;       ///< from, or centre
    Vorn::SHX::shpoint3 b;       ///< to, or refPoint
    Vorn::SHX::shpoint3 normal;
    double radius = 0;
    double start = 0;
    double end = 0;
};

class RecordingSink : public Vorn::SHX::ASHDraw {
public:
    void Vector(const Vorn::SHX::shpoint3& from, const Vorn::SHX::shpoint3& to) override;
    void Circle(const Vorn::SHX::shpoint3& centre, double radius, const Vorn::SHX::shpoint3& normal) override;
    void Arc(const Vorn::SHX::shpoint3& centre, const Vorn::SHX::shpoint3& refPoint,
             const Vorn::SHX::shpoint3& normal, double radius, double startAngle, double endAngle) override;

    /// Every call as a line, numbers with up to 5 significant digits (z left out when 0).
    std::vector<std::string> Lines() const;
    /// Lines() joined with newlines.
    std::string Text() const;
    void Clear() { calls.clear(); }

    std::vector<SinkCall> calls;
};

/// A number as the sink prints it (%.5g, with -0 shown as 0).
std::string Num(double v);

}  // namespace shxtest

#endif
