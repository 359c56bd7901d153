#pragma once

// Affine colour transform: (r, g, b) maps to r·m[0] + g·m[1] + b·m[2] + m[3].
struct ColorMatrix
{
    float m[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};

    // This becomes this followed by other.
    void Multiply(const ColorMatrix& other);
    void Apply(const float in[3], float out[3]) const;
};

// Appends a rotation of the hues by angle (radians) that keeps grey and the luminance
// 0.3·r + 0.59·g + 0.11·b.
void HueRotationMatrix(ColorMatrix& matrix, float angle);
