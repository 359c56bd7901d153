/*
 * Turns a unit quaternion into a rotation matrix and blends two rotations by the angle between
 * them.
 */
#include "core/Quaternion.h"

#include "core/Mat4.h"

#include <cmath>

void Quaternion::ToMatrix(Mat4& out) const
{
    // The elements not assigned below keep the identity's values.
    out = kIdentityMatrix;
    out.m[0] = 1 - 2 * (y * y + z * z);
    out.m[1] = 2 * (x * y + z * w);
    out.m[2] = 2 * (x * z - y * w);
    out.m[4] = 2 * (x * y - z * w);
    out.m[5] = 1 - 2 * (x * x + z * z);
    out.m[6] = 2 * (y * z + x * w);
    out.m[8] = 2 * (x * z + y * w);
    out.m[9] = 2 * (y * z - x * w);
    out.m[10] = 1 - 2 * (x * x + y * y);
}

Quaternion& Quaternion::Slerp(Quaternion& out, const Quaternion& q1, float t) const
{
    float c = x * q1.x + y * q1.y + z * q1.z + w * q1.w;
    float t1 = t;
    // A quaternion and its negative are the same rotation; a negative dot product means the longer
    // way round, so q1's weight changes sign.
    if (c < 0.0f) {
        c = -c;
        t1 = -t;
    }
    float t0 = 1.0f - t;
    // Nearly equal rotations blend linearly: sin a would be too small to divide by.
    if (1.0f - c > 0.001f) {
        const float a = std::acos(c);
        const float s = std::sin(a);
        t0 = std::sin(a * (1.0f - t)) / s;
        t1 = std::sin(a * t1) / s;
    }
    out = {t1 * q1.x + t0 * x, t1 * q1.y + t0 * y, t1 * q1.z + t0 * z, t1 * q1.w + t0 * w};
    return out;
}
