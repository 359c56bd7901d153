#pragma once

struct Mat4;

// Rotation; its operations expect unit length.
struct Quaternion
{
    float x, y, z, w;

    void ToMatrix(Mat4& out) const;
    // From *this (t = 0) to q1 (t = 1) along the shorter arc; the result is not renormalised.
    Quaternion& Slerp(Quaternion& out, const Quaternion& q1, float t) const;
};
