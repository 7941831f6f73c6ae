// What the engine-equivalence tests share: a random source that gives the
// same numbers everywhere, and a sink that hands the exact bits of every call
// to a recorder (a digest, or a log kept whole).
#ifndef SHX_TESTS_SUPPORT_EXACT_TRACE_H
#define SHX_TESTS_SUPPORT_EXACT_TRACE_H

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include <shx/shx.h>

namespace shxtest {

/// splitmix64: the same numbers on every platform and standard library.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_((seed + 1) * 0xD1B54A32D192ED03ull ^ 0x5851F42D4C957F2Dull) {}
    std::uint64_t Next() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
    bool Chance(int percent) { return Int(0, 99) < percent; }
    double Real(double lo, double hi) { return lo + (hi - lo) * (static_cast<double>(Next() >> 11) / 9007199254740992.0); }
    template <class T>
    const T& Pick(const std::vector<T>& v) { return v[static_cast<std::size_t>(Int(0, static_cast<int>(v.size()) - 1))]; }

private:
    std::uint64_t s_;
};

/// FNV-1a over the exact bits of everything observed.
class Digest {
public:
    void Mix(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h_ ^= (v >> (8 * i)) & 0xFF;
            h_ *= 0x100000001B3ull;
        }
        ++events_;
    }
    void Real(double d) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        Mix(bits);
    }
    void Point(const Vorn::SHX::shpoint3& p) {
        Real(p.x);
        Real(p.y);
        Real(p.z);
    }
    void Text(const std::string& s) {
        Mix(s.size());
        for (unsigned char c : s) Mix(c);
    }
    std::uint64_t value() const { return h_; }
    long events() const { return events_; }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
    long events_ = 0;
};

/// Every call as a tag followed by its points and numbers, in the order of
/// its arguments, through Recorder's Mix(tag), Point(p) and Real(d).
template <class Recorder>
class ExactSink : public Vorn::SHX::ASHDraw {
public:
    explicit ExactSink(Recorder& out) : out_(out) {}
    void Vector(const Vorn::SHX::shpoint3& from, const Vorn::SHX::shpoint3& to) override {
        out_.Mix('V');
        out_.Point(from);
        out_.Point(to);
    }
    void Circle(const Vorn::SHX::shpoint3& centre, double radius, const Vorn::SHX::shpoint3& normal) override {
        out_.Mix('C');
        out_.Point(centre);
        out_.Real(radius);
        out_.Point(normal);
    }
    void Arc(const Vorn::SHX::shpoint3& centre, const Vorn::SHX::shpoint3& refPoint,
             const Vorn::SHX::shpoint3& normal, double radius, double startAngle, double endAngle) override {
        out_.Mix('A');
        out_.Point(centre);
        out_.Point(refPoint);
        out_.Point(normal);
        out_.Real(radius);
        out_.Real(startAngle);
        out_.Real(endAngle);
    }

private:
    Recorder& out_;
};

}  // namespace shxtest

#endif
