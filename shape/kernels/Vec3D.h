#pragma once

#include <cmath>

// Point or direction in double precision, for the kernels that need more than floats give.
struct Vec3D
{
    double x, y, z;
};

inline Vec3D operator+(Vec3D a, Vec3D b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3D operator-(Vec3D a, Vec3D b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3D operator-(Vec3D a) { return {-a.x, -a.y, -a.z}; }
inline Vec3D operator*(Vec3D a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double DotD(Vec3D a, Vec3D b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3D CrossD(Vec3D a, Vec3D b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double LengthD(Vec3D a) { return std::sqrt(DotD(a, a)); }

// Leaves vectors of length 1e-5 or less unchanged; returns the length measured before.
inline double NormalizeD(Vec3D& v)
{
    const double len = LengthD(v);
    if (len > 1e-5) {
        v.x /= len;
        v.y /= len;
        v.z /= len;
    }
    return len;
}
