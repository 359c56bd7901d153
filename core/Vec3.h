#pragma once

#include "core/MathConst.h"

#include <cmath>
#include <vector>

// Point or direction in world space. A plain record: copied by value and aggregate-initialised.
struct Vec3
{
    float x, y, z;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3& operator+=(Vec3& a, Vec3 b) { a.x += b.x; a.y += b.y; a.z += b.z; return a; }
inline Vec3& operator-=(Vec3& a, Vec3 b) { a.x -= b.x; a.y -= b.y; a.z -= b.z; return a; }
inline Vec3& operator*=(Vec3& a, float s) { a.x *= s; a.y *= s; a.z *= s; return a; }
inline bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float LengthSq(Vec3 a) { return a.x * a.x + a.y * a.y + a.z * a.z; }
inline float Length(Vec3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// Normalises by multiplying with the reciprocal of the length when the length exceeds 1e-5;
// returns the length measured before. Callers use the result as the degeneracy test. Inline:
// it sits in the innermost loops of outline offsetting.
inline float Vec3Normalize(Vec3& v)
{
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (len > kEpsilon) {
        const float inv = 1.0f / len;
        v.x *= inv;
        v.y *= inv;
        v.z *= inv;
    }
    return len;
}

// Plan angle of a direction: acos of the normalised plan x, negated when z > 0; 0 for a
// direction with no plan part. Mat4RotateY by this angle turns +X into the direction.
float HeadingAngle(const Vec3& dir);

// 32-bit packed normal: magnitudes in the three low bytes, signs in bits 24-26.
unsigned PackNormal(const Vec3& n);

void ReversePoints(std::vector<Vec3>& points);
void AppendPoints(std::vector<Vec3>& points, const Vec3* array, int count);
