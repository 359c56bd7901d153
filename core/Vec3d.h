/*
 * Provides sums, scaling and products of double-precision points, passed and returned by value.
 */
#pragma once

// Double-precision point for the transforms and welds that need it.
struct Vec3d
{
    double x, y, z;
};

inline Vec3d operator+(Vec3d a, Vec3d b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3d operator-(Vec3d a, Vec3d b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3d operator*(Vec3d a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(Vec3d a, Vec3d b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// (1, 0, 0) and (0, 1, 0) give (0, 0, 1); swapping the arguments negates the result.
inline Vec3d Cross(Vec3d a, Vec3d b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
