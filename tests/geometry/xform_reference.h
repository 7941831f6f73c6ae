// Straightforward forms of the transform operations, with no shortcuts, that
// the library's results are compared with bit for bit.
#ifndef SHX_TESTS_GEOMETRY_XFORM_REFERENCE_H
#define SHX_TESTS_GEOMETRY_XFORM_REFERENCE_H

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include "geometry/xform.h"

namespace xformtest {

using Vorn::SHX::shmat43;
using Vorn::SHX::shpoint3;
using Vorn::SHX::shxform;

inline double& E(shxform& m, int r, int c) { return m.mat.row[r][c]; }
inline double E(const shxform& m, int r, int c) {
    const shpoint3& row = m.mat.row[r];
    return c == 0 ? row.x : (c == 1 ? row.y : row.z);
}

inline std::uint64_t Bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

inline int RefClassify(const shxform& m) {
    int type = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const double v = E(m, r, c);
            const bool differs = r == c ? !(v == 1.0) : std::fpclassify(v) != FP_ZERO;
            if (differs) type |= 1 << (4 * r + c);
        }
    return type;
}

inline void RefCompose(shxform& out, const shxform& a, const shxform& b) {
    if ((a.type & 0x0FFF) == 0) { out = b; return; }
    if ((b.type & 0x0FFF) == 0) { out = a; return; }
    shxform t = out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            E(t, r, c) = (E(b, r, 0) * E(a, 0, c) + E(b, r, 1) * E(a, 1, c)) + E(b, r, 2) * E(a, 2, c);
    t.type = static_cast<std::int16_t>(RefClassify(t) | ((a.type | b.type) & 0x2000));
    out = t;
}

/// Gauss-Jordan with partial pivoting exactly as described for xfInvertGeneral.
inline int RefInvertGeneral(shxform& out, const shxform& in) {
    shxform w = in;
    out.mat = Vorn::SHX::gIdentity;
    for (int c = 0; c < 3; ++c) {
        int p = -1;
        double best = 0.0;
        for (int r = c; r < 3; ++r)
            if (std::fabs(E(w, r, c)) > best) { best = std::fabs(E(w, r, c)); p = r; }
        if (p < 0) return -1;
        if (p != c) {
            for (int k = c; k < 3; ++k) std::swap(E(w, c, k), E(w, p, k));
            for (int k = 0; k < 3; ++k) std::swap(E(out, c, k), E(out, p, k));
        }
        const double d = E(w, c, c);
        if (d != 1.0) {
            for (int k = c + 1; k < 3; ++k) E(w, c, k) /= d;
            for (int k = 0; k < 3; ++k) E(out, c, k) /= d;
        }
        for (int r = 0; r < 3; ++r) {
            if (r == c) continue;
            const double f = E(w, r, c);
            if (f == 0.0) continue;
            for (int k = c + 1; k < 3; ++k) E(w, r, k) -= f * E(w, c, k);
            for (int k = 0; k < 3; ++k) E(out, r, k) -= f * E(out, c, k);
        }
    }
    return 0;
}

/// Rows 0 to 2 (and row 3 if asked) and, unless valuesOnly, the type word equal
/// bit for bit; "" when they do, else a description.
inline std::string DiffBits(const shxform& got, const shxform& want, bool withRow3 = false, bool valuesOnly = false) {
    std::string diff;
    for (int r = 0; r < (withRow3 ? 4 : 3); ++r)
        for (int c = 0; c < 3; ++c)
            // Arithmetic does not fix the sign or payload of a NaN, so any NaN matches any NaN.
            if (Bits(E(got, r, c)) != Bits(E(want, r, c)) &&
                !(std::isnan(E(got, r, c)) && std::isnan(E(want, r, c))))
                diff += "[" + std::to_string(r) + "][" + std::to_string(c) + "] got " + std::to_string(E(got, r, c)) +
                        " want " + std::to_string(E(want, r, c)) + (std::signbit(E(got, r, c)) ? " (-)" : "") +
                        (std::signbit(E(want, r, c)) ? " (want -)" : "") + "; ";
    if (!valuesOnly && got.type != want.type)
        diff += "type " + std::to_string(got.type) + " want " + std::to_string(want.type);
    return diff;
}

/// Random matrices whose zeros and ones sit where a sparsity pattern puts them,
/// so that every shortcut of composition and inversion gets exercised.
class MatrixMaker {
public:
    explicit MatrixMaker(std::uint64_t seed) : rng_(seed) {}

    enum Pattern { kDiagonal, kPlanar, kRandomMask, kDense, kPatternCount };

    shxform Make(Pattern pattern, bool allowNonFinite) {
        shxform m{Vorn::SHX::gIdentity, 0};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                bool free;
                switch (pattern) {
                    case kDiagonal: free = r == c; break;
                    case kPlanar: free = (r < 2 && c < 2) || (r == 2 && c == 2); break;
                    case kRandomMask: free = Coin(0.5); break;
                    default: free = true; break;
                }
                double v = r == c ? 1.0 : (Coin(0.5) ? -0.0 : 0.0);
                if (free && !Coin(0.15)) v = Value(allowNonFinite);
                E(m, r, c) = v;
            }
        m.mat.row[3] = shpoint3(Value(false), Value(false), Value(false));
        m.type = static_cast<std::int16_t>(RefClassify(m));
        if (Coin(0.5)) m.type = static_cast<std::int16_t>(m.type | 0x2000);
        return m;
    }

    /// The same matrix with extra entry bits set: still a valid type word, so
    /// every result must be the same as with the exact word.
    shxform WithExtraBits(const shxform& m) {
        shxform x = m;
        const int extra = static_cast<int>(rng_() & 0x0777);
        x.type = static_cast<std::int16_t>(x.type | extra);
        return x;
    }

    Pattern AnyPattern() { return static_cast<Pattern>(rng_() % kPatternCount); }
    bool Coin(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

private:
    double Value(bool allowNonFinite) {
        if (allowNonFinite && Coin(0.05)) {
            const double specials[] = {INFINITY, -INFINITY, NAN};
            return specials[rng_() % 3];
        }
        switch (rng_() % 6) {
            case 0: return std::ldexp(1.0, static_cast<int>(rng_() % 9) - 4) * (Coin(0.5) ? 1 : -1);
            case 1: return Coin(0.5) ? 1.0 : -1.0;
            case 2: return 4.9e-324 * static_cast<double>(rng_() % 4 + 1);  // subnormal
            default: return std::uniform_real_distribution<double>(-10, 10)(rng_);
        }
    }
    std::mt19937_64 rng_;
};

}  // namespace xformtest

#endif
