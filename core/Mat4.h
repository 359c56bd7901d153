#pragma once

// 4x4 float matrix, row-major: element i is row i / 4, column i % 4. Points are row vectors
// (p' = p * M), the translation lies in elements 12 to 14, and compositions multiply on the
// right, so a chain of builder calls applies its transforms in call order.
struct Mat4
{
    float m[16];

    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
};

// The one shared identity: initialises matrices, passes "no transform" and is the fallback of a
// failed inversion.
extern const Mat4 kIdentityMatrix;
