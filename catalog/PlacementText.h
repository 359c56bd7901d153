#pragma once

// The placement values of placed models as their keys hold them, and the plan place a turn or a
// scaling about a pivot gives: shared by the model objects that store a position and angles.
#include "core/Mat4.h"
#include "core/Vec3.h"

#include <string>

// "x,y,z", each as FloatToText writes it.
std::wstring JoinFloats(const Vec3& v);
// "%f,%f,%f": a component that is missing or not finite takes the fallback's.
Vec3 ParseTriple(const std::wstring& text, const Vec3& fallback);
// The first three elements of a matrix row.
Vec3 RowOf(const Mat4& m, int row);
// The start point through the operation about the pivot (the translations left out for a pivot
// at the origin).
Vec3 PointAboutPivot(const Vec3& pivot, const Mat4& op, const Vec3& start);
