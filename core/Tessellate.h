#pragma once

#include "core/Vec3.h"
#include "core/Vec3d.h"
#include <string>
#include <vector>

// Outline operations on top of OutlineTessellator, for contours of positive plan area (the sum of
// z(i)*x(i+1) - x(i)*z(i+1) over the edges).

// The region covered by a and not by b. A contour of b with negative area is added to a instead.
void OutlineSubtract(const std::vector<std::vector<Vec3>>& a, const std::vector<std::vector<Vec3>>& b,
                     std::vector<std::vector<Vec3>>& out);
// The merged outline of a and b: as two contours when separate, else as one contour of a's points
// followed by b's (how an open stroke's two sides close into one loop).
void OutlineUnion(const std::vector<Vec3>& a, const std::vector<Vec3>& b,
                  std::vector<std::vector<Vec3>>& out, bool separate);

// GLU's text for an error number, or empty when GLU has none.
std::wstring GluErrorText(int code);

std::vector<Vec3d> DoublePointsFromVec3(const std::vector<Vec3>& points);
void ReverseDoublePoints(std::vector<Vec3d>& points);
