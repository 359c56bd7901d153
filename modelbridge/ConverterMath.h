#pragma once

// The converter's own matrix operations; the shared ones are core's (core/Mat4.h).
struct Mat4;
struct Vec3;
struct SkpTransform;

namespace modelbridge {

// Gauss-Jordan elimination with full pivoting, in place; false for a singular matrix.
bool Mat4InvertGaussJordan(Mat4& m);
// The direction times the 3x3 part of the matrix, normalised unless it is (nearly) zero.
void Mat4TransformNormal(Vec3& n, const Mat4& m);
// A SketchUp placement (z up) as a Mat4 of the Y-up frame.
Mat4 ConvertTransform(const SkpTransform& transform);

} // namespace modelbridge
