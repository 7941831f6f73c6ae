/// \file
/// Point, orientation and matrix value types of the public interface.
#ifndef SHX_TYPES_H
#define SHX_TYPES_H

#include <shx/export.h>

namespace Vorn {
namespace SHX {

/// A point or vector in 3D. Indexing never fails: see operator[].
struct SHX_API shpoint3 {
    /// @{
    /// A coordinate.
    double x, y, z;
    /// @}

    /// The origin.
    constexpr shpoint3() : x(0.0), y(0.0), z(0.0) {}
    /// The point (x_, y_, z_).
    constexpr shpoint3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    /// The sum, coordinate by coordinate.
    const shpoint3 operator+(const shpoint3& o) const { return shpoint3(x + o.x, y + o.y, z + o.z); }
    /// The difference, coordinate by coordinate.
    const shpoint3 operator-(const shpoint3& o) const { return shpoint3(x - o.x, y - o.y, z - o.z); }
    /// 0 gives x, 1 gives y, every other index gives z.
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    /// 0, 1, 2 give x, y, z; every other index gives 0.0.
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : 0.0)); }
    /// Copies the coordinates.
    shpoint3& operator=(const shpoint3& o) { x = o.x; y = o.y; z = o.z; return *this; }
    /// Copies the coordinates.
    constexpr shpoint3(const shpoint3&) = default;
};

/// Four coordinates. Indices 0 to 2 give x, y, z; every other index gives w.
struct SHX_API shpoint4 {
    /// @{
    /// A coordinate.
    double x, y, z, w;
    /// @}

    /// All four 0.
    constexpr shpoint4() : x(0.0), y(0.0), z(0.0), w(0.0) {}
    /// The coordinates given.
    constexpr shpoint4(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}

    /// The sum, coordinate by coordinate.
    const shpoint4 operator+(const shpoint4& o) const { return shpoint4(x + o.x, y + o.y, z + o.z, w + o.w); }
    /// The difference, coordinate by coordinate.
    const shpoint4 operator-(const shpoint4& o) const { return shpoint4(x - o.x, y - o.y, z - o.z, w - o.w); }
    /// @{
    /// The coordinate of an index, as the struct says.
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    /// @}
    /// Copies the coordinates.
    shpoint4& operator=(const shpoint4& o) { x = o.x; y = o.y; z = o.z; w = o.w; return *this; }
    /// Copies the coordinates.
    constexpr shpoint4(const shpoint4&) = default;
};

/// A text orientation: baseline direction and up direction.
/// Index 1 gives yaxis; every other index gives xaxis.
struct SHX_API shorient {
    /// @{
    /// The baseline direction (xaxis) and the up direction (yaxis).
    shpoint3 xaxis, yaxis;
    /// @}

    /// Both axes zero.
    constexpr shorient() : xaxis(), yaxis() {}
    /// The axes given.
    constexpr shorient(const shpoint3& x, const shpoint3& y) : xaxis(x), yaxis(y) {}
    /// Copies the axes.
    constexpr shorient(const shorient& o) : xaxis(o.xaxis), yaxis(o.yaxis) {}
    /// Copies the axes.
    const shorient& operator=(const shorient& o) { xaxis = o.xaxis; yaxis = o.yaxis; return *this; }
    /// @{
    /// The axis of an index, as the struct says.
    shpoint3& operator[](int i) { return i == 1 ? yaxis : xaxis; }
    const shpoint3& operator[](int i) const { return i == 1 ? yaxis : xaxis; }
    /// @}
};

/// Four rows of three coordinates: rows 0 to 2 are a 3x3 matrix, row 3 is carried along.
/// Indices 0 to 3 give a row; every other index gives row 0.
struct SHX_API shmat43 {
    /// The rows.
    shpoint3 row[4];

    /// All rows zero.
    constexpr shmat43() : row{} {}
    /// The rows given.
    constexpr shmat43(const shpoint3& r0, const shpoint3& r1, const shpoint3& r2, const shpoint3& r3)
        : row{r0, r1, r2, r3} {}
    /// Copies the rows.
    constexpr shmat43(const shmat43& o) : row{o.row[0], o.row[1], o.row[2], o.row[3]} {}
    /// Copies the rows.
    const shmat43& operator=(const shmat43& o) {
        for (int i = 0; i < 4; ++i) row[i] = o.row[i];
        return *this;
    }
    /// @{
    /// The row of an index, as the struct says.
    shpoint3& operator[](int i) { return (i >= 0 && i <= 3) ? row[i] : row[0]; }
    const shpoint3& operator[](int i) const { return (i >= 0 && i <= 3) ? row[i] : row[0]; }
    /// @}
};

}  // namespace SHX
}  // namespace Vorn

#endif
