#pragma once

// Affine colour transform: (r, g, b) maps to r·m[0] + g·m[1] + b·m[2] + m[3]. Row i of the
// linear part holds what input channel i gives to red, green and blue; row 3 is the offset.
struct ColorMatrix
{
    float m[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};

    // This becomes this followed by other.
    void Multiply(const ColorMatrix& other);
    void Apply(const float in[3], float out[3]) const;

    // Each of these is followed by the step it names (this = this × step).
    // Hue rotation by angle radians that keeps grey and the luminance 0.3·r + 0.59·g + 0.11·b.
    void RotateHue(float angle);
    // Saturation s: 0 greys every colour to its luminance, 1 changes nothing.
    void Saturate(float s);
    void Scale(float r, float g, float b);
    void AddOffset(float r, float g, float b);

    // The recipe of the colour filters: tint (hue), saturation, contrast and brightness, each a
    // whole number from -100 to 100; all 0 is the identity.
    static ColorMatrix FromAdjustments(int tint, int saturation, int contrast, int brightness);
};

// Appends a rotation of the hues by angle (radians) that keeps grey and the luminance
// 0.3·r + 0.59·g + 0.11·b.
void HueRotationMatrix(ColorMatrix& matrix, float angle);
