// Seeded random numbers and a digest of exact bits, for the tests that
// compare everything an engine emits across runs or ways of running.
#ifndef SHX_TESTS_SUPPORT_TRACE_DIGEST_H
#define SHX_TESTS_SUPPORT_TRACE_DIGEST_H

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include <shx/draw_sink.h>
#include <shx/types.h>

namespace shxtest {

// splitmix64: the same numbers on every platform and standard library.
class Rng {
public:
    // The product is formed before the XOR. Adding 1 keeps seed 0 from reducing it to zero.
    explicit Rng(std::uint64_t seed) : s_((seed + 1) * 0xD1B54A32D192ED03ull ^ 0x5851F42D4C957F2Dull) {}
    std::uint64_t Next() {
        // The state only moves on by a fixed odd step, so it passes through all 2^64 values before
        // repeating; the mixing below works on a copy.
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Both ends are included: Int(-12, 12) takes a remainder by 25 and adds it to -12. hi must not
    // be below lo, as hi = lo - 1 would divide by zero.
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
    // Uses up one number even for 0, which is never true, and 100, which is always true.
    bool Chance(int percent) { return Int(0, 99) < percent; }
    // The top 53 bits over 2^53 give a fraction from 0 to just below 1 that a double holds
    // exactly.
    double Real(double lo, double hi) { return lo + (hi - lo) * (static_cast<double>(Next() >> 11) / 9007199254740992.0); }
    // v must not be empty, since Int(0, -1) would take a remainder by zero.
    template <class T>
    const T& Pick(const std::vector<T>& v) { return v[static_cast<std::size_t>(Int(0, static_cast<int>(v.size()) - 1))]; }

private:
    std::uint64_t s_;
};

// FNV-1a over the exact bits of everything observed.
class Digest {
public:
    // Shifting feeds the bytes lowest first whatever the host's byte order, and always all eight,
    // so a small value counts as fully as a large one.
    void Mix(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h_ ^= (v >> (8 * i)) & 0xFF;
            h_ *= 0x100000001B3ull;
        }
        ++events_;
    }
    // Bits are compared, not values: 0.0 and -0.0 are equal numbers but give different digests.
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
        // The length goes first so that "ab" then "c" differs from "a" then "bc". A text of n
        // bytes counts as n + 1 events.
        Mix(s.size());
        for (unsigned char c : s) Mix(c);
    }
    std::uint64_t value() const { return h_; }
    long events() const { return events_; }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
    long events_ = 0;
};

// A sink that mixes every call into a digest.
class DigestSink : public Vorn::SHX::ASHDraw {
public:
    explicit DigestSink(Digest& d) : d_(d) {}
    void Vector(const Vorn::SHX::shpoint3& from, const Vorn::SHX::shpoint3& to) override {
        // The leading letter keeps calls of different kinds apart even when their numbers agree.
        d_.Mix('V');
        d_.Point(from);
        d_.Point(to);
    }
    void Circle(const Vorn::SHX::shpoint3& centre, double radius, const Vorn::SHX::shpoint3& normal) override {
        d_.Mix('C');
        d_.Point(centre);
        d_.Real(radius);
        d_.Point(normal);
    }
    void Arc(const Vorn::SHX::shpoint3& centre, const Vorn::SHX::shpoint3& refPoint, const Vorn::SHX::shpoint3& normal, double radius,
             double startAngle, double endAngle) override {
        d_.Mix('A');
        d_.Point(centre);
        d_.Point(refPoint);
        d_.Point(normal);
        d_.Real(radius);
        d_.Real(startAngle);
        d_.Real(endAngle);
    }

private:
    // Held by reference, so the digest must outlive the sink, and several sinks can feed one
    // digest in call order.
    Digest& d_;
};

}  // namespace shxtest

#endif
