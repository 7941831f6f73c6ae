// Constants and small helpers of the arc codes, shared by both engines so the
// two read octant bytes, offsets and angles the same way.
#ifndef SHX_GEOMETRY_ARC_MATH_H
#define SHX_GEOMETRY_ARC_MATH_H

namespace Vorn {
namespace SHX {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRadiansPerDegree = 0.017453292519943295;
/// Fractional-arc offsets count 45/256 of a degree.
constexpr double kDegreesPerOffset = 0.17578125;
constexpr double kBulgeDivisor = 127.0;
/// Bulges closer to zero than this are straight displacements.
constexpr double kBulgeThreshold = 0.000001;

/// The angle of octant k, 0 to 7.
constexpr double kOctantAngle[8] = {0.0,
                                    0.7853981633974483,
                                    1.5707963267948966,
                                    2.356194490192345,
                                    3.141592653589793,
                                    3.9269908169872414,
                                    4.71238898038469,
                                    5.497787143782138};
/// Exact octant sines, so that octant arcs close on the grid; the cosine of
/// octant k is the sine of octant k + 2.
constexpr double kOctantSine[8] = {0.0,  0.70710678118655,  1.0,  0.70710678118655,
                                   0.0, -0.70710678118655, -1.0, -0.70710678118655};

inline double OctantSin(int k) { return kOctantSine[k & 7]; }
inline double OctantCos(int k) { return kOctantSine[(k + 2) & 7]; }
inline int Modulo8(int k) { return ((k % 8) + 8) % 8; }

/// The octant byte of codes 10 and 11.
struct OctantByte {
    int start;      ///< start octant s, 0 to 7
    int count;      ///< octant count n, 0 to 7
    int direction;  ///< +1 counter-clockwise, -1 clockwise
};

inline OctantByte DecodeOctant(int b) { return OctantByte{(b >> 4) & 7, b & 7, (b & 0x80) != 0 ? -1 : 1}; }

/// A fractional-arc offset rounded to whole degrees: 0, 1 and 2 all give 0.
inline int WholeDegrees(int offset) { return static_cast<int>(offset * kDegreesPerOffset + 0.5); }

/// An angle reduced into [0, 2*pi); an angle too large (or infinite) for a unit
/// to matter gives 0, a NaN stays NaN.
double NormaliseAngle(double a);

}  // namespace SHX
}  // namespace Vorn

#endif
