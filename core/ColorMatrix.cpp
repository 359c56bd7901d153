#include "core/ColorMatrix.h"

#include <cmath>

namespace {

ColorMatrix LinearColorMatrix(float r00, float r01, float r02, float r10, float r11, float r12,
                              float r20, float r21, float r22)
{
    ColorMatrix c;
    const float rows[3][3] = {{r00, r01, r02}, {r10, r11, r12}, {r20, r21, r22}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            c.m[i][j] = rows[i][j];
    return c;
}

} // namespace

void ColorMatrix::Multiply(const ColorMatrix& other)
{
    float r[4][3];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = m[i][0] * other.m[0][j] + m[i][1] * other.m[1][j] + m[i][2] * other.m[2][j] +
                      (i == 3 ? other.m[3][j] : 0.0f);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = r[i][j];
}

void ColorMatrix::Apply(const float in[3], float out[3]) const
{
    for (int j = 0; j < 3; ++j)
        out[j] = in[0] * m[0][j] + in[1] * m[1][j] + in[2] * m[2][j] + m[3][j];
}

void HueRotationMatrix(ColorMatrix& matrix, float angle)
{
    // Turn the grey axis onto blue, shear so that luminance stays put, rotate about blue, and
    // undo the first two steps.
    const float s2 = 0.70710677f, a = 0.8164966f, b = 0.57735026f;
    ColorMatrix m;
    m.Multiply(LinearColorMatrix(1, 0, 0, 0, s2, s2, 0, -s2, s2));
    m.Multiply(LinearColorMatrix(a, 0, b, 0, 1, 0, -b, 0, a));
    const float lum[3] = {0.3f, 0.59f, 0.11f};
    float l[3];
    m.Apply(lum, l);
    const float zsx = l[0] / l[2], zsy = l[1] / l[2];
    m.Multiply(LinearColorMatrix(1, 0, zsx, 0, 1, zsy, 0, 0, 1));
    const float c = std::cos(angle), s = std::sin(angle);
    m.Multiply(LinearColorMatrix(c, s, 0, -s, c, 0, 0, 0, 1));
    m.Multiply(LinearColorMatrix(1, 0, -zsx, 0, 1, -zsy, 0, 0, 1));
    m.Multiply(LinearColorMatrix(a, 0, -b, 0, 1, 0, b, 0, a));
    m.Multiply(LinearColorMatrix(1, 0, 0, 0, s2, -s2, 0, s2, s2));
    matrix.Multiply(m);
}

void ColorMatrix::RotateHue(float angle)
{
    // The rotation by 0 is the identity only up to rounding, and a channel of 255 times
    // 0.99999994 truncates to 254: an untinted filter must leave pixels alone.
    if (angle != 0)
        HueRotationMatrix(*this, angle);
}

void ColorMatrix::Saturate(float s)
{
    const float a = 0.3f * (1 - s), c = 0.59f * (1 - s), b = 0.11f * (1 - s);
    Multiply(LinearColorMatrix(a + s, a, a, c, c + s, c, b, b, b + s));
}

void ColorMatrix::Scale(float r, float g, float b)
{
    Multiply(LinearColorMatrix(r, 0, 0, 0, g, 0, 0, 0, b));
}

void ColorMatrix::AddOffset(float r, float g, float b)
{
    m[3][0] += r;
    m[3][1] += g;
    m[3][2] += b;
}

ColorMatrix ColorMatrix::FromAdjustments(int tint, int saturation, int contrast, int brightness)
{
    ColorMatrix matrix;
    matrix.RotateHue(float(tint) / 100.0f * 3.14159265f);
    matrix.Saturate(saturation > 0 ? 1 + 4 * float(saturation) / 100 : 1 + float(saturation) / 100);
    const float k = 1 + float(contrast) / 100;
    matrix.Scale(k, k, k);
    const float v = (1 - k) * 0.5f * 255;
    matrix.AddOffset(v, v, v);
    const float w = float(brightness) / 100 * 0.35f * 255;
    matrix.AddOffset(w, w, w);
    return matrix;
}
